# tiranel_fuzzer(<target> SOURCES <file>... LINK <library>... INSTRUMENT
#                <library>... LABEL <label> DICT <dictionary>)
#
# A libFuzzer program (clang only; skipped with a message elsewhere) and a
# short bounded run of it as the test <target>_short, labelled fuzz and
# <label>. The INSTRUMENT libraries get libFuzzer's coverage hooks too, so
# that it is guided by their own branches; programs that link them without
# libFuzzer get the sanitizer runtime's empty hooks.
#
# The seeds are the folder corpus/ beside the calling CMakeLists.txt. New
# inputs go to a corpus folder in the build folder, listed first, so the
# seeds in the source tree are read but never written; crash files land in
# the build folder.

include(TiranelWarnings)

function(tiranel_fuzzer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;DICT"
    "SOURCES;LINK;INSTRUMENT")
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(STATUS "${target} needs clang; skipped with ${CMAKE_CXX_COMPILER_ID}")
    return()
  endif()

  foreach(library IN LISTS arg_INSTRUMENT)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()

  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINK})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  tiranel_warnings(${target})

  set(work ${CMAKE_CURRENT_BINARY_DIR}/corpus)
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${target}_short
    COMMAND ${target} -max_total_time=30 -runs=2000000 -print_final_stats=1
            -dict=${arg_DICT}
            -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/
            ${work} ${CMAKE_CURRENT_SOURCE_DIR}/corpus
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${target}_short PROPERTIES
    TIMEOUT 120 LABELS "${arg_LABEL};fuzz")
endfunction()
