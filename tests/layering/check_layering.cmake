# Fails the build when code leans on a layer it must not:
#   1. SDL, FluidSynth and FFmpeg are named only inside src/platform/.
#   2. Kernels (the pure code of monogatari_kernels and all of src/core/ and
#      src/mpeg/: decoders, pixel operations, the expression evaluator, the
#      save format, ...) never include the engine.
#   3. The drawing and loading code of src/graphics/ and src/text/ includes
#      nothing of vars/, script/, save/ or session/.
#   4. Command handlers move through their parameter lines only with the
#      reader of commands/script/parameter_lines.h: nothing else reads the
#      store at currentLine or steps currentLine forward.
#   5. Only the commands floor (src/commands/), shell/ and app/ include the
#      engine (commands/engine.h). The commands include nothing of shell/,
#      app/ or authoring/: a command asks for its frame or the end of the
#      game (commands/tick_requests.h) and the tick acts on it. The author's
#      tools take the keyword table, never the engine.
#   6. The operating system is reached only inside src/platform/: no system
#      headers (<unistd.h>, <fcntl.h>, <sys/...>, <dirent.h>, <pthread.h>,
#      ...), no fontconfig, no <thread> or std::thread, no std::FILE or
#      fopen, no fork, exec or posix_spawn, no system clock or calendar call,
#      no call at global scope (::open(...)). The files, fonts, threads,
#      processes and calendar of platform/*.h serve instead. The portable
#      standard library (std::filesystem, streams, mutexes, condition
#      variables, chrono durations) stays open to all.
# The floors of the folders themselves (tests/layering/floors.txt: every
# include points down) are checked beside this by
# tools/layering/folder_arrows.py --floors.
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
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include *\"commands/engine\\.h\"")
    if(hits)
      fail("kernel includes engine.h" ${source} hits)
    endif()
  endif()

  if(source MATCHES "^src/(graphics|text)/")
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "#include *\"(vars|script|save|session)/")
    if(includes)
      fail("drawing or loading code includes what stands above it" ${source} includes)
    endif()
  endif()

  if(NOT source MATCHES "^src/(commands|shell|app)/")
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include *\"commands/engine\\.h\"")
    if(hits)
      fail("the engine included outside the commands floor, shell/ and app/" ${source} hits)
    endif()
  endif()
  if(source MATCHES "^src/commands/")
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "#include *\"(shell|app|authoring)/")
    if(hits)
      fail("a command includes shell/, app/ or authoring/" ${source} hits)
    endif()
  endif()

  list(FIND line_reader_files ${source} reader_index)
  if(reader_index EQUAL -1)
    file(STRINGS ${SOURCE_DIR}/${source} hits
         REGEX "store\\.line\\([^)]*currentLine|currentLine *(\\+=|-=|\\+\\+|--)|(\\+\\+|--) *[a-z.]*currentLine")
    if(hits)
      fail("parameter line read without commands/script/parameter_lines.h" ${source} hits)
    endif()
  endif()
endforeach()

# 6. The operating system only through src/platform/.
set(system_call_patterns
  "#include *<(unistd|fcntl|dirent|pthread|spawn|signal|poll|dlfcn|termios|pwd|grp|sched|semaphore|syslog)\\.h>"
  "#include *<(sys|fontconfig|linux)/"
  "#include *<(thread|csignal)>"
  "std::j?thread[^A-Za-z0-9_]|std::this_thread"
  "std::FILE|FILE *\\*|fopen *\\(|popen *\\("
  "(^|[^A-Za-z0-9_])(fork|vfork|execl|execlp|execle|execv|execvp|execvpe|posix_spawnp?) *\\("
  "std::system *\\("
  "(localtime|gmtime)(_r)? *\\(|std::(time|clock) *\\(|clock_gettime|gettimeofday|(steady|system|high_resolution)_clock"
  # A call at global scope is a system call (::open, ::read, ::fsync, ...).
  "(^|[^A-Za-z0-9_:>])::[a-z_]+ *\\(")
# Files allowed to reach the system themselves, one a line with the reason
# beside it ("src/folder/file.cpp  # why no platform service can serve it").
# None today: every system call outside src/platform/ has a service there.
set(system_call_opt_outs
)
foreach(source ${sources})
  list(FIND system_call_opt_outs ${source} opt_out_index)
  if(source MATCHES "^src/platform/" OR opt_out_index GREATER -1)
    continue()
  endif()
  # One pattern at a time: CMake's expressions hold only a few groups.
  set(hits "")
  foreach(pattern ${system_call_patterns})
    file(STRINGS ${SOURCE_DIR}/${source} pattern_hits REGEX "${pattern}")
    list(APPEND hits ${pattern_hits})
  endforeach()
  list(REMOVE_DUPLICATES hits)
  if(hits)
    fail("operating system reached outside src/platform/" ${source} hits)
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Layering rules broken:\n${failures}")
endif()
