#include "mesh/WorkerThreads.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

bool ChunkCounter::take(std::size_t& first, std::size_t& last) {
  first = nextFirst.fetch_add(chunkSize, std::memory_order_relaxed);
  if (first >= count) return false;
  last = std::min(count, first + chunkSize);
  return true;
}

int threadsFor(int setting, std::size_t chunkCount) {
  std::size_t wanted = setting > 0 ? static_cast<std::size_t>(setting)
                                   : std::thread::hardware_concurrency();
  wanted = std::min(wanted, chunkCount);
  return wanted > 1 ? static_cast<int>(wanted) : 1;
}

void runOnThreads(int threadCount, const std::function<void()>& worker) {
  std::vector<std::thread> helpers;
  helpers.reserve(threadCount > 1 ? threadCount - 1 : 0);
  for (int i = 1; i < threadCount; ++i) {
    try {
      helpers.emplace_back(worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  worker();
  for (std::thread& helper : helpers) helper.join();
}
