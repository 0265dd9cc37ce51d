# Read by CTest (through a test include file of each test program): lists the
# program's GoogleTest suites and adds one CTest test per suite, named
# "<program>:<suite>", which runs the suite's tests in one process.
function(zub_add_suites program exe workdir timeout)
  if(NOT EXISTS "${exe}")
    add_test("${program}:NOT_BUILT" "${exe}")
    return()
  endif()
  execute_process(COMMAND "${exe}" --gtest_list_tests
    WORKING_DIRECTORY "${workdir}"
    TIMEOUT 30
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    # The listing failed: one test that runs the whole program shows why.
    add_test("${program}:LIST_FAILED" "${exe}")
    set_tests_properties("${program}:LIST_FAILED" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # Suite lines start in the first column and end with "."; a comment
    # ("  # TypeParam = ...") may follow.
    if(line MATCHES "^([^ #][^ ]*\\.)")
      set(suite "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "\\.$" "" name "${suite}")
      add_test("${program}:${name}" "${exe}" "--gtest_filter=${suite}*" "--gtest_brief=1")
      set_tests_properties("${program}:${name}" PROPERTIES WORKING_DIRECTORY "${workdir}" TIMEOUT ${timeout})
    endif()
  endforeach()
endfunction()
