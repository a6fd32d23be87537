# One static library per source folder (with its subfolders, such as internal/), so a folder builds and
# tests on its own. Each folder says which folders its code includes; its library links exactly those
# libraries, and the layering test (tests/layering) fails when an #include reaches a folder not listed.
#
#   dt_module(<folder> [USES <folders>...] [PACKAGES <imported targets>...] [EXCLUDE <file names>...])
#
# The library is named after the folder: engine/<x> -> dt_<x>, game/<x> -> game_<x>, app -> dt_app. A
# folder uses only folders declared before it, so the layers cannot form a cycle. Only folders that
# link an SDL package may include SDL headers.
set(DT_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${DT_LAYERS_FILE} "# folder: folders it may include | sdl when it may include SDL\n")

function(dt_module_target out dir)
  if(dir MATCHES "^engine/(.+)$")
    set(${out} dt_${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(dir MATCHES "^game/(.+)$")
    set(${out} game_${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} dt_${dir} PARENT_SCOPE)
  endif()
endfunction()

function(dt_module dir)
  cmake_parse_arguments(M "" "" "USES;PACKAGES;EXCLUDE" ${ARGN})
  if(NOT IS_DIRECTORY ${DT_ROOT}/${dir})
    message(FATAL_ERROR "dt_module: there is no folder ${dir}")
  endif()
  dt_module_target(name ${dir})
  set(links ${M_PACKAGES})
  foreach(use IN LISTS M_USES)
    dt_module_target(dep ${use})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "dt_module(${dir}): ${use} must be declared before the folders that use it")
    endif()
    list(APPEND links ${dep})
  endforeach()

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${DT_ROOT}/${dir}/*.cpp)
  foreach(skip IN LISTS M_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "/${skip}$")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${DT_ROOT})
    target_link_libraries(${name} PUBLIC ${links})
  else()
    # Headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${DT_ROOT})
    target_link_libraries(${name} INTERFACE ${links})
  endif()

  set(sdl "")
  if(M_PACKAGES MATCHES "SDL2")
    set(sdl " | sdl")
  endif()
  string(REPLACE ";" " " uses "${M_USES}")
  file(APPEND ${DT_LAYERS_FILE} "${dir}: ${uses}${sdl}\n")
endfunction()

# A GoogleTest executable from tests/<dir>/*.cpp, run headless.
function(dt_tests name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${DT_ROOT}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} dt_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${DT_ROOT}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;DT_ASSETS=${DT_ROOT}/assets")
endfunction()
