# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which Qt 6 needs). Used to build Qt for Windows once, and through Qt's own
# qt-cmake toolchain for the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TIRANEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TIRANEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRANEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRANEL_MINGW_TRIPLE}-windres)

# Libraries and headers from the MinGW sysroot; programs (moc, uic, ...) from
# the build host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TIRANEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
