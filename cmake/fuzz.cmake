# The fuzz build (-DGORSIN_FUZZ=ON with clang): every object of the project is compiled with
# libFuzzer's coverage instrumentation (-fsanitize=fuzzer-no-link, set in the top CMakeLists), so a
# target sees the code of every library it calls, and only each target's own executable links
# libFuzzer (-fsanitize=fuzzer).
#
# gorsin_fuzz_target(NAME SOURCE harness.cpp LIBS lib... [REPLAY replay.cpp...] [SEEDS kind]
#                    [MAX_LEN bytes] [TIMEOUT seconds] [RUNS n])
# adds, in the fuzz build only:
#   NAME                the libFuzzer target built from SOURCE, whose FuzzOne libFuzzer's entry point
#                       calls (tests/fuzz/fuzz_entry.cpp);
#   NAME_corpus         its seed corpus writer (tests/fuzz/corpus_writer.cpp): SOURCE (the harness's
#                       FuzzOne and its intact inputs, tests/fuzz/fuzz_one.h), the REPLAY sources
#                       (the damaged inputs the replay test feeds the entry point are what the
#                       writer's own entry point records) and the demo's battle files of the SEEDS
#                       kind (tests/fuzz/demo_seeds.h);
#   <build>/fuzz-corpus/NAME/seeds/   the corpus, written at build time (target fuzz_corpora);
#   <build>/fuzz-corpus/NAME/options  the libFuzzer options scripts/fuzz.sh runs it with;
#   a line NAME in <build>/fuzz-targets, the list of the targets scripts/fuzz.sh builds and runs
#   (written afresh by every configure, so a target renamed or removed leaves no name behind);
#   the test <folder's prefix>NAME_short (cmake/test_names.cmake), labelled fuzz: a run of a fixed
#   count of inputs on a fixed seed over the corpus, the same every time (scripts/fuzz.sh runs
#   these first and stops when one fails).
set(GORSIN_FUZZ_CORPUS_DIR ${CMAKE_BINARY_DIR}/fuzz-corpus)
set(GORSIN_FUZZ_TARGET_LIST ${CMAKE_BINARY_DIR}/fuzz-targets)
if(GORSIN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  file(WRITE ${GORSIN_FUZZ_TARGET_LIST} "")
else()
  file(REMOVE ${GORSIN_FUZZ_TARGET_LIST})
endif()

function(gorsin_fuzz_target name)
  if(NOT GORSIN_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "SOURCE;SEEDS;MAX_LEN;TIMEOUT;RUNS" "LIBS;REPLAY")
  if(NOT fuzz_MAX_LEN)
    set(fuzz_MAX_LEN 4096)
  endif()
  if(NOT fuzz_TIMEOUT)
    set(fuzz_TIMEOUT 20)
  endif()
  if(NOT fuzz_RUNS)
    set(fuzz_RUNS 2000)
  endif()
  get_filename_component(source ${fuzz_SOURCE} ABSOLUTE)
  file(APPEND ${GORSIN_FUZZ_TARGET_LIST} "${name}\n")

  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE fuzz_entry ${fuzz_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE GORSIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

  if(NOT TARGET fuzz_corpus_writer)
    add_library(fuzz_corpus_writer STATIC ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus_writer.cpp
      ${PROJECT_SOURCE_DIR}/tests/fuzz/demo_seeds.cpp)
    target_include_directories(fuzz_corpus_writer PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(fuzz_corpus_writer PRIVATE
      GORSIN_DEMO_WORLD="${PROJECT_SOURCE_DIR}/tools/battle_data/demo/demo_world.txt")
    target_link_libraries(fuzz_corpus_writer PUBLIC tool_battle_world scratch_folder GTest::gtest)
  endif()
  add_executable(${name}_corpus ${source} ${fuzz_REPLAY})
  target_include_directories(${name}_corpus PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name}_corpus PRIVATE GORSIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_corpus PRIVATE fuzz_corpus_writer ${fuzz_LIBS})

  set(folder ${GORSIN_FUZZ_CORPUS_DIR}/${name})
  file(WRITE ${folder}/options "-max_len=${fuzz_MAX_LEN} -timeout=${fuzz_TIMEOUT}\n")
  add_custom_command(OUTPUT ${folder}/seeds.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder}/seeds
    COMMAND ${CMAKE_COMMAND} -E env GORSIN_BACKEND=headless ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${name}_corpus> ${folder}/seeds "${fuzz_SEEDS}"
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/seeds.stamp
    DEPENDS ${name}_corpus
    COMMENT "Seed corpus of ${name}"
    VERBATIM)
  add_custom_target(${name}_seeds DEPENDS ${folder}/seeds.stamp)
  if(NOT TARGET fuzz_corpora)
    add_custom_target(fuzz_corpora)
  endif()
  add_dependencies(fuzz_corpora ${name}_seeds)

  # A short run on a fixed seed; what it finds goes to a scratch folder, the corpus stays as made.
  # Labelled: it needs the corpus (target fuzz_corpora), which scripts/fuzz.sh builds before it
  # runs these (ctest -L fuzz); the other tests of the build folder run without it (ctest -LE fuzz).
  gorsin_add_test(${name}_short COMMAND ${CMAKE_COMMAND} -E env GORSIN_BACKEND=headless
    sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && exec \"$0\" -seed=1 -runs=${fuzz_RUNS} -max_len=${fuzz_MAX_LEN} \"$1\" \"$2\""
    $<TARGET_FILE:${name}> ${CMAKE_CURRENT_BINARY_DIR}/${name}_short ${folder}/seeds
    PROPERTIES LABELS fuzz)
endfunction()
