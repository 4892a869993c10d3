# The game's libraries, one a folder of src/, layered one way.
#
# qel_game_library(<name> FOLDER <folder of src/> SOURCES <files of that folder>... [USES <game libraries>...]
#                  [LINKS <targets>...] [TEST_TOOLING])
# makes a static library of the files listed (headers too: they are what the others include). USES
# names the game's libraries it builds on: each must be declared before it, so the libraries can only
# form layers, and each is linked publicly, so that the linker refuses a call that runs the other way.
# LINKS names anything else it links (the engine, the host bridge, RapidJSON). TEST_TOOLING marks the
# one library that drives the game under scripts: it alone may include the engine's test driver and
# backends and link the test tooling (targets with the QEL_TEST_TOOLING property, such as the
# headless backend), and no other game library may use it.
#
# The build checks every listed file before the library compiles (cmake/CheckGameIncludes.cmake): an
# include of "src/..." must name a file of the library itself or of a library it USES, so a header-only
# use the linker cannot see is refused all the same, and so is an include of "engine/driver/..." or
# "engine/backends/..." outside the test tooling: the game never includes a backend header.
# qel_game_libraries_done() writes what the checks read and makes sure every file under src/ belongs to
# exactly one library; at the end of the configuration it refuses a game library (or a target named by
# qel_refuse_test_tooling) that links test tooling, directly or through what it links.

function(qel_game_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST_TOOLING" "FOLDER" "SOURCES;USES;LINKS")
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
  if(arg_TEST_TOOLING)
    set_target_properties(${name} PROPERTIES QEL_TEST_TOOLING ON)
  else()
    set_property(GLOBAL APPEND PROPERTY QEL_SHIPPED_TARGETS ${name})
  endif()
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
    get_target_property(tooling ${library} QEL_TEST_TOOLING)
    if(tooling)
      set(forbidden "")
    else()
      set(forbidden "engine/driver/;engine/backends/")
    endif()
    get_target_property(binary_dir ${library} BINARY_DIR)
    file(CONFIGURE OUTPUT ${binary_dir}/${library}-layer.cmake CONTENT [[
set(LIBRARY "@library@")
set(USES "@uses@")
set(FILES "@files@")
set(ALLOWED "@allowed@")
set(OWNERS "@owners@")
set(FORBIDDEN "@forbidden@")
]] @ONLY)
  endforeach()
  # The targets linked are only all known once every folder is configured.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL qel_check_shipped_links)
endfunction()

# What ships (`target`: the game's libraries, the phone's native library) must not link test tooling.
function(qel_refuse_test_tooling target)
  set_property(GLOBAL APPEND PROPERTY QEL_SHIPPED_TARGETS ${target})
endfunction()

# Every target `target` links, directly or through the targets it links, into `out`.
function(qel_linked_targets target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(linked ${current} ${property})
      foreach(item IN LISTS linked)
        if(TARGET ${item} AND NOT item IN_LIST seen)
          list(APPEND seen ${item})
          list(APPEND pending ${item})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(qel_check_shipped_links)
  get_property(shipped GLOBAL PROPERTY QEL_SHIPPED_TARGETS)
  set(problems "")
  foreach(target IN LISTS shipped)
    qel_linked_targets(${target} linked)
    foreach(item IN LISTS linked)
      get_target_property(tooling ${item} QEL_TEST_TOOLING)
      if(tooling)
        string(APPEND problems "\n  ${target} links ${item}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "What ships links test tooling (the test driver, the headless backend, the script "
                        "commands):${problems}\nOnly the desktop executable and the tests may link them.")
  endif()
endfunction()
