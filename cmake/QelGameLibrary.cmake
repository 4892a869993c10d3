# The game's libraries, one a folder of src/, layered one way.
#
# qel_game_library(<name> FOLDER <folder of src/> SOURCES <files of that folder>... [USES <game libraries>...]
#                  [LINKS <targets>...])
# makes a static library of the files listed (headers too: they are what the others include). USES
# names the game's libraries it builds on: each must be declared before it, so the libraries can only
# form layers, and each is linked publicly, so that the linker refuses a call that runs the other way.
# LINKS names anything else it links (the engine, the host bridge, RapidJSON).
#
# The build checks every listed file before the library compiles (cmake/CheckGameIncludes.cmake): an
# include of "src/..." must name a file of the library itself or of a library it USES, so a header-only
# use the linker cannot see is refused all the same. qel_game_libraries_done() writes what the checks
# read and makes sure every file under src/ belongs to exactly one library.

function(qel_game_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;USES;LINKS")
  foreach(use IN LISTS arg_USES)
    if(NOT TARGET ${use})
      message(FATAL_ERROR "${name} uses ${use}, which is not declared before it: "
                          "a game library builds only on those below it")
    endif()
    get_target_property(used_files ${use} QEL_GAME_FILES)
    if(NOT used_files)
      message(FATAL_ERROR "${name} USES ${use}, which is not a game library; name it under LINKS")
    endif()
  endforeach()

  set(files ${arg_SOURCES})
  list(TRANSFORM files PREPEND src/${arg_FOLDER}/)
  list(TRANSFORM arg_SOURCES PREPEND ${QEL_ROOT}/src/${arg_FOLDER}/)
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${QEL_ROOT})
  target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LINKS})
  set_target_properties(${name} PROPERTIES QEL_GAME_FILES "${files}" QEL_GAME_USES "${arg_USES}")
  set_property(GLOBAL APPEND PROPERTY QEL_GAME_LIBRARIES ${name})

  set(layer ${CMAKE_CURRENT_BINARY_DIR}/${name}-layer.cmake)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}-includes.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DROOT=${QEL_ROOT} -DSTAMP=${stamp}
            -P ${QEL_ROOT}/cmake/CheckGameIncludes.cmake
    DEPENDS ${arg_SOURCES} ${layer} ${QEL_ROOT}/cmake/CheckGameIncludes.cmake
    COMMENT "Checking that ${name} includes only its own headers and those of the libraries it uses"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# After the last qel_game_library: every .h and .cpp under src/ (but `exempt`, the executables' own
# files) belongs to exactly one game library, and each library's check learns which library owns
# every file, for its messages.
function(qel_game_libraries_done)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "EXEMPT")
  get_property(libraries GLOBAL PROPERTY QEL_GAME_LIBRARIES)
  set(owners "")
  set(listed "")
  foreach(library IN LISTS libraries)
    get_target_property(files ${library} QEL_GAME_FILES)
    foreach(file IN LISTS files)
      if(file IN_LIST listed)
        message(FATAL_ERROR "${file} is listed by two game libraries; it belongs to one")
      endif()
      list(APPEND listed ${file})
      list(APPEND owners "${file}=${library}")
    endforeach()
  endforeach()

  file(GLOB_RECURSE present RELATIVE ${QEL_ROOT} CONFIGURE_DEPENDS ${QEL_ROOT}/src/*.h ${QEL_ROOT}/src/*.cpp)
  foreach(file IN LISTS present)
    if(NOT file IN_LIST listed AND NOT file IN_LIST arg_EXEMPT)
      message(FATAL_ERROR "${file} belongs to no game library: list it in its folder's qel_game_library")
    endif()
  endforeach()

  foreach(library IN LISTS libraries)
    get_target_property(files ${library} QEL_GAME_FILES)
    get_target_property(uses ${library} QEL_GAME_USES)
    if(NOT uses)
      set(uses "")
    endif()
    set(allowed ${files})
    foreach(use IN LISTS uses)
      get_target_property(used_files ${use} QEL_GAME_FILES)
      list(APPEND allowed ${used_files})
    endforeach()
    get_target_property(binary_dir ${library} BINARY_DIR)
    file(CONFIGURE OUTPUT ${binary_dir}/${library}-layer.cmake CONTENT [[
set(LIBRARY "@library@")
set(USES "@uses@")
set(FILES "@files@")
set(ALLOWED "@allowed@")
set(OWNERS "@owners@")
]] @ONLY)
  endforeach()
endfunction()
