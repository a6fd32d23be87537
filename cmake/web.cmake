# The browser build (`make web`, under emcmake): build/web/doubletake.{js,wasm,data} and web/index.html.
# SDL and its libraries come from web/deps.sh (Debian's sources), found through CMAKE_PREFIX_PATH.
set_target_properties(doubletake PROPERTIES EXCLUDE_FROM_ALL ON)
add_executable(doubletake_web ${DT_ROOT}/app/web/WebMain.cpp)
target_link_libraries(doubletake_web PRIVATE dt_app)
set_target_properties(doubletake_web PROPERTIES OUTPUT_NAME doubletake SUFFIX .js)
# SDL built outside emscripten's ports leaves its JavaScript helpers out unless asked (a literal "$" cannot
# pass through CMake's link line, hence the file).
file(WRITE ${CMAKE_BINARY_DIR}/sdl-js-helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
target_link_options(doubletake_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-helpers.json
  --preload-file ${DT_ROOT}/assets@/assets)
add_custom_command(TARGET doubletake_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${DT_ROOT}/web/index.html ${DT_ROOT}/dist/linux/doubletake.svg ${CMAKE_BINARY_DIR})
