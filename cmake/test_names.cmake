# How the tests are registered: every test's name begins with its folder's path below tests/, its
# separators dots (tests/engine/shell: engine.shell., tests/game: game.), so `ctest -R '^game\.'`
# runs every test of the game and its sub-folders, and a test is found from its name.
#
#   gorsin_test_prefix(VAR)                          VAR = the current folder's prefix
#   gorsin_discover_tests(TARGET [TEST_PREFIX p] [other options of gtest_discover_tests])
#       the GoogleTest program's tests, named <prefix>[p]<Suite>.<Test>; p parts programs of one
#       folder that run the same tests on different inputs
#   gorsin_add_test(NAME COMMAND ... [PROPERTIES ...])
#       a test of a command, named <prefix>NAME, with the properties given
#
# Listing a test program's tests at build time (DISCOVERY_MODE POST_BUILD, where the listing runs
# beside the rest of the build) can take longer than GoogleTest's default of 5 seconds on a loaded
# machine, which fails the build: every listing gets two minutes.

function(gorsin_test_prefix out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^\\.\\.")
    message(FATAL_ERROR "tests are registered below tests/ only (${CMAKE_CURRENT_SOURCE_DIR})")
  endif()
  string(REPLACE "/" "." prefix "${folder}")
  set(${out} "${prefix}." PARENT_SCOPE)
endfunction()

function(gorsin_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 discover "" "TEST_PREFIX" "")
  gorsin_test_prefix(prefix)
  gtest_discover_tests(${target} TEST_PREFIX "${prefix}${discover_TEST_PREFIX}" DISCOVERY_MODE POST_BUILD
                       DISCOVERY_TIMEOUT 120 ${discover_UNPARSED_ARGUMENTS})
endfunction()

function(gorsin_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "" "" "PROPERTIES")
  gorsin_test_prefix(prefix)
  add_test(NAME ${prefix}${name} ${test_UNPARSED_ARGUMENTS})
  if(test_PROPERTIES)
    set_tests_properties(${prefix}${name} PROPERTIES ${test_PROPERTIES})
  endif()
endfunction()
