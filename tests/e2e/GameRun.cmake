# Shared by the end-to-end runners: a fresh work folder, and one headless run of the game binary whose
# output is shown and whose exit status must be `expected`. The folder starts with a preference file in
# which the advertising consent was given in an earlier run, so that scene 0 goes straight to the menu;
# a runner that needs the first start writes its own.
#   run_game(<expected status> <flags after --headless --prefs WORK/prefs.json ...>)
function(fresh_work_folder)
  file(REMOVE_RECURSE "${WORK}")
  file(MAKE_DIRECTORY "${WORK}")
  file(WRITE "${WORK}/prefs.json" "{\"ADS\": 1}")
endfunction()

function(run_game expected)
  execute_process(COMMAND "${GAME}" --headless --prefs "${WORK}/prefs.json" ${ARGN}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc STREQUAL "${expected}")
    message(FATAL_ERROR "exit status ${rc}, expected ${expected}")
  endif()
  set(GAME_OUTPUT "${out}${err}" PARENT_SCOPE)
endfunction()
