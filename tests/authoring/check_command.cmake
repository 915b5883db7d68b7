# Runs "monogatari check" and wants the exit status and the output lines given.
# cmake -DPROGRAM=... -DGAME=... -DSTATUS=... -DEXPECTED=<file> -P check_command.cmake
execute_process(COMMAND ${PROGRAM} check ${GAME} RESULT_VARIABLE status OUTPUT_VARIABLE output)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL STATUS OR NOT output STREQUAL expected)
  message(FATAL_ERROR "exit status ${status} (wanted ${STATUS}), output:\n${output}wanted:\n${expected}")
endif()
