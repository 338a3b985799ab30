#ifndef QUILLMARK_TESTS_MESH_CONSOLECAPTURE_H
#define QUILLMARK_TESTS_MESH_CONSOLECAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Swaps std::cin, std::cout and std::cerr for string streams while alive;
// the typed text is what the code under test reads from standard input.
struct ConsoleCapture {
  std::istringstream typed;
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* savedIn;
  std::streambuf* savedOut;
  std::streambuf* savedErr;

  explicit ConsoleCapture(const std::string& input)
      : typed(input),
        savedIn(std::cin.rdbuf(typed.rdbuf())),
        savedOut(std::cout.rdbuf(out.rdbuf())),
        savedErr(std::cerr.rdbuf(err.rdbuf())) {
    std::cin.clear();
  }
  ~ConsoleCapture() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    std::cin.clear();
  }
};

#endif
