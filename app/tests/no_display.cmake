# Starts the program where no window can be opened: it must say so in one
# line on standard error and exit with a non-zero code, not abort.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
          QT_QPA_PLATFORM=xcb ${PROGRAM}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 60)
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the program did not exit normally: ${result}\n${errors}")
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the program reported success without a window")
endif()
string(REGEX MATCHALL "\n" lines "${errors}")
list(LENGTH lines count)
if(NOT count EQUAL 1 OR NOT errors MATCHES "^ProyectoTiranel: no se puede abrir la ventana: .+\n$")
  message(FATAL_ERROR "expected one line on standard error, got:\n${errors}")
endif()
