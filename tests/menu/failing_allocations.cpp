#include "failing_allocations.h"

#include <cstddef>
#include <new>

namespace {
int gAllocationsLeft = -1;
}  // namespace

namespace failing_allocations {

void FailNothrowAllocationsAfter(int n) { gAllocationsLeft = n < 0 ? -1 : n; }

}  // namespace failing_allocations

// The memory comes from the plain operator new, so the plain operator delete frees it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gAllocationsLeft == 0) return nullptr;
  if (gAllocationsLeft > 0) --gAllocationsLeft;
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
