#ifndef QUILLMARK_TESTS_SUPPORT_FAILINGNEW_H
#define QUILLMARK_TESTS_SUPPORT_FAILINGNEW_H

#include <cstddef>

// The global operator new of a process that links or preloads the
// quillmark_failing_new library, made to fail on request by throwing
// std::bad_alloc. A preloaded copy takes a byte limit from the environment
// variable QUILLMARK_NEW_LIMIT.

// The n-th allocation from now fails, once; 0 disarms.
void failNthNew(long n);
// While bytes is not 0, an allocation that would bring the bytes held
// through operator new above it fails; 0 lifts the limit.
void limitNewBytes(std::size_t bytes);
// Allocations made through operator new so far, and the bytes they hold.
long newCalls();
std::size_t newBytesHeld();

#endif
