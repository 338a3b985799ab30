// A replacement of the global operator new and delete over malloc, with
// the failures that FailingNew.h arms.
#include "tests/support/FailingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

std::atomic<long> callsUntilFailure{0};
std::atomic<std::size_t> byteLimit{0};
std::atomic<std::size_t> bytesHeld{0};
std::atomic<long> callCount{0};

// Takes one from the countdown; true for the call that brings it to 0.
bool countdownEnds() {
  long left = callsUntilFailure.load();
  while (left > 0 && !callsUntilFailure.compare_exchange_weak(left, left - 1)) {
  }
  return left == 1;
}

bool overLimit(std::size_t size) {
  const std::size_t limit = byteLimit.load();
  return limit != 0 && bytesHeld.load() + size > limit;
}

// As the standard operator new does when memory runs out: the new-handler
// is called while there is one, then std::bad_alloc is thrown. An armed
// failure stays a failure after the handler.
[[noreturn]] void failAllocation() {
  while (std::new_handler handler = std::get_new_handler()) handler();
  throw std::bad_alloc();
}

__attribute__((constructor)) void readEnvironmentLimit() {
  if (const char* limit = std::getenv("QUILLMARK_NEW_LIMIT")) byteLimit = std::strtoull(limit, nullptr, 10);
}

}  // namespace

void failNthNew(long n) { callsUntilFailure = n; }
void limitNewBytes(std::size_t bytes) { byteLimit = bytes; }
long newCalls() { return callCount.load(); }
std::size_t newBytesHeld() { return bytesHeld.load(); }

void* operator new(std::size_t size) {
  callCount.fetch_add(1, std::memory_order_relaxed);
  if (countdownEnds() || overLimit(size)) failAllocation();
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) failAllocation();
  bytesHeld.fetch_add(malloc_usable_size(block));
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  bytesHeld.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
