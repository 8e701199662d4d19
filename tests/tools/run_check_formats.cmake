# Runs tivrel-check (under EMULATOR when given) in DATA over the input files
# of every format, one malformed, in the report format FORMAT, and compares
# its output with DATA/outputs/report.FORMAT byte for byte; the exit status
# must be 2 (the malformed file). With TIVREL_UPDATE_GOLDEN set in the
# environment the golden file is rewritten. OUT receives the output.
set(inputs inputs/units-1.2.xlf inputs/units-2.0.xlf inputs/memory.tmx inputs/plurals.po inputs/malformed.xlf)
set(extra)
if(FORMAT STREQUAL "jsonl")
  set(extra --suggest)
endif()
execute_process(
  COMMAND ${EMULATOR} ${TOOL} --jobs 2 --dict ${DATA}/ --special ${DATA}/names.wqsw --format ${FORMAT} ${extra} ${inputs}
  WORKING_DIRECTORY ${DATA}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "exit status ${result}, not 2: ${errors}")
endif()
if(NOT errors MATCHES "^tivrel-check: inputs/malformed.xlf:4:39: mismatched tag\r?\nsegments 25, ")
  message(FATAL_ERROR "unexpected errors: ${errors}")
endif()
set(golden ${DATA}/outputs/report.${FORMAT})
if(DEFINED ENV{TIVREL_UPDATE_GOLDEN})
  file(WRITE ${golden} "${output}")
endif()
file(READ ${golden} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${golden}:\n${output}")
endif()
if(OUT)
  file(WRITE ${OUT} "${output}")
endif()
