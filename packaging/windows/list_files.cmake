# Writes the installer's file lists from the staged installation:
#   cmake -DSTAGE=<staged install> -DOUT=<folder> -P list_files.cmake
# OUT/install-files.nsh   SetOutPath and File for every file, folder by folder
# OUT/installed-size.nsh  INSTALLED_KB, their size in KiB
# OUT/uninstall-files.nsh Delete for every file, then RMDir for every folder,
#                         deepest first
# The uninstaller removes exactly what the installer put there, never a
# folder with whatever else the user may have left in it.
file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)

set(install "")
set(uninstall "")
set(folders "")
set(current_folder "-")
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE "${STAGE}/${file}" size)
  math(EXPR bytes "${bytes} + ${size}")
  get_filename_component(folder "${file}" DIRECTORY)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(REPLACE "/" "\\" windows_folder "${folder}")
  if(NOT folder STREQUAL current_folder)
    if(folder STREQUAL "")
      string(APPEND install "SetOutPath \"$INSTDIR\"\n")
    else()
      string(APPEND install "SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
      list(APPEND folders "${windows_folder}")
    endif()
    set(current_folder "${folder}")
  endif()
  string(APPEND install "File \"${STAGE}/${file}\"\n")
  string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()

# Parents of listed folders too (plugins\ for plugins\platforms\), deepest
# first.
set(all_folders "")
foreach(folder IN LISTS folders)
  while(NOT folder STREQUAL "")
    list(APPEND all_folders "${folder}")
    string(FIND "${folder}" "\\" cut REVERSE)
    if(cut EQUAL -1)
      set(folder "")
    else()
      string(SUBSTRING "${folder}" 0 ${cut} folder)
    endif()
  endwhile()
endforeach()
list(REMOVE_DUPLICATES all_folders)
list(SORT all_folders ORDER DESCENDING)
foreach(folder IN LISTS all_folders)
  string(APPEND uninstall "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()

math(EXPR kilobytes "(${bytes} + 1023) / 1024")
file(WRITE "${OUT}/installed-size.nsh" "!define INSTALLED_KB ${kilobytes}\n")
file(WRITE "${OUT}/install-files.nsh" "${install}")
file(WRITE "${OUT}/uninstall-files.nsh" "${uninstall}")
