# CTest entries for a googletest executable: the short suites a dozen to an entry, so that they
# share one start of the executable (a start of the sanitizer build costs half a second), and one
# entry per test for the suites whose names match per_test_regex, whose tests each take long enough
# to make an entry the run's long pole. The tests whose full names match serial_regex run with no
# other test beside them: what they check is paced by real time, which a loaded machine starves.
# The list is read from the executable after each build.
function(vantir_add_test_suites target per_test_regex serial_regex environment)
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  # A list cannot pass through a custom command's argument whole.
  string(REPLACE ";" "|" environment "${environment}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "CTEST_FILE=${ctest_file}"
      -D "PER_TEST_REGEX=${per_test_regex}"
      -D "SERIAL_REGEX=${serial_regex}"
      -D "TEST_ENVIRONMENT=${environment}"
      -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
      -P "${PROJECT_SOURCE_DIR}/cmake/WriteTestSuites.cmake"
    BYPRODUCTS "${ctest_file}"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${ctest_file}")
endfunction()
