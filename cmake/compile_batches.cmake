# How the build keeps its compiling down (bench/README.md gives the figures):
#
# - Unity batches. Every target of more than one C++ source outside tests/ compiles its sources in
#   batches of up to GORSIN_UNITY_BATCH, each batch one translation unit, so the headers a batch
#   shares are parsed once. The test programs compile their sources one by one: several of them
#   define file-local helpers of the same name in two sources of one program. Sources with compile
#   options of their own (the vector paths built with -mavx2, the blends built at -O2) stay apart,
#   as CMake keeps them; a source whose file-local names would meet another's is marked
#   SKIP_UNITY_BUILD_INCLUSION where its target is listed.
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
    if(GORSIN_UNITY AND count GREATER 1 AND NOT folder MATCHES "^tests(/|$)")
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${GORSIN_UNITY_BATCH})
    endif()
  endforeach()
endfunction()
