# Run at install time with QEL_ASSETS_DIR and QEL_ASSETPACK (the assetpack tool) set: stops the
# install with a clear message when the generated assets are missing or the stage pack no longer
# matches the stage files it stands for.
foreach(made HD SD res/fonts res/SoundFiles res/LevelFile.pack)
  if(NOT EXISTS "${QEL_ASSETS_DIR}/${made}")
    message(FATAL_ERROR "qelpuzzle: ${QEL_ASSETS_DIR}/${made} is missing: the generated assets are made by "
                        "scripts/make-assets.sh BUILD_DIR (scripts/setup.sh runs it); install again after it")
  endif()
endforeach()
# By content, with the game's own test (the pack's bytes against the loose stage files): a generator
# run that rewrites the files unchanged leaves the pack current.
execute_process(COMMAND "${QEL_ASSETPACK}" --check "${QEL_ASSETS_DIR}" res/LevelFile.pack
                RESULT_VARIABLE pack_check ERROR_VARIABLE pack_problem OUTPUT_QUIET)
if(NOT pack_check EQUAL 0)
  string(STRIP "${pack_problem}" pack_problem)
  message(FATAL_ERROR "qelpuzzle: ${pack_problem}; only the pack is installed: run scripts/make-assets.sh "
                      "BUILD_DIR, then install again")
endif()
