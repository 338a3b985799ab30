/*
 * Points std::cout and std::cerr at the out and err string buffers while alive, and puts the saved
 * buffers back on destruction.
 */
#ifndef QUILLMARK_TESTS_GPU_STREAMCAPTURE_H
#define QUILLMARK_TESTS_GPU_STREAMCAPTURE_H

#include <iostream>
#include <sstream>

// Redirects std::cout and std::cerr into strings for its lifetime.
struct StreamCapture {
  std::ostringstream out;
  std::ostringstream err;
  // Declared after out and err, so those streams are constructed before the initialisers take
  // their buffers.
  std::streambuf* savedOut;
  std::streambuf* savedErr;

  StreamCapture() : savedOut(std::cout.rdbuf(out.rdbuf())), savedErr(std::cerr.rdbuf(err.rdbuf())) {}
  ~StreamCapture() {
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
  }
};

#endif
