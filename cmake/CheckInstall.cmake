# Installs the build into a fresh prefix and starts the installed program
# headless: it must find its resources there and print nothing. A copy of
# the program without its files must say what is missing, so the silence of
# the first start means something.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DBINDIR=... -DRESOURCES=...
#         -DMODULES=... -DDATADIR=... -P CheckInstall.cmake
foreach(var BUILD PREFIX BINDIR RESOURCES MODULES DATADIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(expected
    ${BINDIR}/BassClefora
    ${MODULES}/libBassCleforaSound.so
    ${MODULES}/libBassCleforaNet.so
    ${RESOURCES}/LICENSE.LGPL
    ${DATADIR}/applications/bassclefora.desktop)
foreach(side 16 22 24 32 48 64 128 256)
    list(APPEND expected ${DATADIR}/icons/hicolor/${side}x${side}/apps/bassclefora.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(GLOB samples ${PREFIX}/${RESOURCES}/*.mp3)
if(NOT samples)
    message(FATAL_ERROR "no samples installed in ${RESOURCES}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/${DATADIR}/applications/bassclefora.desktop
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0 OR NOT out STREQUAL "")
        message(FATAL_ERROR "the desktop entry is not valid: ${out}")
    endif()
endif()

# A home, settings and runtime folder of the test's own.
file(MAKE_DIRECTORY ${PREFIX}/home ${PREFIX}/runtime)
file(CHMOD ${PREFIX}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(environment
    QT_QPA_PLATFORM=offscreen BC_QUIT_WHEN_SHOWN=1 HOME=${PREFIX}/home
    XDG_CONFIG_HOME=${PREFIX}/home/.config XDG_DATA_HOME=${PREFIX}/home/.local/share
    XDG_CACHE_HOME=${PREFIX}/home/.cache XDG_RUNTIME_DIR=${PREFIX}/runtime)

# A smoke run (BC_QUIT_WHEN_SHOWN) ends with 0 once the window showed and
# the resources are there, and with 3 when they are missing.
function(start program result_var output_var)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${program}
        WORKING_DIRECTORY ${PREFIX}/home
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

start(${PREFIX}/${BINDIR}/BassClefora result out)
if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "the installed program ended with ${result} and printed: ${out}")
endif()

# In a tree of its own, where neither place of the files exists.
file(MAKE_DIRECTORY ${PREFIX}/lonely/${BINDIR})
file(COPY ${PREFIX}/${BINDIR}/BassClefora DESTINATION ${PREFIX}/lonely/${BINDIR})
start(${PREFIX}/lonely/${BINDIR}/BassClefora result out)
if(NOT result EQUAL 3 OR NOT out MATCHES "resources are missing")
    message(FATAL_ERROR "a program without its resources did not say so (${result}): ${out}")
endif()
