# GoogleTest for the test programs, and tiranel_gtest() to add one. Each test
# directory that has GoogleTest programs includes this module; the first
# include makes GTest::gtest_main for the whole build.
#
# Natively GoogleTest is Debian's package (libgtest-dev). In a cross build it
# is compiled for the target from the sources Debian ships (googletest, in
# /usr/src/googletest), with the target's toolchain and nothing else, so the
# target needs no packages of its own.

include(GoogleTest)
include(TiranelWarnings)

if(NOT TARGET GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING)
    set(TIRANEL_GOOGLETEST_SOURCE_DIR /usr/src/googletest
      CACHE PATH "GoogleTest sources to build for the target")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TIRANEL_GOOGLETEST_SOURCE_DIR}
      ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  else()
    find_package(GTest REQUIRED GLOBAL)
  endif()
endif()

# tiranel_gtest(<target> LABEL <label> SOURCES <file>...)
#
# A GoogleTest program linked with gtest_main and the project's warnings. Its
# tests are registered as <label>.<Suite>.<Test> with the ctest label <label>,
# so `ctest -L <label>` runs them. They are listed when ctest runs, not at
# build time, so that a cross build lists them through its emulator; the
# listing gets 120 s, as an emulator (qemu-user, Wine making its prefix) can
# take far longer than the default 5 s. Link the code under test to <target>.
function(tiranel_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES")
  if(NOT arg_LABEL OR NOT arg_SOURCES OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR
      "tiranel_gtest(<target> LABEL <label> SOURCES <file>...): "
      "got ${target} ${ARGN}")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  tiranel_warnings(${target})
  gtest_discover_tests(${target}
    TEST_PREFIX ${arg_LABEL}.
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS ${arg_LABEL})
endfunction()
