# cmake -P CheckDialogs.cmake -DROOT=<source tree>
# File dialogs open through Os and message boxes through ZMessageBox, the
# two places that ask DialogAnswers first, so a test can always answer
# them ahead. Nothing else calls Qt's own dialog functions.

cmake_minimum_required(VERSION 3.16)

include(${CMAKE_CURRENT_LIST_DIR}/LayoutScan.cmake)

set(allowed "libs/cpp/ZDesktop/Os.cpp;libs/cpp/widgets/dialogs/ZMessageBox.cpp")
set(pattern "(QFileDialog::get[A-Za-z]+|QMessageBox::(information|warning|critical|question|about|aboutQt))[ \t]*\\(|QFileDialog[ \t]+[A-Za-z_]+[ \t]*[({]|new[ \t]+QFileDialog")
bc_find_lines(errors PATTERN "${pattern}" IN libs app ALLOWED ${allowed})
if(errors)
    message(FATAL_ERROR "Open file dialogs through Os and message boxes through ZMessageBox:\n${errors}")
endif()
