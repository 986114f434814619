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

if(BC_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "BC_FUZZ needs clang (cmake -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Every library is instrumented for coverage; only the fuzz targets
    # link libFuzzer's main.
    add_compile_options(${bc_sanitizers} -fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=address,undefined)
elseif(BC_SANITIZE)
    add_compile_options(${bc_sanitizers})
    add_link_options(-fsanitize=address,undefined)
endif()

if(BC_FUZZ OR BC_SANITIZE)
    # A report needs file and line, no more: full debug information of
    # every Qt template would make this build far slower than the
    # optimised one. Coming after the build type's -g, these win.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()
