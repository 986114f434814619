# Instrumented builds, each in a folder of its own (see README):
#   BC_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer over the whole
#                build; test.sh --sanitize runs the suite with them.
#   BC_FUZZ      clang's libFuzzer: the tests/fuzz targets become fuzzing
#                programs; scripts/fuzz.sh builds and runs them. With
#                BC_SANITIZE too (test.sh --sanitize), one build serves both.
# Undefined behaviour ends the program, so a test cannot pass over it.

option(BC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(BC_FUZZ "Build the fuzz targets for libFuzzer (clang only)" OFF)

set(bc_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
# The linker drops an instrumented unit's unused globals with their code
# (clang): otherwise the table that registers a unit's globals keeps all
# of them, and with them every library they name, in the program.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND bc_sanitizers -fsanitize-address-globals-dead-stripping)
endif()

if(BC_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BC_FUZZ needs clang (cmake -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Coverage only where a fuzz target's input can go: the targets and
    # the libraries they link (bc_fuzz_coverage, tests/fuzz). Elsewhere it
    # would only slow the suite this build also runs, two to three times
    # over in the tuner's loops and the tests' own.
    add_compile_options(${bc_sanitizers})
    add_link_options(-fsanitize=address,undefined)
elseif(BC_SANITIZE)
    add_compile_options(${bc_sanitizers})
    add_link_options(-fsanitize=address,undefined)
endif()

if(BC_FUZZ OR BC_SANITIZE)
    # -O1, as the sanitizers' own guides advise: a third less compiling
    # than the build type's -O2, and the checks cost far more than the
    # difference at run time.
    add_compile_options(-O1)
    # A report needs file and line, no more: full debug information of
    # every Qt template would make this build far slower than the
    # optimised one. Coming after the build type's -g, these win.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()

# The build runs programs it made (bc_artgen, bc_samplelist), instrumented
# like everything else: they run with the sanitizer settings of
# scripts/sanitizer-env.sh, read from there (the one place they are kept),
# so that the build needs nothing sourced first. Custom commands put
# ${BC_TOOL_ENVIRONMENT} after `cmake -E env`; it is empty elsewhere.
set(BC_TOOL_ENVIRONMENT)
if(BC_FUZZ OR BC_SANITIZE)
    set(sanitizer_env ${PROJECT_SOURCE_DIR}/scripts/sanitizer-env.sh)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sanitizer_env})
    execute_process(
        COMMAND env -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS bash -c
                ". \"$0\" && printf '%s\\n' \"ASAN_OPTIONS=$ASAN_OPTIONS\" \"LSAN_OPTIONS=$LSAN_OPTIONS\" \"UBSAN_OPTIONS=$UBSAN_OPTIONS\""
                ${sanitizer_env}
        OUTPUT_VARIABLE sanitizer_settings
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE sanitizer_result)
    if(NOT sanitizer_result EQUAL 0)
        message(FATAL_ERROR "Could not read the sanitizer settings of ${sanitizer_env}")
    endif()
    string(REPLACE "\n" ";" BC_TOOL_ENVIRONMENT "${sanitizer_settings}")
endif()
