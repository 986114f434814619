# Small helpers so that a library or a test folder is one line of CMake.

set(BC_LIBS_ROOT ${CMAKE_SOURCE_DIR}/libs/cpp)

function(bc_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# bc_add_library(<target> [DEPS <libs...>])
# Builds every source below the calling folder into one static library.
function(bc_add_library target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    if(NOT sources)
        # Header-only until its first source arrives.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${BC_LIBS_ROOT})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
        return()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${BC_LIBS_ROOT})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    bc_warnings(${target})
endfunction()

# bc_add_tests(LIBS <libs...>)
# Every tst_*.cpp below the calling folder becomes one test executable
# linking the named libraries and the shared test support.
function(bc_add_tests)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(test_source ${tests})
        get_filename_component(name ${test_source} NAME_WE)
        set(target ${prefix}_${name})
        add_executable(${target} ${test_source})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} bc_testlib Qt5::Test)
        bc_warnings(${target})
        add_test(NAME ${folder}/${name} COMMAND ${target})
        set_tests_properties(${folder}/${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BC_RESOURCES_DIR=${BC_RESOURCES_DIR};BC_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
            TIMEOUT 300)
    endforeach()
endfunction()

# bc_add_subfolders([EXCLUDE <names...>])
# Adds every direct subfolder that has a CMakeLists.txt, so a new library,
# tool or benchmark needs no edit of its parent.
function(bc_add_subfolders)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(child ${children})
        get_filename_component(name ${child} NAME)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt AND NOT name IN_LIST ARG_EXCLUDE)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
