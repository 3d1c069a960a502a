# Initial cache (cmake -C) for a build that only checks that every source compiles: each one
# goes through the compiler's front end (-fsyntax-only) and every object, library and executable
# is an empty file. scripts/test.sh runs it with the other compiler (clang) to keep the tree
# building with both at a fraction of a real build's cost.
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILE_OBJECT
      "<CMAKE_${lang}_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -fsyntax-only <SOURCE> && touch <OBJECT>"
      CACHE STRING "")
  foreach(rule ARCHIVE_CREATE ARCHIVE_APPEND ARCHIVE_FINISH LINK_EXECUTABLE CREATE_SHARED_LIBRARY
               CREATE_SHARED_MODULE)
    set(CMAKE_${lang}_${rule} "touch <TARGET>" CACHE STRING "")
  endforeach()
endforeach()
