# Runs tivrel-check (under EMULATOR when given) on the job in DATA with
# --jobs JOBS and compares what it writes, once the process has ended, with
# EXPECTED byte for byte; the summary must follow on standard error.
execute_process(
  COMMAND ${EMULATOR} ${TOOL} --jobs ${JOBS} --dict ${DATA}/ --special ${DATA}/names.wqsw ${DATA}/job.tsv
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
# Words are reported: the exit status is 1.
if(NOT result EQUAL 1)
  message(FATAL_ERROR "tivrel-check failed (${result}): ${errors}")
endif()
file(READ ${DATA}/job.expected expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${DATA}/job.expected:\n${output}")
endif()
if(NOT errors MATCHES "^segments 7, words checked 11, unknown 5, distinct 3, [0-9]+ ms\r?\n$")
  message(FATAL_ERROR "unexpected summary: ${errors}")
endif()
