# A Windows build made on Linux with MinGW-w64 runs its programs under Wine:
# CTest runs every test program through wine-run (CMAKE_CROSSCOMPILING_EMULATOR,
# set before the first target), which puts the DLLs of the Qt the build
# found and of the MinGW runtime on Wine's search path and keeps a Wine
# prefix of the build's own, whose server and services CTest starts before
# the first test and ends after the last. The installer ships the same
# runtime DLLs.

# tiranel_mingw_runtime(VAR): the MinGW runtime DLLs the program and Qt need.
function(tiranel_mingw_runtime var)
  set(dlls "")
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
      OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dll "${dll}" REALPATH)
    if(NOT EXISTS "${dll}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${name}")
    endif()
    list(APPEND dlls ${dll})
  endforeach()
  set(${var} ${dlls} PARENT_SCOPE)
endfunction()

# Writes wine-run into the build folder, with the DLLs of the Qt found (if
# any: the number library alone needs none).
function(tiranel_write_wine_run)
  find_program(TIRANEL_WINE NAMES wine wine64 REQUIRED)
  tiranel_mingw_runtime(runtime_dlls)
  set(dll_dirs "")
  if(QT6_INSTALL_PREFIX)
    list(APPEND dll_dirs "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
  endif()
  foreach(dll IN LISTS runtime_dlls)
    get_filename_component(dir ${dll} DIRECTORY)
    list(APPEND dll_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES dll_dirs)
  string(REPLACE ";" " " TIRANEL_WINE_DLL_DIRS "${dll_dirs}")
  set(TIRANEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/wine-run.in
    ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
      GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # CTest starts the prefix's server and services before the first test (and
  # before it lists the GoogleTest cases, which runs them under Wine) and
  # ends every Wine process of the prefix after the last, whichever tests
  # were chosen and whether they passed or not.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CTestCustom.cmake CONTENT [[
set(CTEST_CUSTOM_PRE_TEST "@CMAKE_BINARY_DIR@/wine-run --start")
set(CTEST_CUSTOM_POST_TEST "@CMAKE_BINARY_DIR@/wine-run --stop")
]] @ONLY)
endfunction()
