# Small helpers so that a library or a test folder is one line of CMake.
#
# Every path here is taken from this project's own folders, never from the
# top of the CMake tree, so the project also builds inside another one.

set(BC_LIBS_ROOT ${PROJECT_SOURCE_DIR}/libs/cpp)
# Each library gets its own include root here, holding only a link to its
# own folder: a library sees the headers of the libraries it links, no more.
set(BC_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# CI builds with warnings as errors (.ci/run), so no new one slips in; a
# local build with another compiler is not stopped by a warning it adds.
option(BC_WERROR "Treat compiler warnings as errors" OFF)
function(bc_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter $<$<BOOL:${BC_WERROR}>:-Werror>)
endfunction()

# Precompiled headers. Parsing Qt's headers is most of compiling a typical
# unit here, so each larger library precompiles the Qt headers its units
# share, and the tests share two precompiled sets (see tests/testlib).
# Only with clang, which reads a precompiled header lazily: gcc maps its
# whole image (over 100 MB) into every unit, which costs more than it saves
# for units that include little. A unit must still include what it uses:
# the project also builds without them (-DBC_PRECOMPILED_HEADERS=OFF).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(bc_pch_default ON)
else()
    set(bc_pch_default OFF)
endif()
option(BC_PRECOMPILED_HEADERS "Precompile the Qt headers most units include" ${bc_pch_default})
set(BC_PCH_CORE
    <QtCore/QtCore> <algorithm> <cmath> <functional> <memory> <vector>)
set(BC_PCH_WIDGETS ${BC_PCH_CORE}
    <QtGui/QGuiApplication> <QtGui/QIcon> <QtGui/QImage> <QtGui/QMouseEvent>
    <QtGui/QPainter> <QtGui/QPainterPath> <QtGui/QPixmap> <QtGui/QScreen>
    <QtWidgets/QAction> <QtWidgets/QApplication> <QtWidgets/QBoxLayout>
    <QtWidgets/QComboBox> <QtWidgets/QDialog> <QtWidgets/QFrame>
    <QtWidgets/QLabel> <QtWidgets/QMenu> <QtWidgets/QMessageBox>
    <QtWidgets/QPushButton> <QtWidgets/QSlider> <QtWidgets/QWidget>)
# A compiler cache (scripts/setup.sh) may serve units that read a
# precompiled header only when the header carries no time stamp.
if(BC_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
# Fewer units than this do not repay building the precompiled header. In a
# unity build (bc_unity, called first) a unit is a batch: a library of one
# batch and its moc unit compile faster without it.
set(BC_PCH_MIN_UNITS 8)
set(BC_PCH_MIN_BATCHES 2)

# bc_precompile(<target> <Qt libraries the target links...>)
# Gives a target with enough units its own precompiled Qt headers: the
# widget set when it links Qt Widgets, else the core set.
function(bc_precompile target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources units)
    set(least ${BC_PCH_MIN_UNITS})
    get_target_property(unity ${target} UNITY_BUILD)
    if(unity)
        get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
        math(EXPR units "(${units} + ${batch} - 1) / ${batch}")
        set(least ${BC_PCH_MIN_BATCHES})
    endif()
    if(NOT BC_PRECOMPILED_HEADERS OR units LESS least)
        return()
    endif()
    if("Qt5::Widgets" IN_LIST ARGN)
        target_precompile_headers(${target} PRIVATE ${BC_PCH_WIDGETS})
    else()
        target_precompile_headers(${target} PRIVATE ${BC_PCH_CORE})
    endif()
endfunction()

# Unity builds: a target's sources are compiled in batches, each batch one
# unit, so the headers its files share are parsed once per batch instead of
# once per file. A batch of 12 keeps two cores busy on the larger libraries
# and still rebuilds little when one file changes. File-local helpers of a
# target must therefore have distinct names; a file that cannot share a
# unit is kept out with SKIP_UNITY_BUILD_INCLUSION and a note why.
# -DBC_UNITY_BUILD=OFF builds each file on its own, as a check that every
# file includes what it uses.
option(BC_UNITY_BUILD "Compile each library's sources and each test folder's cases in batches" ON)
set(BC_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unit in a unity build")

# bc_unity(<target>)
function(bc_unity target)
    if(BC_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${BC_UNITY_BATCH_SIZE})
    endif()
endfunction()

# bc_moc(<target>)
# moc for a library's own files, in place of automoc. automoc runs moc
# with every include folder of the target, so moc reads all of Qt's
# headers again for each of the target's headers, and it waits for every
# library the target links. cmake/moc_headers.py reads a header alone
# where its signatures need nothing from its includes, which is nearly
# always, and runs at the start of the build. All moc code of the target
# but that of files including their own ("moc_X.cpp") compiles in one
# unit of its own, as automoc's does.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BC_MOC_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/moc_headers.py)
function(bc_moc target)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(files ${target} SOURCES)
    set(paths "")
    foreach(file ${files})
        get_filename_component(path ${file} ABSOLUTE BASE_DIR ${dir})
        if(path MATCHES "\\.(h|cpp)$")
            list(APPEND paths ${path})
        endif()
    endforeach()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    set(config ${out}/config.txt)
    list(JOIN paths "\nfile=" file_lines)
    list(JOIN CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "\ninclude=" implicit_lines)
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(defines "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    file(GENERATE OUTPUT ${config} CONTENT
"root=${dir}
file=${file_lines}
include=$<JOIN:${includes},\ninclude=>
include=${implicit_lines}
define=$<JOIN:${defines},\ndefine=>
")
    file(CONFIGURE OUTPUT ${out}/mocs.cpp CONTENT "// The moc code of ${target}'s files (cmake/moc_headers.py).\n#include \"mocs.inc\"\n")
    # mocs.inc is named as made here, so that the moc unit is compiled again
    # in the same build when a class's moc code moves in or out of it.
    add_custom_command(
        OUTPUT ${out}/stamp
        BYPRODUCTS ${out}/mocs.inc
        COMMAND Python3::Interpreter ${BC_MOC_SCRIPT}
            --moc $<TARGET_FILE:Qt5::moc> --compiler ${CMAKE_CXX_COMPILER}
            --config ${config} --out ${out} --stamp ${out}/stamp
        DEPENDS ${paths} ${config} ${BC_MOC_SCRIPT} Qt5::moc
        COMMENT "Running moc for ${target}"
        VERBATIM)
    add_custom_target(${target}_moc DEPENDS ${out}/stamp)
    add_dependencies(${target} ${target}_moc)
    target_sources(${target} PRIVATE ${out}/mocs.cpp)
    set_source_files_properties(${out}/mocs.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_include_directories(${target} PRIVATE ${out}/include)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# bc_without_moc(<targets...>)
# For targets none of whose own files declares a Q_OBJECT (the program,
# tools and benchmarks: their classes with signals live in the libraries).
# Automoc would still run a step and compile an empty unit for each one, in
# every build. A file that comes to need moc fails to link; drop the call.
function(bc_without_moc)
    set_target_properties(${ARGN} PROPERTIES AUTOMOC OFF)
endfunction()

# Test code is compiled for a quick build, not for speed: unoptimised, a
# test unit takes about half the time it takes at -O1, and nearly all the
# work of a test runs in the libraries it tests, which keep the build's
# flags. A case whose own loops carry the weight (an analysis written in
# the test) is optimised by its folder: bc_optimize_tests.
set(BC_TEST_OPTIMIZATION -O0)
# SHELL: keeps CMake from merging it with the sanitizer build's own -O1,
# which comes first and would leave -O0 last.
set(BC_TEST_OPTIMIZED "SHELL:-O1")

# bc_add_library(<target> [PUBLIC <libs...>] [PRIVATE <libs...>])
# Builds every source below the calling folder into one static library.
# PUBLIC lists what the library's own headers need, PRIVATE what only its
# sources need; the layer table in libs/cpp/CMakeLists.txt says which of
# the project's libraries it may use at all (bc_check_boundaries).
function(bc_add_library target)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)

    set(root ${BC_INCLUDE_ROOTS}/${target})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(NOT sources)
        # Header-only until its first source arrives.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${root})
        target_link_libraries(${target} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
    else()
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${root})
        target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
        set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        bc_warnings(${target})
        bc_unity(${target})
        bc_precompile(${target} ${ARG_PUBLIC} ${ARG_PRIVATE})
        bc_moc(${target})
    endif()

    set_property(GLOBAL APPEND PROPERTY BC_LIBRARIES ${target})
    set_property(GLOBAL PROPERTY BC_FOLDER_${target} ${folder})
    set_property(GLOBAL PROPERTY BC_DIR_${target} ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL PROPERTY BC_PUBLIC_${target} ${ARG_PUBLIC})
    set_property(GLOBAL PROPERTY BC_PRIVATE_${target} ${ARG_PRIVATE})
endfunction()

# The sound system (Qt Multimedia, PulseAudio) and the network (Qt Network,
# zlib) stay out of the program: it loads them from its modules at the
# first sound or request (app/CMakeLists.txt). A library names such a
# library through bc_system_library(<out var> <library>): every program and
# library that links it gets it, but one that sets the property
# BC_SYSTEM_IN_MODULES gets none of it on its link line. No compiler's or
# linker's choice can then make that program load it at start, and a call
# from the program that would need it fails its link instead.
function(bc_system_library out library)
    set(${out} "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:BC_SYSTEM_IN_MODULES>>>:${library}>" PARENT_SCOPE)
endfunction()

# bc_system_sources(<target> <files...>)
# The files of a library that call the sound system or the network, each
# compiled on its own rather than in a unity batch: an archive member of its
# own, which a program takes in only when it calls it. In one batch with
# the facade a program does call, a compiler may call them directly (gcc
# devirtualises the facade's calls to the one backend it sees there), and
# the program would take in the sound system with them. Their moc code is
# included by the file itself ("moc_X.cpp"), not compiled in the library's
# shared moc unit, which names every class's slots and so would take every
# such member in wherever one class of the library is used.
function(bc_system_sources target)
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# bc_check_boundaries(<layer>...)
# Each argument is one layer, bottom first, naming its libraries separated
# by blanks. Fails the configuration when a library links one of the
# project's libraries that is not below it, and adds a build step to every
# library that fails the build when one of its files includes a library it
# does not link, or a header includes one it links only privately.
function(bc_check_boundaries)
    set(level 0)
    foreach(layer ${ARGN})
        string(REPLACE " " ";" names "${layer}")
        foreach(name ${names})
            set(layer_of_${name} ${level})
        endforeach()
        math(EXPR level "${level} + 1")
    endforeach()

    get_property(libraries GLOBAL PROPERTY BC_LIBRARIES)
    set(folders "")
    foreach(target ${libraries})
        get_property(folder GLOBAL PROPERTY BC_FOLDER_${target})
        list(APPEND folders ${folder})
        set(folder_of_${target} ${folder})
    endforeach()

    foreach(target ${libraries})
        if(NOT DEFINED layer_of_${target})
            message(FATAL_ERROR "${target} has no layer: add it to the table in libs/cpp/CMakeLists.txt")
        endif()
        get_property(public GLOBAL PROPERTY BC_PUBLIC_${target})
        get_property(private GLOBAL PROPERTY BC_PRIVATE_${target})
        set(public_folders ${folder_of_${target}})
        set(source_folders ${folder_of_${target}})
        foreach(dep ${public} ${private})
            if(NOT dep IN_LIST libraries)
                continue() # Qt and other outside libraries
            endif()
            if(NOT layer_of_${dep} LESS layer_of_${target})
                message(FATAL_ERROR "${target} may not use ${dep}: it is not in a lower layer")
            endif()
            list(APPEND source_folders ${folder_of_${dep}})
            if(dep IN_LIST public)
                list(APPEND public_folders ${folder_of_${dep}})
            endif()
        endforeach()

        get_property(dir GLOBAL PROPERTY BC_DIR_${target})
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
        set(stamp ${PROJECT_BINARY_DIR}/boundaries/${target}.stamp)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND}
                "-DTARGET=${target}"
                "-DDIR=${dir}"
                "-DKNOWN=${folders}"
                "-DPUBLIC_ALLOWED=${public_folders}"
                "-DSOURCE_ALLOWED=${source_folders}"
                "-DSTAMP=${stamp}"
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
            DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
            COMMENT "Checking the includes of ${target}"
            VERBATIM)
        add_custom_target(${target}_boundaries DEPENDS ${stamp})
        add_dependencies(${target} ${target}_boundaries)
    endforeach()
endfunction()

# The program that runs test cases (bc_add_tests). Its one source declares
# no Qt object, so it needs no moc step.
function(bc_add_test_runner runner)
    add_executable(${runner} ${PROJECT_SOURCE_DIR}/tests/testlib/TestRunnerMain.cpp)
    target_link_libraries(${runner} PRIVATE ${ARGN} bc_testlib Qt5::Test)
    set_target_properties(${runner} PROPERTIES AUTOMOC OFF)
    bc_warnings(${runner})
endfunction()

# Test cases per unit of a folder's unity build: large enough to parse the
# shared headers and instantiate Qt Test's templates once for several
# cases, small enough that a folder still keeps two cores busy.
set(BC_TEST_UNITY_BATCH 8)

# bc_add_tests(LABELS <core|gui> LIBS <libs...> [SEPARATE])
# Every tst_*.cpp below the calling folder is one test case, linking the
# named libraries and the shared test support, and one test of CTest. The
# cases of a folder are linked into one program, <folder>_tests, which runs
# the case its first argument names, one per process as before: linking a
# program per case cost more than compiling most of them. Each case has a
# target named <folder>_<tst_name>, so a folder can still give one case
# more libraries, definitions or dependencies; SEPARATE gives each case
# a program of its own, <folder>_<tst_name>_program, for a folder whose
# cases must not share what one of them links (two sets of the same
# pictures, say). Each test is labelled
# with the given kind and its library folder, so `ctest -L gui` or
# `ctest -L ZTools` runs a part of the suite.
#
# The cases the folder leaves as they are compile together in one object
# library, <folder>_cases, as a unity build: one moc step for the folder
# instead of one per case, and Qt's headers and templates compiled once
# per batch. A case the folder gives more libraries, definitions or
# options compiles in its own target, as before (bc_place_test_cases). A
# case registers itself under its file's name (TestCases.h), so the cases
# of a batch need no definitions of their own; one that cannot share a
# unit with others is kept out of the batches with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in its folder's CMakeLists.txt, and the reason beside it.
function(bc_add_tests)
    cmake_parse_arguments(ARG "SEPARATE" "" "LABELS;LIBS" ${ARGN})
    if(NOT ARG_LABELS)
        message(FATAL_ERROR "bc_add_tests: name the kind of the tests (LABELS core or gui)")
    endif()
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    string(REGEX REPLACE "/.*" "" folder_label "${folder}")
    set(runner ${prefix}_tests)
    set(group "")
    if(NOT ARG_SEPARATE)
        bc_add_test_runner(${runner} ${ARG_LIBS})
        set(group ${prefix}_cases)
        bc_add_test_objects(${group} ${ARG_LIBS})
        set_target_properties(${group} PROPERTIES UNITY_BUILD ${BC_UNITY_BUILD})
        target_link_libraries(${runner} PRIVATE ${group})
    endif()
    set(cases "")
    foreach(test_source ${tests})
        get_filename_component(name ${test_source} NAME_WE)
        set(target ${prefix}_${name})
        # Holds what the folder gives this case; its source is placed once
        # the folder is read.
        bc_add_test_objects(${target} ${ARG_LIBS})
        set_target_properties(${target} PROPERTIES BC_TEST_SOURCE ${test_source})
        # The program links what each case links, so a case given more
        # libraries by its folder (object libraries too) runs with them.
        if(ARG_SEPARATE)
            set(runner ${target}_program)
            bc_add_test_runner(${runner} ${ARG_LIBS})
        endif()
        target_link_libraries(${runner} PRIVATE ${target} "$<TARGET_PROPERTY:${target},LINK_LIBRARIES>")
        add_test(NAME ${folder}/${name} COMMAND ${runner} ${name})
        set_tests_properties(${folder}/${name} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BC_RESOURCES_DIR=${BC_RESOURCES_DIR};BC_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
            LABELS "${ARG_LABELS};${folder_label}"
            TIMEOUT 300)
        list(APPEND cases ${target})
    endforeach()
    if("bc_testlib_net" IN_LIST ARG_LIBS OR "Qt5::Network" IN_LIST ARG_LIBS)
        # Qt's test header reads QT_NETWORK_LIB, so tests on the network
        # share a set precompiled with it.
        set(pch_owner bc_test_pch_net)
    else()
        set(pch_owner bc_test_pch)
    endif()
    cmake_language(EVAL CODE
        "cmake_language(DEFER CALL bc_place_test_cases [[${group}]] [[${pch_owner}]] [[${cases}]])")
endfunction()

# An object library of test code with the settings every case shares. It
# starts with a header only (a target needs a source), which compiles to
# nothing.
function(bc_add_test_objects target)
    add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/tests/testlib/TestCases.h)
    # A case's moc file is made by bc_moc_test_cases, not by automoc.
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE ${ARGN} bc_testlib Qt5::Test)
    target_compile_options(${target} PRIVATE ${BC_TEST_OPTIMIZATION})
    bc_warnings(${target})
