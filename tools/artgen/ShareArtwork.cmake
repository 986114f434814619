# cmake -DFROM=<build folder> -DTO=<build folder> -P ShareArtwork.cmake
# Copies the pictures that bc_artgen painted in one build folder of a
# checkout into another: the compiled-in ones, rcc's packs of them and the
# ones beside the program that artwork/resources.txt lists.
foreach(folder FROM TO)
    if(NOT EXISTS "${${folder}}/CMakeCache.txt")
        message(FATAL_ERROR "ShareArtwork: ${${folder}} is not a build folder")
    endif()
endforeach()
if(NOT EXISTS "${FROM}/artwork/resources.txt")
    message(FATAL_ERROR "ShareArtwork: ${FROM} has no painted pictures")
endif()

# file(COPY) keeps each file's date and skips one already there with the
# same date.
file(COPY "${FROM}/artwork/" DESTINATION "${TO}/artwork")
foreach(pack artwork startup chordart)
    file(COPY "${FROM}/tools/artgen/${pack}.rcc" DESTINATION "${TO}/tools/artgen")
endforeach()
file(STRINGS "${FROM}/artwork/resources.txt" beside)
list(TRANSFORM beside PREPEND "${FROM}/bin/Resources/")
file(COPY ${beside} DESTINATION "${TO}/bin/Resources")
