# A level left half done and opened again, through the real binary on the shipped catalog: find two
# differences, go back, open it again (a second run on the same preference file), the two are found,
# finish it, the win popup shows its numbers, and Next opens the pack's next level.
#   -DGAME=<binary> -DWIN_CHECK=<win_check binary> -DASSETS=<assets root> -DWORK=<folder>
include(${CMAKE_CURRENT_LIST_DIR}/../e2e/GameRun.cmake)
fresh_work_folder()

# The first two levels of the first pack, whatever the content calls them.
file(READ "${ASSETS}/content/catalog.json" catalog)
string(JSON pack GET "${catalog}" packs 0)
file(READ "${ASSETS}/content/packs/${pack}.json" pack_json)
string(JSON first GET "${pack_json}" levels 0)
string(JSON second GET "${pack_json}" levels 1)
file(READ "${ASSETS}/content/levels/${first}.json" level)
string(JSON count LENGTH "${level}" diffs)
if(count LESS 3)
  message(FATAL_ERROR "level ${first} has ${count} differences; the run needs three or more")
endif()

file(WRITE "${WORK}/leave.txt" "wait 3\nexpect-scene GameLevel\ntap-diff 1\ntap-diff 2 right\nwait 0.5\n"
                               "key escape\nwait 3\nexpect-scene MainMenu\n")
run_game(0 --level "${first}" --script "${WORK}/leave.txt")
file(READ "${WORK}/prefs.json" prefs)
string(JSON found ERROR_VARIABLE why GET "${prefs}" FOUND)
if(why OR NOT found MATCHES "^${first}=1,2/")
  message(FATAL_ERROR "FOUND should remember differences 1 and 2 of ${first}, holds '${found}' ${why}")
endif()

set(script "wait 3\nexpect-scene GameLevel\nexpect-log Level ${first} resumes with 2 of ${count} differences found\n")
foreach(n RANGE 3 ${count})
  string(APPEND script "tap-diff ${n}\n")
endforeach()
string(APPEND script "wait 1\nexpect-log Level won in\nscreenshot won.png\n"
                     "tap-object /WinPopup/Card/NextLevelButton\nwait 3\nexpect-scene GameLevel\n"
                     "expect-log Request to load level ${second}\n")
file(WRITE "${WORK}/finish.txt" "${script}")
run_game(0 --level "${first}" --script "${WORK}/finish.txt")
if(GAME_OUTPUT MATCHES "SoundDiffFound.*resumes")
  message(FATAL_ERROR "a found sound played before the level resumed")
endif()
execute_process(COMMAND "${WIN_CHECK}" "${WORK}/won.png" RESULT_VARIABLE wrc)
if(NOT wrc EQUAL 0)
  message(FATAL_ERROR "the screenshot shows no win popup")
endif()

file(READ "${WORK}/prefs.json" prefs)
string(JSON levels GET "${prefs}" LEVELS)
string(REPLACE "%" ";" pieces "${levels}")
foreach(want "s${first}" "u${second}")
  list(FIND pieces "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "LEVELS is '${levels}', without '${want}'")
  endif()
endforeach()
string(JSON found ERROR_VARIABLE why GET "${prefs}" FOUND)
if(NOT why AND found MATCHES "(^|%)${first}=")
  message(FATAL_ERROR "the solved level ${first} is still in FOUND: '${found}'")
endif()
