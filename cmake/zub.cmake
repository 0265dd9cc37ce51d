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
function(zub_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zub_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
