# What the tests that run whole programs share (tests/support):
#   TIRANEL_WITH_XVFB   runs a command in an X server of its own (Xvfb)
#   the test `locales`  compiles the C library's locales the build's tests
#                       run in, once, into TIRANEL_LOCALES_DIR; a fixture
#                       for the tests given to tiranel_needs_locales()
set(TIRANEL_WITH_XVFB ${PROJECT_SOURCE_DIR}/tests/support/with-xvfb)
set(TIRANEL_LOCALES_SCRIPT ${PROJECT_SOURCE_DIR}/tests/support/locales.sh)
set(TIRANEL_LOCALES_DIR ${CMAKE_BINARY_DIR}/locales)

# tiranel_needs_locales(LOCALES NAME... TESTS TEST...): the tests run after
# the locales NAME... (es_ES.UTF-8...) are compiled, and find their folder in
# TIRANEL_LOCALES (for LOCPATH: set it only for the programs they run).
function(tiranel_needs_locales)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "LOCALES;TESTS")
  set_property(GLOBAL APPEND PROPERTY TIRANEL_TEST_LOCALES ${arg_LOCALES})
  set_property(TEST ${arg_TESTS} APPEND PROPERTY FIXTURES_REQUIRED tiranel_locales)
  set_property(TEST ${arg_TESTS} APPEND PROPERTY
    ENVIRONMENT TIRANEL_LOCALES=${TIRANEL_LOCALES_DIR})
endfunction()

# The test `locales`, with every locale that tiranel_needs_locales() was
# given: called once, after the last of them.
function(tiranel_locales_fixture)
  get_property(names GLOBAL PROPERTY TIRANEL_TEST_LOCALES)
  if(NOT names)
    return()
  endif()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  find_program(TIRANEL_BASH bash REQUIRED)
  add_test(NAME locales
    COMMAND ${TIRANEL_BASH} ${TIRANEL_LOCALES_SCRIPT} ${TIRANEL_LOCALES_DIR} ${names})
  set_tests_properties(locales PROPERTIES
    FIXTURES_SETUP tiranel_locales TIMEOUT 300)
endfunction()
