# One monkey run of the game in the sanitizer build: EVENTS random events with SEED, a fresh preference
# file, a small headless screen and long frames so that scene changes are quick. Passes when the game
# ran to the end of the monkey with status 0 and no sanitizer report; prints the monkey's figures.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/script.txt "monkey ${EVENTS} ${SEED}\n")
set(ENV{DT_ASSETS} ${ASSETS})
execute_process(
  COMMAND ${GAME} --headless --size 480x270 --fixed-dt 0.1 --seed ${SEED} --prefs ${OUT}/prefs.json
          --script ${OUT}/script.txt
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${OUT}/stdout.txt "${out}")
file(WRITE ${OUT}/stderr.txt "${err}")
string(REGEX MATCH "Monkey: [^\n]*" figures "${out}")
string(REGEX MATCHALL "(ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer)" reports "${err}")
list(LENGTH reports reportCount)
message("${figures}; status ${status}; sanitizer reports ${reportCount}")
if(NOT status EQUAL 0 OR reportCount GREATER 0 OR figures STREQUAL "")
  message(FATAL_ERROR "monkey seed ${SEED} failed (status ${status}); see ${OUT}/stderr.txt:\n${err}")
endif()
