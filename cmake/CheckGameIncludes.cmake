# Refuses an include that runs the wrong way between the game's libraries (see QelGameLibrary.cmake).
# cmake -DLAYER=<library>-layer.cmake -DROOT=<repository> -DSTAMP=<file touched when all is well> -P this
# LAYER sets LIBRARY, USES (the game libraries it builds on), FILES (its own, relative to ROOT),
# ALLOWED (what its files may include from src/), OWNERS ("file=library" for every game file) and
# FORBIDDEN (folders of the engine its files may not include from: the test driver and the backends).
cmake_minimum_required(VERSION 3.25)
include(${LAYER})

set(problems "")
set(tooling "")
foreach(file IN LISTS FILES)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"src/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(src/[^\"]+)\"" quoted "${line}")
    set(header ${CMAKE_MATCH_1})
    if(header IN_LIST ALLOWED)
      continue()
    endif()
    set(owner "no game library")
    foreach(entry IN LISTS OWNERS)
      if(entry MATCHES "^${header}=(.*)$")
        set(owner ${CMAKE_MATCH_1})
      endif()
    endforeach()
    string(APPEND problems "\n  ${file} includes ${header} (of ${owner})")
  endforeach()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(engine/[^\"]+)\"" quoted "${line}")
    set(header ${CMAKE_MATCH_1})
    foreach(folder IN LISTS FORBIDDEN)
      string(FIND "${header}" "${folder}" at)
      if(at EQUAL 0)
        string(APPEND tooling "\n  ${file} includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  if(USES)
    string(REPLACE ";" ", " uses "${USES}")
    set(builds_on "builds only on ${uses}")
  else()
    set(builds_on "builds on no other game library")
  endif()
  message(FATAL_ERROR "${LIBRARY} ${builds_on}; these includes run the wrong way:${problems}\n"
                      "Move what both sides need down a layer, or let the lower side declare a seam the upper one "
                      "answers (README, Architecture).")
endif()
if(tooling)
  message(FATAL_ERROR "${LIBRARY} ships in the game, which never includes the engine's test driver or a backend:"
                      "${tooling}\nScript commands belong to the scripting library; what a backend provides "
                      "reaches the game through the engine's platform interfaces.")
endif()
file(TOUCH ${STAMP})
