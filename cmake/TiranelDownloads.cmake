# The files a person downloads, each listed once where it is built:
#
#   tiranel_download(TARGET FILE)
#
# says that building TARGET makes FILE, one of the release's downloads. The
# build writes the list into downloads.txt at its top ("TARGET FILE" lines);
# packaging/release/build.sh builds every target listed there and copies
# every file, so that a new download reaches dist/ and SHA256SUMS with no
# other edit.
function(tiranel_download target file)
  set_property(GLOBAL APPEND PROPERTY TIRANEL_DOWNLOADS "${target} ${file}")
endfunction()

# Called once, at the end of the top CMakeLists.txt, after every download.
function(tiranel_write_downloads)
  get_property(downloads GLOBAL PROPERTY TIRANEL_DOWNLOADS)
  list(JOIN downloads "\n" text)
  if(text)
    string(APPEND text "\n")
  endif()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/downloads.txt CONTENT "${text}")
endfunction()
