# cmake -P CheckServices.cmake -DROOT=<source tree>
# Settings, the resources folder, the cache and support folders and the
# pixel ratio have one place, QZContext::AppContext, which the application
# object fills in and forwards to. Library code reads them there, so it also
# runs in tests and tools without the shell's application object: a library
# file that asks QZWidgets::App (or OnlineApp) for them fails this check.
# What only the shell has (language, screen, links, commands, work folder)
# comes through QZContext::ShellServices, which the application object
# installs: outside the shell's own folders a library file that reaches for
# App::instance() or OnlineApp::instance() fails too.

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/LayoutScan.cmake)

set(services "settingsValue|setSettingsValue|resourcesDirectory|cachesDirectory|supportDirectory|devicePixelRatio")
# Files that may: none so far. Name a file here only with the reason beside it.
set(allowed "")

# The shell's own classes: there the application object is itself.
set(shell_folders "libs/cpp/widgets/app/" "libs/cpp/widgets/online/")
# Files outside them that may still reach it, each with its reason.
set(instance_allowed
    # Hides on the application object's own mouseButtonPress signal, which
    # its notify() sends for every press in the program.
    libs/cpp/widgets/small/BubbleWindow.cpp
)

bc_find_lines(instance_errors PATTERN "App::instance\\(\\)" IN libs ALLOWED ${instance_allowed}
    SKIP_FOLDERS ${shell_folders})

file(GLOB_RECURSE sources ${ROOT}/libs/*.cpp ${ROOT}/libs/*.h)
set(errors "")
foreach(source ${sources})
    file(RELATIVE_PATH relative ${ROOT} ${source})
    if(relative IN_LIST allowed)
        continue()
    endif()
    file(READ ${source} text)
    if(NOT text MATCHES "App::instance\\(\\)|App[*&]")
        continue()
    endif()
    # The names the file (or the header of its class) gives the application
    # object: pointers and references of an App type, and whatever
    # App::instance() is kept in.
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    if(NOT header STREQUAL source AND EXISTS ${header})
        file(READ ${header} declarations)
        string(APPEND text "${declarations}")
    endif()
    set(names "")
    string(REGEX MATCHALL "App[ \t]*[*&][ \t]*[A-Za-z_][A-Za-z0-9_]*" declared "${text}")
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*[A-Za-z_:]*App::instance\\(\\)" assigned "${text}")
    foreach(found ${declared} ${assigned})
        string(REGEX REPLACE "^App[ \t]*[*&][ \t]*|[ \t]*=.*$" "" name "${found}")
        list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(receivers "App::instance\\(\\)")
    foreach(name ${names})
        string(APPEND receivers "|${name}")
    endforeach()
    file(STRINGS ${source} hits
        REGEX "(^|[^A-Za-z0-9_])(${receivers})[ \t]*(->|\\.)[ \t]*(${services})[ \t]*\\(")
    foreach(hit ${hits})
        string(STRIP "${hit}" hit)
        string(APPEND errors "  ${relative}: ${hit}\n")
    endforeach()
endforeach()
if(instance_errors)
    message(FATAL_ERROR "Ask QZContext::ShellServices::current() for what only the shell has, "
        "not the application object:\n${instance_errors}")
endif()
if(errors)
    message(FATAL_ERROR "Read settings, folders and the pixel ratio from QZContext::AppContext, "
        "not from the application object:\n${errors}")
endif()
