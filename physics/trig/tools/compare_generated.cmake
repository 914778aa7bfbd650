# Runs GENERATOR into OUTPUT and fails unless OUTPUT equals EXPECTED byte for byte. In a cross
# build the generator runs through EMULATOR (the build's CMAKE_CROSSCOMPILING_EMULATOR, its
# words joined by spaces).
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} ${GENERATOR} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${EXPECTED} is not what ${GENERATOR} writes now (see ${OUTPUT})")
endif()
