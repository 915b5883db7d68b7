# Fails the build when code leans on a layer it must not:
#   1. SDL, FluidSynth and FFmpeg are named only inside src/platform/.
#   2. Kernels (the pure code of monogatari_kernels and all of src/core/ and
#      src/mpeg/: decoders, pixel operations, the expression evaluator, the
#      save format, ...) never include engine.h.
#   3. The drawing and loading code of src/graphics/ and src/text/ (every file
#      there but the command handlers, *_commands.cpp and *_commands.h)
#      includes nothing of vars/, script/ (but the error report,
#      script/error_screen.h), shell/, save/ or app/.
#   4. Command handlers move through their parameter lines only with the
#      reader of script/parameter_lines.h: nothing else reads the store at
#      currentLine or steps currentLine forward.
#   5. The subsystems and their commands include nothing of shell/: a
#      command asks for its frame or the end of the game (commands/tick_requests.h)
#      and the tick acts on it.
# Run as: cmake -DSOURCE_DIR=... -DKERNEL_SOURCES_FILE=... -P check_layering.cmake
# (KERNEL_SOURCES_FILE lists the sources of monogatari_kernels, one a line.)


# The tick advances one line per pass; it is no command handler.
set(line_reader_files src/commands/script/parameter_lines.cpp src/shell/tick_driver.cpp)

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

# Kernel files: the library's sources, the headers beside them, and the
# folders that hold nothing else.
set(kernels "")
if(KERNEL_SOURCES_FILE)
  file(STRINGS ${KERNEL_SOURCES_FILE} kernel_sources)
  foreach(kernel_source ${kernel_sources})
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${kernel_source})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${relative})
    list(APPEND kernels ${relative} ${header})
  endforeach()
endif()

set(failures "")
# One entry per file and rule, each offending line on a line of its own.
function(fail rule source hits_variable)
  set(text "${failures}  ${source}: ${rule}\n")
  foreach(hit IN LISTS ${hits_variable})
    string(STRIP "${hit}" hit)
    string(APPEND text "      ${hit}\n")
  endforeach()
  set(failures "${text}" PARENT_SCOPE)
endfunction()

foreach(source ${sources})
  if(source MATCHES "^src/platform/")
    continue()
  endif()

  file(STRINGS ${SOURCE_DIR}/${source} hits
       REGEX "#include *[<\"](SDL|fluidsynth|libav)|SDL_[A-Za-z]|fluid_[a-z]+_|avformat_|avcodec_")
  if(hits)
    fail("platform library outside src/platform/" ${source} hits)
  endif()

  list(FIND kernels ${source} kernel_index)
  if(kernel_index GREATER -1 OR source MATCHES "^src/(core|mpeg)/")
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include *\"engine\\.h\"")
    if(hits)
      fail("kernel includes engine.h" ${source} hits)
    endif()
  endif()

  if(source MATCHES "^src/(graphics|text)/" AND NOT source MATCHES "_commands\\.(cpp|h)$")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "#include *\"(vars|script|shell|save|app)/")
    list(FILTER includes EXCLUDE REGEX "#include *\"script/error_screen\\.h\"")
    if(includes)
      fail("drawing or loading code includes a command layer" ${source} includes)
    endif()
  endif()

  if(source MATCHES "^src/(commands/)?(assets|graphics|save|script|sound|text|vars)/")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "#include *\"shell/")
    if(includes)
      fail("subsystem or command includes the shell" ${source} includes)
    endif()
  endif()
  list(FIND line_reader_files ${source} reader_index)
  if(reader_index EQUAL -1)
    file(STRINGS ${SOURCE_DIR}/${source} hits
         REGEX "store\\.line\\([^)]*currentLine|currentLine *(\\+=|-=|\\+\\+|--)|(\\+\\+|--) *[a-z.]*currentLine")
    if(hits)
      fail("parameter line read without script/parameter_lines.h" ${source} hits)
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering rules broken:\n${failures}")
endif()
