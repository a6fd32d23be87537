# A frame step so small that every wait would take for ever is refused at once, with status 2.
foreach(dt 6e-8 0.00005 2)
  execute_process(COMMAND ${GAME} --headless --fixed-dt ${dt} RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 2 OR NOT err MATCHES "--fixed-dt '${dt}': expected seconds per frame from 0.0001 to 1")
    message(FATAL_ERROR "--fixed-dt ${dt}: status ${status}, said: ${err}")
  endif()
endforeach()
