# Signs every program and library of a staged install with sign.sh:
#   cmake -DSTAGE=<staged install> -DSIGN=<sign.sh> -P sign_stage.cmake
file(GLOB_RECURSE binaries "${STAGE}/*.exe" "${STAGE}/*.dll")
list(SORT binaries)
if(binaries)
  execute_process(COMMAND "${SIGN}" ${binaries} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Signing the programs and libraries in ${STAGE} failed")
  endif()
endif()
