#include "mesh/WorkerThreads.h"
#include "tests/support/HangGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

const int threadCount = 4;
// Far more single-position chunks than the runs can take, one yield each,
// in the moment between the throw and its catch.
const std::size_t chunkPositions = 1000000;

struct Outcome {
  bool caught = false;
  std::string message;
  int finishedRuns = 0;
  std::size_t takenChunks = 0;
  bool counterStopped = false;
};

// One run (on the calling thread or on the first helper to start) throws at
// once; the others wait for the throw, then take chunks until refused.
Outcome runWithOneThrow(bool throwOnCaller) {
  const std::thread::id caller = std::this_thread::get_id();
  ChunkCounter chunks(chunkPositions, 1);
  std::atomic<bool> claimed{false}, thrown{false};
  std::atomic<int> finished{0};
  std::atomic<std::size_t> taken{0};
  Outcome outcome;
  try {
    runOnThreads(threadCount, chunks, [&] {
      const bool onCaller = std::this_thread::get_id() == caller;
      if (onCaller == throwOnCaller && !claimed.exchange(true)) {
        thrown = true;
        throw std::runtime_error("worker failed");
      }
      while (!thrown) std::this_thread::yield();
      std::size_t first = 0, last = 0;
      while (chunks.take(first, last)) {
        ++taken;
        std::this_thread::yield();
      }
      ++finished;
    });
  } catch (const std::runtime_error& e) {
    outcome.caught = true;
    outcome.message = e.what();
  }
  outcome.finishedRuns = finished;
  outcome.takenChunks = taken;
  std::size_t first = 0, last = 0;
  outcome.counterStopped = !chunks.take(first, last);
  return outcome;
}

TEST(WorkerThreads, ThrowingRunStopsTheOthersJoinsThemAndRethrowsOnTheCaller) {
  HangGuard guard;
  for (bool throwOnCaller : {false, true}) {
    const Outcome outcome = runWithOneThrow(throwOnCaller);
    const char* where = throwOnCaller ? "calling thread" : "helper thread";
    EXPECT_TRUE(outcome.caught) << where;
    EXPECT_EQ(outcome.message, "worker failed") << where;
    EXPECT_EQ(outcome.finishedRuns, threadCount - 1) << where;
    EXPECT_LT(outcome.takenChunks, chunkPositions) << where;
    EXPECT_TRUE(outcome.counterStopped) << where;
  }
}

TEST(WorkerThreads, RunsWithoutThrowTakeEveryChunkOnce) {
  ChunkCounter chunks(1000, 7);
  std::atomic<int> runs{0};
  std::atomic<std::size_t> positions{0};
  runOnThreads(threadCount, chunks, [&] {
    ++runs;
    std::size_t first = 0, last = 0;
    while (chunks.take(first, last)) positions += last - first;
  });
  EXPECT_EQ(runs, threadCount);
  EXPECT_EQ(positions, 1000u);
  EXPECT_FALSE(chunks.stopped);
}

}  // namespace
