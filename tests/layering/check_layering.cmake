# Fails when a library that only the platform layer may use is named outside
# src/platform/ (and outside the one adapter file each library has).
# Run as: cmake -DSOURCE_DIR=... -P check_layering.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(failures "")
foreach(source ${sources})
  if(source MATCHES "^src/platform/")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include *[<\"](SDL|fluidsynth|libav)|SDL_[A-Za-z]|fluid_[a-z]+_|avformat_|avcodec_")
  if(hits)
    string(APPEND failures "  ${source}: ${hits}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Platform libraries used outside src/platform/:\n${failures}")
endif()