endfunction()

# Called once the folder's CMakeLists.txt is read: a case whose target the
# folder left as bc_add_tests made it compiles in the folder's shared
# object library <group>; one given more libraries, definitions, options or
# include folders compiles in its own target, with its own moc step.
# Dependencies need neither: the program that runs the case links its
# target, so it waits for them either way.
function(bc_place_test_cases group pch_owner cases)
    set(compiled "")
    set(grouped "")
    set(shared OFF)
    set(batched 0)
    set(properties LINK_LIBRARIES COMPILE_OPTIONS COMPILE_DEFINITIONS INCLUDE_DIRECTORIES COMPILE_FEATURES)
    foreach(target ${cases})
        get_target_property(source ${target} BC_TEST_SOURCE)
        set(own OFF)
        if(NOT group)
            set(own ON)
        endif()
        foreach(property ${properties})
            if(group)
                get_property(value TARGET ${target} PROPERTY ${property})
                get_property(group_value TARGET ${group} PROPERTY ${property})
                if(NOT "${value}" STREQUAL "${group_value}")
                    set(own ON)
                endif()
            endif()
        endforeach()
        if(own)
            target_sources(${target} PRIVATE ${source})
            list(APPEND compiled ${target})
        else()
            target_sources(${group} PRIVATE ${source})
            list(APPEND grouped ${source})
            get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
            if(NOT alone)
                math(EXPR batched "${batched} + 1")
            endif()
            set(shared ON)
        endif()
    endforeach()
    if(shared)
        list(APPEND compiled ${group})
        # Batches of even size: 25 cases make four of seven or six, not
        # three of eight and one of one.
        if(batched GREATER 0)
            math(EXPR batches "(${batched} + ${BC_TEST_UNITY_BATCH} - 1) / ${BC_TEST_UNITY_BATCH}")
            math(EXPR size "(${batched} + ${batches} - 1) / ${batches}")
            set_target_properties(${group} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
        endif()
    endif()
    # Only now: a moc folder of its own would set the group apart from the
    # cases still to be compared with it.
    foreach(target ${compiled})
        if(target STREQUAL group)
            bc_moc_test_cases(${target} ${grouped})
        else()
            get_target_property(source ${target} BC_TEST_SOURCE)
            bc_moc_test_cases(${target} ${source})
        endif()
    endforeach()
    foreach(target ${compiled})
        if(NOT BC_PRECOMPILED_HEADERS)
            continue()
        endif()
        # A set precompiled at another optimisation level does not fit
        # (__OPTIMIZE__): an optimised case reuses the optimised set, which
        # has no network flavour, so an optimised network case does without.
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(NOT "${BC_TEST_OPTIMIZED}" IN_LIST options)
            target_precompile_headers(${target} REUSE_FROM ${pch_owner})
        elseif(pch_owner STREQUAL "bc_test_pch")
            target_precompile_headers(${target} REUSE_FROM bc_test_pch_optimized)
        endif()
    endforeach()
endfunction()

# bc_moc_test_cases(<target> <test sources...>)
# Each test file ends by including its own moc file. moc reads a file's
# includes only to learn macros, and a test file's Qt objects use none of
# its headers' macros, so moc runs on the file alone: a twentieth of the
# time automoc takes to read all of Qt's headers for every file, with the
# same output.
function(bc_moc_test_cases target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    # moc makes no folders, and only Ninja makes an output's folder for it.
    file(MAKE_DIRECTORY ${dir})
    target_include_directories(${target} PRIVATE ${dir})
    foreach(source ${ARGN})
        get_filename_component(name ${source} NAME_WE)
        add_custom_command(
            OUTPUT ${dir}/${name}.moc
            COMMAND Qt5::moc ${source} -o ${dir}/${name}.moc
            DEPENDS ${source} Qt5::moc
            COMMENT "Making ${name}.moc"
            VERBATIM)
        target_sources(${target} PRIVATE ${dir}/${name}.moc)
    endforeach()
endfunction()

# bc_optimize_tests(<test name>...)
# The named cases of the calling folder compile optimised: their own code
# does a test's heavy work (analysing sounds, searching many chords), which
# unoptimised would cost more at run time than it saves in the build.
function(bc_optimize_tests)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(name ${ARGN})
        if(NOT TARGET ${prefix}_${name})
            message(FATAL_ERROR "bc_optimize_tests: no test ${folder}/${name}")
        endif()
        target_compile_options(${prefix}_${name} PRIVATE ${BC_TEST_OPTIMIZED})
    endforeach()
endfunction()

# bc_lock_tests(<resource> <test names...>)
# The named tests of the calling folder (tst_<unit>, as bc_add_tests made
# them) use a resource two test processes cannot share, such as the sound
# device: CTest never runs two of them at the same time.
function(bc_lock_tests resource)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(name ${ARGN})
        if(NOT TEST ${folder}/${name})
            message(FATAL_ERROR "bc_lock_tests: no test ${folder}/${name}")
        endif()
        set_property(TEST ${folder}/${name} APPEND PROPERTY RESOURCE_LOCK ${resource})
    endforeach()
endfunction()

# bc_test_costs(<test name> <seconds> ...)
# The rough run time of the calling folder's slowest tests, the larger of
# the two builds'. A clean clone has no times from an earlier run, and CTest
# would start its tests in the order they were added: a long test added
# last then runs alone at the end while the other cores wait. With a cost,
# the long ones start first and the short ones fill in beside them.
function(bc_test_costs)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    while(ARGN)
        list(POP_FRONT ARGN name seconds)
        if(NOT TEST ${folder}/${name})
            message(FATAL_ERROR "bc_test_costs: no test ${folder}/${name}")
        endif()
        set_tests_properties(${folder}/${name} PROPERTIES COST ${seconds})
    endwhile()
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
