# cmake -P CheckFileWrites.cmake -DROOT=<source tree>
# Every file a user keeps is replaced through ZTools::FileReplacement (or a
# helper on it: writeFileWhole, writeFileThroughStream,
# ZGraphX::saveImageFile): the old file survives any failure. Library and
# program code that opens a file for writing any other way fails this check:
# C streams and C++ file streams opened for writing, POSIX opens that write
# or create, temporaries made by hand, QSaveFile and QTemporaryFile, a QFile
# opened for writing, and a picture saved by its file name.

cmake_minimum_required(VERSION 3.16)

# Files that may, each with its reason.
set(allowed
    # The one safe writer itself.
    libs/cpp/ZTools/FileWriting.cpp
    # "protocol.log" only ever grows by whole lines appended at its end; a
    # replacement per message would copy the whole log each time.
    libs/cpp/widgets/app/MessageHandlers.cpp
    # A developer's listing of the cipher's computed tables into a folder
    # named for it, never a user's file; ZCrypt sits beside ZTools, so it
    # cannot use the writer.
    libs/cpp/ZCrypt/Rijndael.cpp)

set(anywhere
    "fopen[ \t]*\\([^;]*\"(w|a|r\\+|rb\\+)"
    "fdopen[ \t]*\\([^;]*\"(w|a|r\\+|rb\\+)"
    "ofstream|fstream"
    "[^A-Za-z_]open[ \t]*\\([^;]*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)"
    "[^A-Za-z_]creat[ \t]*\\("
    "mkstemp|mkostemp|tmpfile[ \t]*\\("
    "QSaveFile|QTemporaryFile"
    "QFile[ \t]*\\([^;]*\\)[ \t]*\\.open[ \t]*\\([^;]*(WriteOnly|ReadWrite|Append)"
    # QImage and QPixmap save(fileName, ...); a device is handed as "&name".
    "\\.save[ \t]*\\([ \t]*[A-Za-z_\"]")
list(JOIN anywhere "|" pattern)

file(GLOB_RECURSE sources ${ROOT}/libs/*.cpp ${ROOT}/libs/*.h ${ROOT}/app/*.cpp ${ROOT}/app/*.h)
set(errors "")
foreach(source ${sources})
    file(RELATIVE_PATH relative ${ROOT} ${source})
    if(relative IN_LIST allowed)
        continue()
    endif()
    file(STRINGS ${source} hits REGEX "${pattern}")
    # A QFile by name, opened for writing.
    file(READ ${source} text)
    string(REGEX MATCHALL "QFile[ \t]*[*&]?[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*[({;=]" declared "${text}")
    string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t]*=[ \t]*new[ \t]+QFile" created "${text}")
    set(names "")
    foreach(found ${declared} ${created})
        string(REGEX REPLACE "^QFile[ \t]*[*&]?[ \t]*|[ \t]*[({;=].*$" "" name "${found}")
        list(APPEND names ${name})
    endforeach()
    list(REMOVE_DUPLICATES names)
    foreach(name ${names})
        file(STRINGS ${source} opened
            REGEX "(^|[^A-Za-z0-9_])${name}[ \t]*(\\.|->)[ \t]*open[ \t]*\\([^;]*(WriteOnly|ReadWrite|Append)")
        list(APPEND hits ${opened})
    endforeach()
    foreach(hit ${hits})
        string(STRIP "${hit}" hit)
        # Comments may name what is not done.
        if(hit MATCHES "^//")
            continue()
        endif()
        string(APPEND errors "  ${relative}: ${hit}\n")
    endforeach()
endforeach()
if(errors)
    message(FATAL_ERROR "Replace files through ZTools::FileReplacement (ZTools/FileWriting.h), "
        "so a failed save keeps the old file:\n${errors}")
endif()
