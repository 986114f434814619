# cmake -P CheckStyleSheets.cmake -DROOT=<source tree>
# A page styles itself, never the application: the application's style
# sheet is the program's, set once by its start-up code (app/), and a page
# that replaced it would leave every other window restyled after it closed.
# A library file that sets the application's sheet fails this check.

cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/LayoutScan.cmake)

# Files that may. Name a file here only with the reason beside it.
set(allowed
    # The style sheet editor's whole job is trying a sheet on the running
    # application.
    libs/cpp/widgets/cssedit/CssEditor.cpp)

set(receivers "qApp|QApplication::instance\\(\\)|QCoreApplication::instance\\(\\)|app|application")
bc_find_lines(errors IN libs ALLOWED ${allowed}
    PATTERN "(^|[^A-Za-z0-9_])((${receivers})[ \t]*(->|\\.)[ \t]*|QApplication::)setStyleSheet[ \t]*\\(")
if(errors)
    message(FATAL_ERROR "A page styles itself (setStyleSheet on its own widget), never the application:\n${errors}")
endif()
