# How the build keeps its compiling down (bench/README.md gives the figures):
#
# - Unity batches. Every target of more than one C++ source, the test programs too, compiles its
#   sources in batches of up to GORSIN_UNITY_BATCH, each batch one translation unit, so the headers
#   a batch shares (GoogleTest's above all) are parsed and instantiated once. So file-local names
#   (an anonymous namespace's helpers and constants) must differ between the sources of one
#   target; what several sources share lives in the target's support header. Sources with compile
#   options of their own (the vector paths built with -mavx2, the blends built at -O2) stay apart,
#   as CMake keeps them; a source whose file-local names would meet another's is marked
#   SKIP_UNITY_BUILD_INCLUSION where its target is listed.
# - The test programs and their fixtures (every target under tests/) are optimised at -O1 in the
#   default build (RelWithDebInfo, -O2 elsewhere): they test the libraries' -O2 code, and -O1
#   compiles a test source in three quarters of the time.
#
# GORSIN_UNITY=OFF builds every source on its own (a check that each source includes what it uses).
option(GORSIN_UNITY "Compile the sources of a target in unity batches" ON)
set(GORSIN_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

# Called once, at the end of the top folder, when every target is known.
function(gorsin_compile_batches)
  gorsin_targets_below(${CMAKE_SOURCE_DIR} targets)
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
    if(folder MATCHES "^tests(/|$)")
      target_compile_options(${t} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
    endif()
    if(GORSIN_UNITY AND count GREATER 1)
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${GORSIN_UNITY_BATCH})
      # GCC warns of a class whose base is in an anonymous namespace (a test fixture's) when it is
      # defined outside the main file, for a header that several files would include; a batch
      # includes each of its sources once.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
