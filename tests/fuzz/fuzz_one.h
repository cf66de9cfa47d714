// The fuzz harnesses' two ends. Each harness (tests/*/fuzz_*.cpp) defines FuzzOne: one input run
// through the code it feeds, and, if it has them, IntactFuzzInputs: its own good inputs. What
// feeds a harness calls libFuzzer's entry point, LLVMFuzzerTestOneInput: libFuzzer itself in a
// fuzz target and the replay tests (for both, fuzz_entry.cpp defines it as a call of FuzzOne), and
// in a target's corpus writer (corpus_writer.cpp) an entry point of its own that records what the
// replay feeds as seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

int FuzzOne(const uint8_t* data, size_t size);
std::vector<std::string> IntactFuzzInputs();

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
