#include "failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> armed{0};
std::atomic<bool> failed{false};

}  // namespace

namespace termwise::testing {

void failNextAllocationOf(std::size_t bytes) {
  failed = false;
  armed = bytes;
}

bool allocationFailed() { return failed; }

}  // namespace termwise::testing

void* operator new(std::size_t size) {
  std::size_t wanted = size;
  if (size != 0 && armed.compare_exchange_strong(wanted, 0)) {
    failed = true;
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
