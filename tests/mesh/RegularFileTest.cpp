// openRegularFile when the stream cannot be made: null, descriptor closed.
// Its own binary: it replaces the global operator new.
#include "mesh/RegularFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <new>

namespace {

bool failNextAllocation = false;

int openDescriptors() {
  int count = 0;
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return -1;
  while (readdir(folder)) ++count;
  closedir(folder);
  return count;
}

// Every allocation form goes through allocate and free, so that the
// allocation armed to fail is the stream's and the sanitizers see malloc and
// free in pairs. The deletes are not inlined, so that the compiler does not
// take their free for a mismatch.
void* allocate(std::size_t size) {
  if (failNextAllocation) {
    failNextAllocation = false;
    throw std::bad_alloc();
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* allocateOrNull(std::size_t size) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
__attribute__((noinline)) void operator delete(void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete[](void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

TEST(RegularFile, NoMemoryForTheStreamClosesTheDescriptor) {
  const TempDir dir;
  const std::string path = dir.write("model.off", "OFF\n0 0 0\n");
  const int before = openDescriptors();
  ASSERT_GT(before, 0);
  failNextAllocation = true;
  const std::unique_ptr<std::istream> stream = openRegularFile(path);
  EXPECT_FALSE(failNextAllocation) << "the stream was not allocated";
  EXPECT_EQ(stream, nullptr);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_NE(openRegularFile(path), nullptr);
}

}  // namespace
