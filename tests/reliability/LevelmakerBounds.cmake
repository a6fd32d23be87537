# Numbers that once overflowed or ran to gigabytes are refused before any work, with status 2.
foreach(case "--differences;2000000000;--differences must lie from 1 to 50"
             "--size;30000;--size must lie from 64 to 2048")
  list(GET case 0 flag)
  list(GET case 1 value)
  list(GET case 2 expected)
  execute_process(COMMAND ${LEVELMAKER} generate photo.jpg --id x --differences 3 ${flag} ${value} --upscale
                          --out ${CMAKE_CURRENT_BINARY_DIR}/never
                  RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 2 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${flag} ${value}: status ${status}, said: ${err}")
  endif()
endforeach()
