# Removes every file that `cmake --install` recorded in install_manifest.txt.
#   cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
# The manifest lists the paths without DESTDIR: set the same DESTDIR as for
# the install. Directories are left alone: shared ones such as
# share/icons/hicolor belong to other programs too.
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall.cmake: MANIFEST is not set")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist "
                      "(it is written by cmake --install)")
endif()

file(STRINGS "${MANIFEST}" installed_files)
set(failed "")
foreach(listed IN LISTS installed_files)
  set(path "$ENV{DESTDIR}${listed}")
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      list(APPEND failed "${path}")
    endif()
  else()
    message(STATUS "Already gone: ${path}")
  endif()
endforeach()

if(failed)
  list(JOIN failed "\n  " failed_text)
  message(FATAL_ERROR "Could not remove:\n  ${failed_text}")
endif()
