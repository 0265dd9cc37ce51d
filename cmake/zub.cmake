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
#   One GoogleTest program per source folder, each test registered with CTest.
#   The test support linked into every program fixes the environment (time
#   zone, locale, offscreen Qt at 96 DPI, a private settings directory).
#   Every test has a timeout, so a hang (a dialog waiting for a person, a
#   loop that never ends) fails in seconds. The slowest test takes about 5 s
#   with three tests at a time; 60 s leaves room for a loaded 2-core machine
#   and the sanitizer build. ZUB_TEST_TIMEOUT overrides it (e.g. under
#   valgrind). Listing the tests starts the program (Qt included), so the
#   listing gets more than CMake's default 5 s too.
function(zub_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ZUB_TEST_TIMEOUT)
    set(ZUB_TEST_TIMEOUT 60)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # The test code itself is compiled for debugging (-Og: half the compile
  # time of -O2); the libraries it tests keep the build's optimisation.
  target_compile_options(${target} PRIVATE -Og)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zub_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES TIMEOUT ${ZUB_TEST_TIMEOUT})
endfunction()
