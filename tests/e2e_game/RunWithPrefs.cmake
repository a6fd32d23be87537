# Runs the game binary on one script with a fresh preference file, then checks one stored string.
#   -DGAME=<binary> -DSCRIPT=<file> -DWORK=<fresh folder> -DLEVEL=<level id for --level>
#   -DPREF_KEY=<key> -DPREF_VALUE=<the string the key must hold afterwards>
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/GameRun.cmake)
fresh_work_folder()
run_game(0 --level "${LEVEL}" --script "${SCRIPT}")
if(NOT EXISTS "${WORK}/prefs.json")
  message(FATAL_ERROR "no preference file was written")
endif()
file(READ "${WORK}/prefs.json" prefs)
string(JSON value ERROR_VARIABLE why GET "${prefs}" "${PREF_KEY}")
if(why)
  message(FATAL_ERROR "preference '${PREF_KEY}' is missing: ${why}")
endif()
if(NOT value STREQUAL "${PREF_VALUE}")
  message(FATAL_ERROR "preference '${PREF_KEY}' is '${value}', expected '${PREF_VALUE}'")
endif()
