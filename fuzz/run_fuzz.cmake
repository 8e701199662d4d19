# A short, repeatable fuzzing run as a test: FUZZER from the SEEDS (EXTRA:
# more options, a dictionary), with a fresh working corpus in WORK
# (libFuzzer adds what it finds to its first corpus folder, which must not
# be the seeds'). Fails on anything the target reports: a broken
# invariant, a sanitizer's finding, a crash.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=1024 -max_total_time=120 ${EXTRA} ${WORK} ${SEEDS}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzz target failed (${result}):\n${errors}")
endif()
string(REGEX MATCH "Done [0-9]+ runs[^\n]*" done "${errors}")
message(STATUS "${done}")
