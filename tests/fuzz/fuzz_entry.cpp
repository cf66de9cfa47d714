// libFuzzer's entry point for a fuzz target and its replay test: the harness's FuzzOne.
#include "tests/fuzz/fuzz_one.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzOne(data, size); }
