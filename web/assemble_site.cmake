# Assembles the web page into SITE: index.html with its stylesheet, its
# scripts (the core module CORE among them) and its fonts inside it (see
# assemble_page.py), the artwork as it is, the fonts' licences, the manifest,
# and the service worker with the list of every file and a version made from
# their contents. The parts index.html is made of are kept in PARTS. The
# fonts are cut down to the characters the program can show (Windows-1252).
#
# cmake -DSOURCE=<repo> -DSITE=<dir> -DPARTS=<dir> -DCORE=<tiranel_core.js>
#       -DPYFTSUBSET=<pyftsubset> -DPYTHON=<python3> -DVERSION=<version>
#       -DDESCRIPTION=<the one-line description>
#       -P assemble_site.cmake

file(MAKE_DIRECTORY ${SITE}/art ${SITE}/fonts ${PARTS}/fonts)
# A site assembled before the page was one file.
file(REMOVE ${SITE}/tiranel.css ${SITE}/tiranel.js ${SITE}/tiranel_core.js)
file(GLOB old_fonts ${SITE}/fonts/*.woff2)
if(old_fonts)
  file(REMOVE ${old_fonts})
endif()

# The page and its manifest say what the program is as every download does
# (the project's DESCRIPTION).
set(PROJECT_DESCRIPTION ${DESCRIPTION})
configure_file(${SOURCE}/web/site/manifest.webmanifest ${SITE}/manifest.webmanifest @ONLY)
configure_file(${SOURCE}/web/site/index.html ${PARTS}/index.html @ONLY)
# The guide, a page of its own, made as in every other download.
execute_process(COMMAND ${PYTHON} ${SOURCE}/doc/make_guide.py
    ${SOURCE}/doc/guia.html.in ${SITE}/guia.html TIRANEL_VERSION=${VERSION}
  COMMAND_ERROR_IS_FATAL ANY)
foreach(name enter formula informacion logo tiranel)
  configure_file(${SOURCE}/art/${name}.svg ${SITE}/art/${name}.svg COPYONLY)
endforeach()
foreach(name tiranel.css core_bridge.js tiranel.js aula.css aula.js)
  configure_file(${SOURCE}/web/site/${name} ${PARTS}/${name} COPYONLY)
endforeach()
configure_file(${CORE} ${PARTS}/tiranel_core.js COPYONLY)

# Windows-1252's printable characters: ASCII, Latin-1 and the characters of
# 0x80..0x9F.
set(unicodes "U+0020-007E,U+00A0-00FF,U+20AC,U+201A,U+0192,U+201E,U+2026,U+2020,U+2021,U+02C6,U+2030,U+0160,U+2039,U+0152,U+017D,U+2018,U+2019,U+201C,U+201D,U+2022,U+2013,U+2014,U+02DC,U+2122,U+0161,U+203A,U+0153,U+017E,U+0178,U+00D7")
# Besides the characters, the cut keeps what text is laid out and drawn with
# (outlines, hinting, metrics, kerning and the layout tables). Debian 13's
# FreeSans carries a MATH table, of use only to MathML, which the page has
# none of; cut down it names glyphs that are gone, and Firefox then rejects
# it with an error on the console.
set(cut_options --unicodes=${unicodes} --drop-tables+=FFTM,MATH --flavor=woff2)
foreach(font
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf|ComicNeue-Bold"
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf|FreeSans"
    "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf|FreeSansBold"
    "/usr/share/fonts/truetype/freefont/FreeSansOblique.ttf|FreeSansOblique")
  string(REPLACE "|" ";" font "${font}")
  list(GET font 0 input)
  list(GET font 1 name)
  set(output ${PARTS}/fonts/${name}.woff2)
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "${input} is missing: ./dev web installs the fonts")
  endif()
  # Cut again when the font or the options changed (the options a font was
  # cut with are kept beside it).
  set(stamp ${output}.options)
  set(cut_with "")
  if(EXISTS ${stamp})
    file(READ ${stamp} cut_with)
  endif()
  if(NOT EXISTS ${output} OR ${input} IS_NEWER_THAN ${output} OR NOT cut_with STREQUAL "${cut_options}")
    execute_process(COMMAND ${PYFTSUBSET} ${input} ${cut_options}
        --output-file=${output} COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${stamp} "${cut_options}")
  endif()
endforeach()
configure_file(/usr/share/doc/fonts-comic-neue/copyright
  ${SITE}/fonts/ComicNeue-LICENSE.txt COPYONLY)
configure_file(/usr/share/doc/fonts-freefont-ttf/copyright
  ${SITE}/fonts/FreeFont-LICENSE.txt COPYONLY)
configure_file(${SOURCE}/web/site/fonts-README.txt ${SITE}/fonts/README.txt COPYONLY)
execute_process(COMMAND ${PYTHON} ${SOURCE}/web/assemble_page.py
    ${PARTS}/index.html ${PARTS} ${SITE}/index.html COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(list "'./'")
set(hashes "")
foreach(name IN LISTS files)
  string(APPEND list ", '${name}'")
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TIRANEL_SITE_VERSION)
set(TIRANEL_SITE_FILES "${list}")
configure_file(${SOURCE}/web/site/sw.js.in ${SITE}/sw.js @ONLY)
