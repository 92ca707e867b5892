# The page's core module: one classic script with the WebAssembly inlined,
# which goes inside index.html, so that the same page runs from a web server
# and from a folder opened from disk (where a browser loads neither ES modules
# nor .wasm files). No eval: the page's Content-Security-Policy allows none.
add_executable(tiranel_core core/wasm_exports.cpp)
target_link_libraries(tiranel_core PRIVATE tiranel_page_core)
tiranel_warnings(tiranel_core)
target_link_options(tiranel_core PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=TiranelCore -sSINGLE_FILE=1
  -sENVIRONMENT=web -sFILESYSTEM=0 -sDYNAMIC_EXECUTION=0
  # Compiled from the inlined bytes at once, without the fetch of a data: URL
  # that the page's policy refuses.
  -sWASM_ASYNC_COMPILATION=0)
# The functions the page calls are those wasm_exports.cpp marks
# EMSCRIPTEN_KEEPALIVE: the export list is written there alone.

set(TIRANEL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH
  "Folder the web page is assembled in")
find_program(TIRANEL_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
    -DSITE=${TIRANEL_WEB_SITE} -DPARTS=${CMAKE_CURRENT_BINARY_DIR}/page
    -DCORE=$<TARGET_FILE:tiranel_core> -DPYFTSUBSET=${TIRANEL_PYFTSUBSET}
    -DPYTHON=${Python3_EXECUTABLE} -DVERSION=${PROJECT_VERSION}
    "-DDESCRIPTION=${PROJECT_DESCRIPTION}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/assemble_site.cmake
  DEPENDS tiranel_core
  COMMENT "Assembling the web page in ${TIRANEL_WEB_SITE}"
  VERBATIM)

# The web edition as a download: the assembled site in one folder with a
# note in Spanish (LEEME.txt: opening it from disk, putting it on a school's
# server), zipped byte for byte the same for the same sources
# (packaging/zip_folder.py).
set(TIRANEL_WEB_ZIP ${CMAKE_BINARY_DIR}/tiranel-${PROJECT_VERSION}-web.zip)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/LEEME.txt.in
  ${CMAKE_CURRENT_BINARY_DIR}/LEEME.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_target(web_zip
  COMMAND ${Python3_EXECUTABLE}
    ${PROJECT_SOURCE_DIR}/packaging/zip_folder.py ${TIRANEL_WEB_SITE}
    tiranel-${PROJECT_VERSION}-web ${TIRANEL_WEB_ZIP}
    LEEME.txt=${CMAKE_CURRENT_BINARY_DIR}/LEEME.txt
  DEPENDS web_site
  COMMENT "Zipping the web edition: tiranel-${PROJECT_VERSION}-web.zip"
  VERBATIM)
tiranel_download(web_zip ${TIRANEL_WEB_ZIP})
