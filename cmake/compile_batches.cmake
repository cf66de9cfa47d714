# How the build keeps its compiling down (bench/README.md gives the figures):
#
# - Unity batches. Every target of more than one C++ source outside tests/ compiles its sources in
#   batches of up to GORSIN_UNITY_BATCH, each batch one translation unit, so the headers a batch
#   shares are parsed once. The test programs compile their sources one by one: several of them
#   define file-local helpers of the same name in two sources of one program. Sources with compile
#   options of their own (the vector paths built with -mavx2, the blends built at -O2) stay apart,
#   as CMake keeps them; a source whose file-local names would meet another's is marked
#   SKIP_UNITY_BUILD_INCLUSION where its target is listed.
# - One precompiled header for the tests. The GoogleTest and standard headers the test sources
#   include are compiled once, by the executable gorsin_test_headers, and every test program
#   linking GoogleTest reads that header in place of parsing them (GCC only: clang refuses a
#   precompiled header made with other definitions, and the fuzz build, the one clang build,
#   compiles no test program). GCC checks the header against each program's flags and falls back
#   to the headers themselves where they differ, with a warning (-Winvalid-pch, which CMake sets).
#
# GORSIN_UNITY=OFF builds every source on its own (a check that each source includes what it uses).
option(GORSIN_UNITY "Compile the sources of a target in unity batches" ON)
set(GORSIN_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

# Called once, at the end of the top folder, when every target is known.
function(gorsin_compile_batches)
  gorsin_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(pch OFF)
  if(GORSIN_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(pch ON)
    # Two headers: one for the sources whose literals stay UTF-8, one for those compiled into GB2312
    # bytes (GCC takes a precompiled header only with the execution character set it was made with).
    set(main ${CMAKE_BINARY_DIR}/gorsin_test_headers.cpp)
    file(GENERATE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
    foreach(headers gorsin_test_headers gorsin_test_headers_gb2312)
      add_executable(${headers} ${main})
      target_link_libraries(${headers} PRIVATE GTest::gtest)
      target_precompile_headers(${headers} PRIVATE
        <gtest/gtest.h> <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
        <functional> <memory> <sstream> <string> <vector>)
    endforeach()
    gorsin_gb2312(gorsin_test_headers_gb2312)
  endif()
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    list(LENGTH sources count)
    get_target_property(folder ${t} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
    if(GORSIN_UNITY AND count GREATER 1 AND NOT folder MATCHES "^tests(/|$)")
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${GORSIN_UNITY_BATCH})
    endif()
    get_target_property(links ${t} LINK_LIBRARIES)
    if(pch AND type STREQUAL "EXECUTABLE" AND links MATCHES "GTest::" AND NOT t MATCHES "^gorsin_test_headers")
      get_target_property(options ${t} COMPILE_OPTIONS)
      if(options MATCHES "-fexec-charset=GB2312")
        set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM gorsin_test_headers_gb2312)
      else()
        set_target_properties(${t} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM gorsin_test_headers)
      endif()
    endif()
  endforeach()
endfunction()
