# Fails when the program at BINARY loads SDL or a codec library: the headless
# backend alone needs none of them.
# Run as: cmake -DBINARY=... -P links_no_device_libraries.cmake
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE loaded RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd could not read ${BINARY}")
endif()
string(REGEX MATCHALL "lib(SDL2|fluidsynth|vorbis|avcodec|avformat)[^ ]*" forbidden "${loaded}")
list(REMOVE_DUPLICATES forbidden)
if(forbidden)
  message(FATAL_ERROR "The headless backend loads ${forbidden}")
endif()
