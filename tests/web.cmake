# The tests of the web build, run under Node (emscripten's file system is the
# real one there).

# monogatari_add_kernel_test(NAME SOURCES...): a program that links the
# kernels and nothing else.
function(monogatari_add_kernel_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE monogatari_kernels GTest::gtest_main monogatari_warnings)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  monogatari_discover_tests(${name} TEST_PREFIX ${name}.)
endfunction()

# Until the web libraries exist, the kernels' own tests.
if(MONOGATARI_KERNELS_ONLY)
  monogatari_add_kernel_test(core_tests core/sjis_test.cpp core/cp932_test.cpp core/control_escapes_test.cpp core/json_value_test.cpp
    core/standard_shims_test.cpp)
  monogatari_add_kernel_test(assets_tests assets/game_file_name_test.cpp assets/sweep_command_test.cpp)
  monogatari_add_kernel_test(graphics_tests graphics/pixel_format_test.cpp graphics/surface_test.cpp
    graphics/layer_line_test.cpp graphics/pixel_operations_test.cpp graphics/bitmap_copy_test.cpp)
  monogatari_add_kernel_test(mpeg_tests mpeg/layer12_test.cpp mpeg/synthesis_test.cpp mpeg/tables_test.cpp)
  monogatari_add_kernel_test(save_tests save/save_format_test.cpp)
  monogatari_add_kernel_test(script_tests script/scenario_text_test.cpp script/choice_menu_test.cpp
    support/game_folder.cpp)
  monogatari_add_kernel_test(sound_tests sound/media_command_text_test.cpp)
  monogatari_add_kernel_test(text_tests text/text_keywords_test.cpp text/font_collection_test.cpp)
  monogatari_add_kernel_test(vars_tests vars/declarations_test.cpp vars/expression_test.cpp
    vars/text_substitution_test.cpp vars/expression_differential_test.cpp support/reference_expression.cpp)
  return()
endif()

# With them, the folders' own programs, less what Node cannot give: a
# display and a window (platform_sdl, window), a second process (the
# author's tools' and the executable's tests run the executable), libmpg123
# (the MPEG decoder's reference) and ldd (platform_headless's link check).
add_subdirectory(support)
monogatari_add_subfolders(support authoring layering mpeg platform_headless platform_sdl window)
# Those that Node's run cannot pass, each with its reason.
configure_file(web_excluded.cmake ${CMAKE_BINARY_DIR}/CTestCustom.cmake COPYONLY)
# The MPEG decoder's tests that need no reference decoder.
monogatari_add_kernel_test(mpeg_tests mpeg/layer12_test.cpp mpeg/synthesis_test.cpp mpeg/tables_test.cpp)

