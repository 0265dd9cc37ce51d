# zub_library(<target> SOURCES ... [DEPS ...])
#   A static library of one source folder; its folder's parent is the
#   include root, so headers are included as "platform/tools/string.h".
function(zub_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# zub_test(<target> SOURCES ... [DEPS ...])
#   One GoogleTest program per source folder. Each of its test suites is one
#   CTest test, "<target>:<suite>", that runs the suite's tests in one
#   process; the suites are listed when CTest starts (cmake/zub_add_suites.cmake).
#   The test support linked into every program fixes the environment (time
#   zone, locale, offscreen Qt at 96 DPI, a private settings directory).
#   Every suite has a timeout, so a hang (a dialog waiting for a person, a
#   loop that never ends) fails in seconds: the slowest suite takes about 7 s
#   with eight at a time; 60 s leaves room for a loaded 2-core machine and
#   the sanitizer build. ZUB_TEST_TIMEOUT overrides it (e.g. under valgrind).
function(zub_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ZUB_TEST_TIMEOUT)
    set(ZUB_TEST_TIMEOUT 60)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # The test code itself is compiled without optimisation (the longest part
  # of a test file's compile is the code of its test macros); the libraries
  # it tests keep the build's. In the fuzz build the test code needs no fuzzer
  # coverage either: under the sanitizers -O1 with coverage takes four times
  # as long to compile.
  target_compile_options(${target} PRIVATE -O0)
  if(ZUB_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zub_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${suites} CONTENT
    "include(\"${PROJECT_SOURCE_DIR}/cmake/zub_add_suites.cmake\")\nzub_add_suites(${target} \"$<TARGET_FILE:${target}>\" \"${CMAKE_BINARY_DIR}/bin\" ${ZUB_TEST_TIMEOUT})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites})
endfunction()
