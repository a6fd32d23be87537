# Runs the game binary on one menu script, starting from a preference file with the given content.
#   -DGAME=<binary> -DSCRIPT=<file> -DWORK=<fresh folder> [-DPREFS=<JSON text of the starting store>]
#   [-DSIZE=WxH]
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED PREFS)
  file(WRITE "${WORK}/prefs.json" "${PREFS}")
endif()
set(size_args)
if(DEFINED SIZE)
  set(size_args --size "${SIZE}")
endif()
execute_process(COMMAND "${GAME}" --headless --prefs "${WORK}/prefs.json" ${size_args} --script "${SCRIPT}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "exit status ${rc}, expected 0")
endif()
