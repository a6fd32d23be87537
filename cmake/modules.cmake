# One static library per source folder (with its subfolders, such as internal/), so a folder builds and
# tests on its own.
# Static libraries may depend on each other in cycles; CMake repeats them on the link line.
function(dt_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${DT_ROOT}/${dir}/*.cpp)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${DT_ROOT})
    if(ARGN)
      target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${DT_ROOT})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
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
