# Build settings of the instrument shop links.
#
# Each storefront is a host and a storefront id; its category links read
# http://<host>/<id>?_encoding=UTF8&node=<category>. A storefront without a
# host gives empty links, which open nothing. The encyclopedia hosts carry
# the articles of the English, French and German editions.

set(BC_SHOP_STOREFRONTS DEFAULT FRANCE GERMANY UK CANADA)
set(BC_SHOP_STORE_NAME_DEFAULT "default (United States and every other country)")
set(BC_SHOP_STORE_NAME_FRANCE "French")
set(BC_SHOP_STORE_NAME_GERMANY "German (Switzerland, Germany, Austria)")
set(BC_SHOP_STORE_NAME_UK "United Kingdom")
set(BC_SHOP_STORE_NAME_CANADA "Canadian")

foreach(store ${BC_SHOP_STOREFRONTS})
    set(BC_SHOP_STORE_HOST_${store} "" CACHE STRING
        "Host of the ${BC_SHOP_STORE_NAME_${store}} storefront of the shop links (empty: no store links)")
    set(BC_SHOP_STOREFRONT_${store} "" CACHE STRING
        "Storefront id in the ${BC_SHOP_STORE_NAME_${store}} store's links")
endforeach()
set(BC_SHOP_WIKIPEDIA_HOST_EN "en.wikipedia.org" CACHE STRING "Host of the English encyclopedia articles")
set(BC_SHOP_WIKIPEDIA_HOST_FR "fr.wikipedia.org" CACHE STRING "Host of the French encyclopedia articles")
set(BC_SHOP_WIKIPEDIA_HOST_DE "de.wikipedia.org" CACHE STRING "Host of the German encyclopedia articles")

# A host name with an optional port, or nothing; an id is one path segment.
function(bc_check_shop_setting name pattern what)
    if(NOT "${${name}}" MATCHES "${pattern}")
        message(FATAL_ERROR "${name} must be ${what}, not \"${${name}}\"")
    endif()
endfunction()

set(shop_host_pattern "^([A-Za-z0-9][A-Za-z0-9.-]*(:[0-9]+)?)?$")
set(shop_definitions "")
foreach(store ${BC_SHOP_STOREFRONTS})
    bc_check_shop_setting(BC_SHOP_STORE_HOST_${store} "${shop_host_pattern}" "a host name (with an optional port)")
    bc_check_shop_setting(BC_SHOP_STOREFRONT_${store} "^[A-Za-z0-9._~-]*$" "one path segment (letters, digits, . _ ~ -)")
    list(APPEND shop_definitions
        "BC_SHOP_STORE_HOST_${store}=\"${BC_SHOP_STORE_HOST_${store}}\""
        "BC_SHOP_STOREFRONT_${store}=\"${BC_SHOP_STOREFRONT_${store}}\"")
endforeach()
foreach(edition EN FR DE)
    bc_check_shop_setting(BC_SHOP_WIKIPEDIA_HOST_${edition} "${shop_host_pattern}" "a host name (with an optional port)")
    list(APPEND shop_definitions "BC_SHOP_WIKIPEDIA_HOST_${edition}=\"${BC_SHOP_WIKIPEDIA_HOST_${edition}}\"")
endforeach()

target_compile_definitions(QZMusic PRIVATE ${shop_definitions})
