# Shared build helpers: warnings, sanitizers, tests and folder discovery.

set(MARKERPLAY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wimplicit-fallthrough)
# Warnings stop the build of our own code (never third-party code) in every
# build but the release one, so a warning met in development or CI is mended
# where it was made. The release preset turns this off: a newer compiler's new
# warnings should not stop someone building the application.
option(MARKERPLAY_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" ON)
if(MARKERPLAY_WARNINGS_AS_ERRORS)
  list(APPEND MARKERPLAY_WARNINGS -Werror)
endif()
# A compiler cache, where the machine has one, so a source compiled once in any
# build tree or run is not compiled again.
# It takes the precompiled test headers (below) only when told that their
# macros and time stamps need not match the source's.
find_program(MARKERPLAY_CCACHE ccache)
if(MARKERPLAY_CCACHE)
  set(launcher ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${MARKERPLAY_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# Clang (the fuzz build) does not know GCC's -Wshadow=local.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND MARKERPLAY_WARNINGS -Wno-unknown-warning-option)
endif()

# GCC 12 reports impossible overlaps inside std::string's own copies when it
# inlines string concatenation at -O2 (a false positive fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND MARKERPLAY_WARNINGS -Wno-restrict)
endif()

# The sanitizer builds: address and undefined-behaviour sanitizers in every
# target, any report stopping the program.
if(MARKERPLAY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # Optimised a little, as the sanitizers' makers advise: the tests run several
  # times faster than unoptimised, and the tree compiles no slower. At -O1
  # GCC 12 takes std::function's members inside std::regex for uninitialised;
  # the development build, at -O2 without sanitizers, keeps that warning.
  add_compile_options(-O1)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # clang 14's function sanitizer cannot place its checks on functions split
  # across sections (coroutines, the components' virtual hooks) and stops the
  # build or every run there, so it is left out (GCC has none).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# Fuzzing (Clang): coverage counters in every library, so libFuzzer is steered
# by the project's own code; the harnesses in tests/fuzz add the fuzzer's
# main.
if(MARKERPLAY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MARKERPLAY_FUZZ needs Clang (the fuzz preset selects clang-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# How much debug information the Debug and RelWithDebInfo builds carry: "full"
# for a debugger, or "lines", the line tables alone, which is all a sanitizer
# report or a stack trace needs; CI builds so, a quarter faster to compile.
set(MARKERPLAY_DEBUG_INFO full CACHE STRING "Debug information: full, or lines (line tables only)")
set_property(CACHE MARKERPLAY_DEBUG_INFO PROPERTY STRINGS full lines)
if(MARKERPLAY_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
elseif(MARKERPLAY_DEBUG_INFO STREQUAL "full")
  # Full debug information is stored compressed: it is most of a build tree's
  # size, and every test binary links its own copy of the libraries.
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
  add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
else()
  message(FATAL_ERROR "MARKERPLAY_DEBUG_INFO is full or lines, not ${MARKERPLAY_DEBUG_INFO}")
endif()
# LLVM's linker, where the machine has it: every test binary links its own
# copy of the libraries, which it does in half the time of the default one.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" MARKERPLAY_LINKER_LLD)
if(MARKERPLAY_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
else()
  # Packed relative relocations: the sanitizers' per-check records are
  # pointers, each of which would otherwise carry a 24-byte relocation. (LLVM's
  # linker packs them only from version 15, which Debian 12 does not have.)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" MARKERPLAY_LINKER_PACKS_RELOCATIONS)
  if(MARKERPLAY_LINKER_PACKS_RELOCATIONS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
endif()

# Applies the project's warning set to a target of our own code (never to
# third-party code).
function(markerplay_warnings target)
  target_compile_options(${target} PRIVATE ${MARKERPLAY_WARNINGS})
endfunction()

# markerplay_library(NAME SOURCES ... [LIBS ...] [PRIVATE_LIBS ...]) — a static
# library of our own code, includable from the project root
# ("engine/core/Event.h"). LIBS are our libraries whose headers this one's
# headers include; PRIVATE_LIBS are the third-party libraries used only in its
# source files, so their include paths reach no code that uses this library
# (a header that tried to include them would not compile for its users).
function(markerplay_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  markerplay_warnings(${name})
endfunction()

# Every test source reads GoogleTest and much of the standard library before
# a line of its own; compiled once per build tree instead, a test source
# compiles in about half the time. All test programs share the one header,
# so they must share its compile flags too (markerplay_test sees to that).
# Clang only: GCC 12 reports its false array-bounds warnings from inside the
# standard library's string code as the test's own when they come from a
# precompiled header.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(precompiled_by_default ON)
else()
  set(precompiled_by_default OFF)
endif()
option(MARKERPLAY_PRECOMPILED_TEST_HEADERS "Compile the test programs' common headers once per build tree"
       ${precompiled_by_default})

function(markerplay_test_settings target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    MARKERPLAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MARKERPLAY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  markerplay_warnings(${target})
endfunction()

function(markerplay_test_headers)
  if(TARGET markerplay_test_headers)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/markerplay_test_headers.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled test headers' own translation unit.\n")
  endif()
  add_library(markerplay_test_headers OBJECT ${source})
  markerplay_test_settings(markerplay_test_headers)
  # Without the headers' time stamps in it, the same headers give the same
  # precompiled file in every run, which is what keeps the compiler cache
  # hitting for every test source that reads it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(markerplay_test_headers PRIVATE -Xclang -fno-pch-timestamp)
  endif()
  target_precompile_headers(markerplay_test_headers PRIVATE
    <gtest/gtest.h> <algorithm> <chrono> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <thread> <vector>)
endfunction()

# markerplay_test(NAME SOURCES ... [LIBS ...] [LABELS ...]) — a GoogleTest
# executable registered with ctest, one ctest entry per test case, named
# Suite.Case (the names of scripted tests have no dot).
function(markerplay_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  markerplay_test_settings(${name})
  if(MARKERPLAY_PRECOMPILED_TEST_HEADERS)
    markerplay_test_headers()
    target_precompile_headers(${name} REUSE_FROM markerplay_test_headers)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order,
# and DIR itself when it has one.
function(markerplay_add_subdirectories dir)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${dir} ${PROJECT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/${child})
      markerplay_add_subdirectories(${dir}/${child})
    endif()
  endforeach()
endfunction()

# markerplay_window_test(NAME TARGET SCREEN [LABELS ...]) — registers TARGET, a
# test program that opens real windows, as the ctest entry NAME: on a virtual
# display from Xvfb of SCREEN ("WIDTHxHEIGHTxDEPTH") when xvfb-run is there,
# else on the display there is (such tests skip themselves without one).
function(markerplay_window_test name target screen)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}" $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${name} COMMAND ${target})
  endif()
  # The display stack SDL loads (D-Bus, the GL drivers it opens and closes)
  # keeps allocations past exit; leak checks would report those, not ours.
  # Memory errors are still caught.
  # Two xvfb-run -a started at once can pick the same free display number and
  # one of them fails to start: the tests on a virtual display take turns.
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
                                          RESOURCE_LOCK virtual_display)
endfunction()
