// Makes one allocation fail, as it would when memory runs out. A test
// program that links failing_allocation.cpp has its operator new and
// delete replaced: they are malloc and free, except that, once armed, the
// next operator new of exactly the size given throws std::bad_alloc.
#pragma once

#include <cstddef>

namespace termwise::testing {

void failNextAllocationOf(std::size_t bytes);

// Whether the armed allocation has been tried (and failed) since arming.
bool allocationFailed();

}  // namespace termwise::testing
