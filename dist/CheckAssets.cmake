# Run at install time with QEL_ASSETS_DIR set: stops the install with a clear message when the
# generated assets are missing or the stage pack no longer matches the stage files it stands for.
foreach(made HD SD res/fonts res/SoundFiles res/LevelFile.pack)
  if(NOT EXISTS "${QEL_ASSETS_DIR}/${made}")
    message(FATAL_ERROR "qelpuzzle: ${QEL_ASSETS_DIR}/${made} is missing: the generated assets are made by "
                        "scripts/make-assets.sh BUILD_DIR (scripts/setup.sh runs it); install again after it")
  endif()
endforeach()
file(GLOB_RECURSE stage_files "${QEL_ASSETS_DIR}/res/LevelFile/*")
foreach(stage IN LISTS stage_files)
  if("${stage}" IS_NEWER_THAN "${QEL_ASSETS_DIR}/res/LevelFile.pack")
    message(FATAL_ERROR "qelpuzzle: ${stage} changed after res/LevelFile.pack was made, and only the pack is "
                        "installed: run scripts/make-assets.sh BUILD_DIR, then install again")
  endif()
endforeach()
