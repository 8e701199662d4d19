# Runs tivrel-tokenize on INPUT with ARGS (under EMULATOR when given) and
# compares its output with EXPECTED byte for byte.
execute_process(
  COMMAND ${EMULATOR} ${TOOL} ${ARGS}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tivrel-tokenize failed (${result}): ${errors}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  file(WRITE ${ACTUAL} "${output}")
  message(FATAL_ERROR "output differs from ${EXPECTED}; see ${ACTUAL}")
endif()
