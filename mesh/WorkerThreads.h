#ifndef QUILLMARK_MESH_WORKERTHREADS_H
#define QUILLMARK_MESH_WORKERTHREADS_H

#include <atomic>
#include <cstddef>
#include <functional>

// Hands out the positions 0..count-1 in chunks [first, last) of at most
// chunkSize, in increasing order, to whichever thread asks first.
struct ChunkCounter {
  std::size_t count;
  std::size_t chunkSize;
  std::atomic<std::size_t> nextFirst{0};
  std::atomic<bool> stopped{false};

  ChunkCounter(std::size_t positions, std::size_t size) : count(positions), chunkSize(size) {}
  std::size_t chunkCount() const { return (count + chunkSize - 1) / chunkSize; }
  // False once every chunk has been handed out or the counter was stopped.
  bool take(std::size_t& first, std::size_t& last);
};

// The threads to run for a setting (0: every hardware thread) and a number
// of chunks: at least 1, at most one per chunk.
int threadsFor(int setting, std::size_t chunkCount);

// Runs worker once on each of threadCount threads, the calling thread
// included, and returns when every run has returned. When the system refuses
// to start a thread or there is no memory for one, the threads already
// started share the work. When a run throws, chunks is stopped so that the
// other runs end at their next take, every thread is joined, and the first
// exception thrown is rethrown here.
void runOnThreads(int threadCount, ChunkCounter& chunks, const std::function<void()>& worker);

#endif
