# cmake -P CheckIncludes.cmake, run by the build for each library (see
# bc_check_boundaries). Fails when a file of the library includes one of the
# project's libraries that it does not link, when a header includes one that
# it links only privately, or when a library is linked publicly although no
# header needs it.
#
# TARGET          the library
# DIR             its folder
# KNOWN           the folder names of all the project's libraries
# PUBLIC_ALLOWED  folders the library's headers may include
# SOURCE_ALLOWED  folders its sources may include
# STAMP           touched when everything is in order

cmake_minimum_required(VERSION 3.16)

file(GLOB_RECURSE files ${DIR}/*.h ${DIR}/*.cpp)
set(errors "")
set(used_by_headers "")
foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z0-9_]+/")
    get_filename_component(extension ${file} EXT)
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z0-9_]+)/.*$" "\\1" folder "${line}")
        if(NOT folder IN_LIST KNOWN)
            continue()
        endif()
        file(RELATIVE_PATH shown ${DIR} ${file})
        if(extension STREQUAL ".h")
            list(APPEND used_by_headers ${folder})
            if(NOT folder IN_LIST PUBLIC_ALLOWED)
                if(folder IN_LIST SOURCE_ALLOWED)
                    string(APPEND errors "  ${shown}: the header includes ${folder}, which ${TARGET} links privately\n")
                else()
                    string(APPEND errors "  ${shown}: includes ${folder}, which ${TARGET} does not link\n")
                endif()
            endif()
        elseif(NOT folder IN_LIST SOURCE_ALLOWED)
            string(APPEND errors "  ${shown}: includes ${folder}, which ${TARGET} does not link\n")
        endif()
    endforeach()
endforeach()

foreach(folder ${PUBLIC_ALLOWED})
    get_filename_component(own ${DIR} NAME)
    if(NOT folder STREQUAL own AND NOT folder IN_LIST used_by_headers)
        string(APPEND errors "  no header of ${TARGET} includes ${folder}: link it privately\n")
    endif()
endforeach()

if(errors)
    message(FATAL_ERROR "Library boundaries of ${TARGET} broken:\n${errors}"
        "Each library uses only the libraries below it in libs/cpp/CMakeLists.txt.")
endif()
get_filename_component(stamp_dir ${STAMP} DIRECTORY)
file(MAKE_DIRECTORY ${stamp_dir})
file(TOUCH ${STAMP})
