# Runs the game binary on one menu script, starting from a preference file with the given content.
#   -DGAME=<binary> -DSCRIPT=<file> -DWORK=<fresh folder> [-DPREFS=<JSON text of the starting store>]
#   [-DSIZE=WxH]
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/GameRun.cmake)
fresh_work_folder()
if(DEFINED PREFS)
  file(WRITE "${WORK}/prefs.json" "${PREFS}")
endif()
set(size_args)
if(DEFINED SIZE)
  set(size_args --size "${SIZE}")
endif()
run_game(0 ${size_args} --script "${SCRIPT}")
