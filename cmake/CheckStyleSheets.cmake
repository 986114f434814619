# cmake -P CheckStyleSheets.cmake -DROOT=<source tree>
# A page styles itself, never the application: the application's style
# sheet is the program's, set once by its start-up code (app/), and a page
# that replaced it would leave every other window restyled after it closed.
# A library file that sets the application's sheet fails this check.

cmake_minimum_required(VERSION 3.16)

# Files that may. Name a file here only with the reason beside it.
set(allowed
    # The style sheet editor's whole job is trying a sheet on the running
    # application.
    libs/cpp/widgets/cssedit/CssEditor.cpp)

set(receivers "qApp|QApplication::instance\\(\\)|QCoreApplication::instance\\(\\)|app|application")
file(GLOB_RECURSE sources ${ROOT}/libs/*.cpp ${ROOT}/libs/*.h)
set(errors "")
foreach(source ${sources})
    file(RELATIVE_PATH relative ${ROOT} ${source})
    if(relative IN_LIST allowed)
        continue()
    endif()
    file(STRINGS ${source} hits
        REGEX "(^|[^A-Za-z0-9_])((${receivers})[ \t]*(->|\\.)[ \t]*|QApplication::)setStyleSheet[ \t]*\\(")
    foreach(hit ${hits})
        string(STRIP "${hit}" hit)
        string(APPEND errors "  ${relative}: ${hit}\n")
    endforeach()
endforeach()
if(errors)
    message(FATAL_ERROR "A page styles itself (setStyleSheet on its own widget), never the application:\n${errors}")
endif()
