# Checks the libraries' boundaries: the shared engine includes neither game, and neither game
# includes the other. Every quoted include of a library must name a header of that library or of
# the shared engine (the include folders all reach the source root, so the compiler alone would let
# a stray include through). Run as: cmake -D SOURCE_DIR=<Source> -P CheckLibraryBoundaries.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(violations "")

# check_library(<library> <allowed library>...): each quoted include of <library>'s files must be
# found in the library's own folder or in one of the allowed libraries' folders.
function(check_library library)
  set(allowed ${library} ${ARGN})
  file(GLOB_RECURSE files "${SOURCE_DIR}/${library}/*.cpp" "${SOURCE_DIR}/${library}/*.hpp"
    "${SOURCE_DIR}/${library}/*.inl")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      set(found FALSE)
      foreach(root ${allowed})
        # A header named from the source root ("TessaroLibX/...") counts only for an allowed library.
        if(EXISTS "${SOURCE_DIR}/${root}/${header}" OR header MATCHES "^${root}/")
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        list(APPEND violations "${shown}: #include \"${header}\"")
      endif()
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
endfunction()

check_library(TessaroLibCommon)
check_library(TessaroLibMivo TessaroLibCommon)
check_library(TessaroLibHesk TessaroLibCommon)

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes across the libraries' boundaries:\n  ${text}")
endif()
message(STATUS "The libraries keep their boundaries")
