/*
 * Threads pull fixed-size index ranges from a shared atomic counter until it runs out or is
 * stopped. The caller runs the worker beside its helpers; the first exception from any run stops
 * the counter and is rethrown after every helper is joined.
 */
#include "mesh/WorkerThreads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

bool ChunkCounter::take(std::size_t& first, std::size_t& last) {
  if (stopped.load(std::memory_order_relaxed)) return false;
  first = nextFirst.fetch_add(chunkSize, std::memory_order_relaxed);
  // With count 10 and chunk 4, takes give [0,4), [4,8), [8,10), then first 12 ends it.
  if (first >= count) return false;
  last = std::min(count, first + chunkSize);
  return true;
}

int threadsFor(int setting, std::size_t chunkCount) {
  std::size_t wanted = setting > 0 ? static_cast<std::size_t>(setting)
                                   : std::thread::hardware_concurrency();
  // The thread count is capped by the chunk count; a zero result, as from hardware_concurrency,
  // becomes 1.
  wanted = std::min(wanted, chunkCount);
  return wanted > 1 ? static_cast<int>(wanted) : 1;
}

// Runs worker, keeping the first exception that escapes any run and stopping
// the counter the runs take their chunks from.
struct FirstFailure {
  ChunkCounter& chunks;
  std::mutex mutex;
  std::exception_ptr first;

  explicit FirstFailure(ChunkCounter& counter) : chunks(counter) {}
  void run(const std::function<void()>& worker) {
    try {
      worker();
    } catch (...) {
      chunks.stopped.store(true, std::memory_order_relaxed);
      std::lock_guard<std::mutex> lock(mutex);
      if (!first) first = std::current_exception();
    }
  }
};

void runOnThreads(int threadCount, ChunkCounter& chunks, const std::function<void()>& worker) {
  FirstFailure failure(chunks);
  std::vector<std::thread> helpers;
  helpers.reserve(threadCount > 1 ? threadCount - 1 : 0);
  for (int i = 1; i < threadCount; ++i) {
    try {
      helpers.emplace_back(&FirstFailure::run, &failure, std::cref(worker));
    } catch (const std::system_error&) {
      // A helper that cannot start ends spawning; the running threads take its chunks.
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  failure.run(worker);
  for (std::thread& helper : helpers) helper.join();
  if (failure.first) std::rethrow_exception(failure.first);
}
