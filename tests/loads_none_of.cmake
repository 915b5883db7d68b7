# Fails when the program at BINARY loads at start a shared library whose name
# begins with one of LIBRARIES (names split by |, e.g. "SDL2|avcodec"); WHY
# says why it should not.
# Run as: cmake -DBINARY=... -DLIBRARIES=... -DWHY=... -P loads_none_of.cmake
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE loaded RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd could not read ${BINARY}")
endif()
string(REGEX MATCHALL "lib(${LIBRARIES})[^ ]*" forbidden "${loaded}")
list(REMOVE_DUPLICATES forbidden)
if(forbidden)
  message(FATAL_ERROR "${BINARY} loads ${forbidden}: ${WHY}")
endif()
