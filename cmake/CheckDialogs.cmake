# cmake -P CheckDialogs.cmake -DROOT=<source tree>
# File dialogs open through Os and message boxes through ZMessageBox, the
# two places that ask DialogAnswers first, so a test can always answer
# them ahead. Nothing else calls Qt's own dialog functions.

cmake_minimum_required(VERSION 3.16)

file(GLOB_RECURSE sources ${ROOT}/libs/*.cpp ${ROOT}/libs/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.h)
set(allowed "libs/cpp/ZDesktop/Os.cpp;libs/cpp/widgets/dialogs/ZMessageBox.cpp")
set(pattern "(QFileDialog::get[A-Za-z]+|QMessageBox::(information|warning|critical|question|about|aboutQt))[ \t]*\\(|QFileDialog[ \t]+[A-Za-z_]+[ \t]*[({]|new[ \t]+QFileDialog")
set(errors "")
foreach(source ${sources})
    file(RELATIVE_PATH relative ${ROOT} ${source})
    if(relative IN_LIST allowed)
        continue()
    endif()
    file(STRINGS ${source} hits REGEX "${pattern}")
    foreach(hit ${hits})
        string(STRIP "${hit}" hit)
        string(APPEND errors "  ${relative}: ${hit}\n")
    endforeach()
endforeach()
if(errors)
    message(FATAL_ERROR "Open file dialogs through Os and message boxes through ZMessageBox:\n${errors}")
endif()
