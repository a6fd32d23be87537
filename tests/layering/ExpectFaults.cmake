# Runs the layering check on the fixture tree and expects exactly its faults, and a failing status.
execute_process(COMMAND ${CHECK} ${FIXTURE} ${FIXTURE}/layers.txt RESULT_VARIABLE rc OUTPUT_VARIABLE out)
set(expected
  "engine/core/Upward.h:3: includes <SDL.h>, but only the SDL backends may"
  "engine/core/Upward.h:5: includes game/core/Thing.h, but engine/core may not include game/core"
  "game/core/Thing.h:4: includes engine/ui/internal/Hidden.h, internal to engine/ui"
  "game/core: lists engine/ui but includes nothing of it")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layering check did not report '${line}'; it said:\n${out}")
  endif()
endforeach()
if(rc EQUAL 0)
  message(FATAL_ERROR "the layering check passed a tree with wrong-way includes:\n${out}")
endif()
# A folder's own internal header is fine.
string(FIND "${out}" "engine/ui/Widget.h:3" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the layering check refused a folder's own internal header:\n${out}")
endif()
