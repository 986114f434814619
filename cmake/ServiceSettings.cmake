# Build settings of the online services.
#
# The service addresses are given here in plain text; the program holds only
# their scrambled form. An empty address switches its requests off.

set(BC_SCRAMBLE_KEY_SOURCE "q7V!dR2m@Kx9&Lp4*Zt6(Bw1)Hn8%Fj3" CACHE STRING
    "32 printable ASCII characters from which the text scrambler derives its key")
set(BC_SERVICE_BASE_URL "" CACHE STRING
    "Base address of the update, update-page and cross-promotion service (empty: none)")
set(BC_FALLBACK_SERVICE_BASE_URL "" CACHE STRING
    "Base address the update check falls back to (empty: none)")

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

foreach(setting BC_SCRAMBLE_KEY_SOURCE BC_SERVICE_BASE_URL BC_FALLBACK_SERVICE_BASE_URL)
    bc_check_service_setting(${setting})
endforeach()
string(LENGTH "${BC_SCRAMBLE_KEY_SOURCE}" key_length)
if(NOT key_length EQUAL 32)
    message(FATAL_ERROR "BC_SCRAMBLE_KEY_SOURCE must hold exactly 32 characters")
endif()

target_compile_definitions(QZWidgets PRIVATE
    "BC_SCRAMBLE_KEY_SOURCE=\"${BC_SCRAMBLE_KEY_SOURCE}\""
    "BC_SERVICE_BASE_URL=\"${BC_SERVICE_BASE_URL}\""
    "BC_FALLBACK_SERVICE_BASE_URL=\"${BC_FALLBACK_SERVICE_BASE_URL}\"")
