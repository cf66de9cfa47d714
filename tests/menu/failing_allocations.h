// A seam for allocation-failure tests: the nothrow operator new, with which the property tree
// allocates its nodes, fails on request. The replacement (failing_allocations.cpp) is the C++
// runtime's replaceable operator, so the code under test is the production code unchanged.
#pragma once

namespace failing_allocations {

// With n >= 0 the next n nothrow allocations succeed and every later one fails, until called
// again; -1 (the start state) lets every allocation through.
void FailNothrowAllocationsAfter(int n);

}  // namespace failing_allocations
