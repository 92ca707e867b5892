# ProyectoTiranel.exe as Windows sees it: a 64-bit GUI program (Windows opens
# no console window for it) carrying its icon, its version details and its
# manifest.
#   cmake -DOBJDUMP=... -DPROGRAM=.../ProyectoTiranel.exe -DVERSION=x.y.z
#         -P check_executable.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
  OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)

function(expect pattern what)
  if(NOT headers MATCHES "${pattern}")
    message(FATAL_ERROR "${PROGRAM}: ${what} (no match for ${pattern})")
  endif()
endfunction()

expect("Magic[ \t]+020b" "not a 64-bit (PE32+) program")
expect("Subsystem[ \t]+00000002[ \t]+\\(Windows GUI\\)" "not a GUI program")
# The resource types, the first level of the resource directory: 3 icon
# images, 14 (0xe) their group, 16 (0x10) the version.
expect("\n[0-9a-f]+   Entry: ID: 0x000003," "no icon resource")
expect("\n[0-9a-f]+   Entry: ID: 0x00000e," "no icon group resource")
expect("\n[0-9a-f]+   Entry: ID: 0x000010," "no version resource")
expect("\n[0-9a-f]+   Entry: ID: 0x000018," "no manifest resource")

# The version details, as UTF-16 strings in the resource.
file(READ ${PROGRAM} bytes HEX)
foreach(text "ProductName" "Tiranel" "OriginalFilename" "ProyectoTiranel.exe"
    "FileVersion" "${VERSION}")
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" utf16 "${ascii}")
  string(FIND "${bytes}" "${utf16}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM}: no \"${text}\" in its version details")
  endif()
endforeach()
# The manifest, stored as its UTF-8 text: run with the user's rights, written
# for Windows 10 and 11, aware of each monitor's scale, common controls 6.
foreach(text
    [[<requestedExecutionLevel level="asInvoker"]]
    [[<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>]]
    [[>PerMonitorV2</dpiAwareness>]]
    [[name="Microsoft.Windows.Common-Controls"]]
    [[version="6.0.0.0"]])
  string(HEX "${text}" ascii)
  string(FIND "${bytes}" "${ascii}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM}: its manifest lacks ${text}")
  endif()
endforeach()
message(STATUS "${PROGRAM}: 64-bit GUI program with icon, version ${VERSION} and manifest")
