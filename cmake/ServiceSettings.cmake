# Build settings of the online services.
#
# The service addresses are given here in plain text; the program holds only
# their scrambled form. An empty address switches its requests off. The
# makers' public addresses further down are compiled in as they are.

set(BC_SCRAMBLE_KEY_SOURCE "q7V!dR2m@Kx9&Lp4*Zt6(Bw1)Hn8%Fj3" CACHE STRING
    "32 printable ASCII characters from which the text scrambler derives its key")
set(BC_SERVICE_BASE_URL "" CACHE STRING
    "Base address of the update, update-page and cross-promotion service (empty: none)")
set(BC_FALLBACK_SERVICE_BASE_URL "" CACHE STRING
    "Base address the update check falls back to (empty: none)")
set(BC_WEB_METRICS_HOST "" CACHE STRING
    "Host (optionally with :port) of the web-metrics service, asked over https once after start (empty: no request)")

# The makers' own addresses. Each is empty by default: the program then
# offers nothing that needs it (no button, no menu action, no address line).
set(BC_MAKER_WEB_ADDRESS "" CACHE STRING
    "The makers' home page, e.g. https://www.example.com (About box, support page, tell-a-friend link)")
set(BC_MAKER_SITE_NAME "" CACHE STRING
    "The makers' web site without its top-level domain, e.g. www.example; application pages are http://<name>.org/<app>, .de/ or .ru/ by language")
set(BC_MAKER_CONTACT_MAIL "" CACHE STRING
    "Mail address of the makers' support, e.g. support@example.com (Contact Us)")
set(BC_MAKER_YOUTUBE_URL "" CACHE STRING
    "The makers' YouTube channel; the subscription prompt is added by the program")
set(BC_MAKER_FACEBOOK_URL "" CACHE STRING "The makers' Facebook page")
set(BC_MAKER_TWITTER_URL "" CACHE STRING "The makers' Twitter page")
set(BC_MAKER_VKONTAKTE_URL "" CACHE STRING "The makers' VKontakte page")
set(BC_APP_STORE_WEB_ADDRESS "https://apps.apple.com" CACHE STRING
    "Secure web address of the application store whose pages store links name (empty: such links open nothing)")
set(BC_ORGANIZATION_DOMAIN "" CACHE STRING
    "The makers' web domain given to Qt as the organization domain, e.g. example.com (empty: none)")
set(BC_PRIVACY_POLICY_HOST "" CACHE STRING
    "Host of the makers' web site that serves the privacy policy, e.g. www.example.com (empty: no Privacy Policy entry)")

# Values travel as compile definitions; keep them to characters that pass
# every build tool unharmed.
function(bc_check_service_setting name)
    set(value "${${name}}")
    if(NOT value MATCHES "^[ -~]*$")
        message(FATAL_ERROR "${name} must hold printable ASCII characters only")
    endif()
    foreach(forbidden "\"" "\\" "#" ";" "$" "`")
        string(FIND "${value}" "${forbidden}" at)
        if(NOT at EQUAL -1)
            message(FATAL_ERROR "${name} must not contain the character ${forbidden}")
        endif()
    endforeach()
endfunction()

set(bc_maker_settings BC_MAKER_WEB_ADDRESS BC_MAKER_SITE_NAME BC_MAKER_CONTACT_MAIL
    BC_MAKER_YOUTUBE_URL BC_MAKER_FACEBOOK_URL BC_MAKER_TWITTER_URL BC_MAKER_VKONTAKTE_URL BC_APP_STORE_WEB_ADDRESS)

foreach(setting BC_SCRAMBLE_KEY_SOURCE BC_SERVICE_BASE_URL BC_FALLBACK_SERVICE_BASE_URL ${bc_maker_settings})
    bc_check_service_setting(${setting})
endforeach()
# Host names only: a path, query or scheme would change the addresses built on them.
foreach(setting BC_WEB_METRICS_HOST BC_ORGANIZATION_DOMAIN BC_PRIVACY_POLICY_HOST)
    if(NOT "${${setting}}" MATCHES "^([A-Za-z0-9.-]+(:[0-9]+)?)?$")
        message(FATAL_ERROR "${setting} must be a plain host name (letters, digits, dots, dashes, optional :port)")
    endif()
endforeach()
if(BC_ORGANIZATION_DOMAIN MATCHES ":")
    message(FATAL_ERROR "BC_ORGANIZATION_DOMAIN must not carry a port")
endif()
string(LENGTH "${BC_SCRAMBLE_KEY_SOURCE}" key_length)
if(NOT key_length EQUAL 32)
    message(FATAL_ERROR "BC_SCRAMBLE_KEY_SOURCE must hold exactly 32 characters")
endif()

target_compile_definitions(QZWidgets PRIVATE
    "BC_SCRAMBLE_KEY_SOURCE=\"${BC_SCRAMBLE_KEY_SOURCE}\""
    "BC_SERVICE_BASE_URL=\"${BC_SERVICE_BASE_URL}\""
    "BC_FALLBACK_SERVICE_BASE_URL=\"${BC_FALLBACK_SERVICE_BASE_URL}\""
    "BC_WEB_METRICS_HOST=\"${BC_WEB_METRICS_HOST}\"")
foreach(setting ${bc_maker_settings})
    target_compile_definitions(QZWidgets PRIVATE "${setting}=\"${${setting}}\"")
endforeach()
