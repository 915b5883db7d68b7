# The web build: emscripten's compilers (configure with its toolchain file and
# -DCMAKE_CROSSCOMPILING_EMULATOR=node), the libraries from the web prefix.
#
# The prefix is ${MONOGATARI_WEB_HOME}/prefix (default ~/.cache/monogatari-web)
# with its hint file monogatari-web.cmake. Without it only what needs no
# outside library is built: the kernels less the JPEG decoder and the PNG
# encoder, and the kernels' own tests. MONOGATARI_KERNELS_ONLY says which.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "MONOGATARI_WEB needs emscripten's toolchain file: "
    "-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake")
endif()

if(DEFINED ENV{MONOGATARI_WEB_HOME})
  set(web_home $ENV{MONOGATARI_WEB_HOME})
else()
  set(web_home $ENV{HOME}/.cache/monogatari-web)
endif()
set(MONOGATARI_WEB_PREFIX ${web_home}/prefix CACHE PATH "The libraries built for the web")

if(EXISTS ${MONOGATARI_WEB_PREFIX}/monogatari-web.cmake)
  # The hint file points CMake's and pkg-config's searches at the prefix
  # alone, and has pkg-config name the static libraries' own dependencies.
  include(${MONOGATARI_WEB_PREFIX}/monogatari-web.cmake)
  set(MONOGATARI_KERNELS_ONLY OFF)
  # MIDI is synthesised by js-synthesizer's FluidSynth, a module of its own
  # loaded beside the runtime (src/platform/web/fluidsynth/); the build's own
  # programs load it from here under Node.
  set(MONOGATARI_FLUIDSYNTH_SCRIPT_NAME libfluidsynth-2.4.6.js)
  set(web_fluidsynth_folder ${MONOGATARI_WEB_NODE_MODULES}/js-synthesizer/externals)
  set(MONOGATARI_FLUIDSYNTH_SCRIPT ${web_fluidsynth_folder}/${MONOGATARI_FLUIDSYNTH_SCRIPT_NAME})
  set(MONOGATARI_FLUIDSYNTH_LICENSE ${web_fluidsynth_folder}/LICENSE.fluidsynth.txt)
  if(NOT EXISTS ${MONOGATARI_FLUIDSYNTH_SCRIPT})
    message(FATAL_ERROR "No ${MONOGATARI_FLUIDSYNTH_SCRIPT}: scripts/web-deps installs js-synthesizer")
  endif()
else()
  message(WARNING "No web libraries at ${MONOGATARI_WEB_PREFIX} (no monogatari-web.cmake there): building the "
    "kernels and their tests only. Left out until the prefix exists: the JPEG decoder and PNG encoder (libjpeg, "
    "libpng), the engine (FreeType, fontconfig), the codecs (SDL2, libvorbisfile, FFmpeg), the system's "
    "services, the headless and web backends, the executable, the tools and every test that needs them.")
  set(MONOGATARI_KERNELS_ONLY ON)
endif()

# The engine reports bad input with exceptions; emscripten turns them off by
# default. The sound and movie decoders run on threads of their own.
add_compile_options(-fexceptions -pthread)
# Memory grows with the game's files; with threads that costs JavaScript code
# some speed, which the warning says, and the WebAssembly code none. A thread
# needs a worker, which the browser makes only once the main thread returns
# to it; the pool has them ready, so a thread started and waited for at once
# (the decoders') runs.
add_link_options(-fexceptions -pthread -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sPTHREAD_POOL_SIZE=4)
# SDL's Web Audio code calls two of emscripten's JavaScript helpers, which
# are linked only when asked for (named in a file: their names begin with $).
add_link_options(-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/sdl_library_functions.json)

# emscripten's linker runs JavaScript tools that need Debian's Node modules.
if(NOT DEFINED ENV{NODE_PATH})
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# GoogleTest and its matchers from Debian's source package, built with the
# same compilers (it names its targets GTest::gtest and GTest::gtest_main
# itself).
set(web_googletest_source /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the web")
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${web_googletest_source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The tests use the matchers as well, which Debian's installed GoogleTest
# gives every test program.
target_link_libraries(gtest_main INTERFACE gmock)
