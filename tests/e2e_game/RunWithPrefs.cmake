# Runs the game binary on one script with a fresh preference file, then checks one stored string.
#   -DGAME=<binary> -DSCRIPT=<file> -DWORK=<fresh folder> -DLEVEL=<level id for --level>
#   -DPREF_KEY=<key> -DPREF_VALUE=<the string the key must hold afterwards>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${GAME}" --headless --prefs "${WORK}/prefs.json" --level "${LEVEL}" --script "${SCRIPT}"
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "exit status ${rc}, expected 0")
endif()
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
