# Builds the Debian package from the build tree into OUT, emptied first so
# a build or a test finds only this build's package (the `deb` target, the
# package tests).
#   cmake -DCPACK=... -DCONFIG=<build>/CPackConfig.cmake -DOUT=<dir> -P build_deb.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${OUT}"
  COMMAND_ERROR_IS_FATAL ANY)
