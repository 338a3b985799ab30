/*
 * Redirects std::cin, std::cout and std::cerr to in-memory string streams for one scope, so a test
 * can supply typed input and read back what was printed.
 */
#ifndef QUILLMARK_TESTS_CONSOLECAPTURE_H
#define QUILLMARK_TESTS_CONSOLECAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Feeds std::cin from input and collects std::cout and std::cerr while it
// lives; restores the three streams when destroyed.
struct ConsoleCapture {
  // Declared before the saved pointers, so the string streams exist when the initializers hand
  // their buffers to the standard streams.
  std::istringstream typed;
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* savedIn;
  std::streambuf* savedOut;
  std::streambuf* savedErr;

  explicit ConsoleCapture(const std::string& input = "")
      : typed(input),
        savedIn(std::cin.rdbuf(typed.rdbuf())),
        savedOut(std::cout.rdbuf(out.rdbuf())),
        savedErr(std::cerr.rdbuf(err.rdbuf())) {
    // Clears end-of-file or fail flags left on std::cin by earlier reads, so reading the new input
    // starts clean.
    std::cin.clear();
  }
  ~ConsoleCapture() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    std::cin.clear();
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string output() const { return out.str(); }
  std::string errors() const { return err.str(); }
};

#endif
