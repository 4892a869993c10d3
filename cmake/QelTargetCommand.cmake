# How tests and scripts start a built program. ctest starts add_test(COMMAND <target>) and the
# discovered GoogleTest cases under CMAKE_CROSSCOMPILING_EMULATOR by itself, but a program path handed
# to a script or compiled into a test would bypass it.
#
# qel_target_command(<var> <target>) sets <var> to the program's path in a native build. In a cross
# build it sets <var> to run/<target> in the build folder, a wrapper that starts the program under the
# emulator with the arguments it is given (scripts/make-assets.sh runs the content tools that way).
function(qel_target_command var target)
  if(NOT CMAKE_CROSSCOMPILING OR NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(wrapper ${PROJECT_BINARY_DIR}/run/${target})
  get_property(made GLOBAL PROPERTY QEL_TARGET_WRAPPERS)
  if(NOT target IN_LIST made)
    set_property(GLOBAL APPEND PROPERTY QEL_TARGET_WRAPPERS ${target})
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
    file(GENERATE OUTPUT ${wrapper}
         CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  set(${var} ${wrapper} PARENT_SCOPE)
endfunction()
