// The one check of a frame pinned by its hash, and the switch of a reviewed refresh.
//
// A test that pins a frame writes the frame's shot (a BMP beside its build) and hands the frame's
// hash, the pinned value and the shot here. A frame that is not the pinned one fails the test with
// both hashes and the shot. With GORSIN_FRAME_REVIEW=1 in the environment the failure also prints
// one line to standard output,
//   <file>:<line> 0x<pinned> -> 0x<hash>  <shot>
// where <file> is the test's source from the top of the tree and <line> where the pinned value stands in the test's
// source (the check's own line when it is not written there), so that a person looks at the shot and, if it shows what
// it should, changes that value by hand. Nothing rewrites a pin.
#pragma once

#include <cstdint>
#include <string>

namespace frame_pin {

// Whether the review switch is set (GORSIN_FRAME_REVIEW, anything but empty or "0").
bool ReviewAsked();

// Where a check was called: the source as the compiler was given it, and the line. The defaults
// (__builtin_FILE and __builtin_LINE, which GCC and clang both give where the call stands; clang 14
// has no std::source_location) name the caller; a helper that checks for its caller passes its own.
// Fails the test at `file`:`line` unless `shot` was written and `hash` is `pinned`.
void ExpectPinned(uint64_t hash, uint64_t pinned, const std::string& shot, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE());

// The line of the source `file` (a path as the compiler was given it) on which `value` stands as a hexadecimal literal
// (0x and its digits, with or without leading zeros, either case); `otherwise` when it stands on none or the file is
// unread.
int LineOfValue(const std::string& file, uint64_t value, int otherwise);

}  // namespace frame_pin
