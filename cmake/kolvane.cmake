# One test executable per test source: a failure names its module, and the
# executables link in parallel. Tests sit in folders that mirror the sources.
#
# Compile time dominates CI, so the executables of one call share a precompiled
# header (PCH: GoogleTest, the standard library and the common project headers,
# parsed once), and test code is built with KOLVANE_TEST_OPT: the code under test
# keeps its own optimisation and sanitizers, while the test bodies only need to run.
function(kolvane_add_tests dir)
  cmake_parse_arguments(ARG "" "LABEL;EXCLUDE" "LIBS;INCLUDES;DEFINES;DEPENDS;PCH" ${ARGN})
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(ARG_EXCLUDE)
    list(FILTER test_sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(pch_owner "")
  foreach(src IN LISTS test_sources)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
    target_compile_options(${name} PRIVATE ${KOLVANE_TEST_OPT})
    # Engine and pack tests render figure documents; the renderer never joins the engine itself.
    if(TARGET quvo-test-support AND "quvo-engine" IN_LIST ARG_LIBS)
      target_link_libraries(${name} PRIVATE quvo-test-support)
    endif()
    if(ARG_INCLUDES)
      target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    endif()
    if(ARG_DEFINES)
      target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
    endif()
    if(ARG_DEPENDS)
      add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    if(pch_owner)
      target_precompile_headers(${name} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${KOLVANE_TEST_STD_HEADERS} ${ARG_PCH})
      set(pch_owner ${name})
    endif()
    # A test named *_gui_test opens real windows, so it runs on a virtual display of its own;
    # *_media_test runs ffmpeg or speech programs.
    # They are the longest, so a fresh build's ctest (with no timings of its own yet) starts them first
    # rather than leaving one to run alone at the end.
    if(name MATCHES "_gui_test$")
      add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${name}>)
      set_tests_properties(${name} PROPERTIES LABELS gui COST 100)
    else()
      add_test(NAME ${name} COMMAND ${name})
      if(name MATCHES "_media_test$")
        set_tests_properties(${name} PROPERTIES LABELS media COST 30)
      endif()
    endif()
    if(ARG_LABEL)
      set_property(TEST ${name} APPEND PROPERTY LABELS ${ARG_LABEL})
    endif()
  endforeach()
endfunction()

# What nearly every test includes; the rest of a PCH comes from its component.
set(KOLVANE_TEST_STD_HEADERS
  <algorithm> <atomic> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <fstream> <functional>
  <limits> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view> <thread>
  <utility> <vector>)
