/*
 * Swaps the buffers of std::cin, std::cout and std::cerr for string streams during one scope, so
 * tests can script console answers and read what was printed; the destructor puts the original
 * buffers back.
 */
#ifndef QUILLMARK_TESTS_INTERACTION_CONSOLECAPTURE_H
#define QUILLMARK_TESTS_INTERACTION_CONSOLECAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Feeds std::cin from input and collects std::cout and std::cerr while it
// lives; restores the three streams when destroyed.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input = "")
      : in(input),
        oldIn(std::cin.rdbuf(in.rdbuf())),
        oldOut(std::cout.rdbuf(out.rdbuf())),
        oldErr(std::cerr.rdbuf(err.rdbuf())) {
    std::cin.clear();
  }
  ~ConsoleCapture() {
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    std::cin.clear();
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string output() const { return out.str(); }
  std::string errors() const { return err.str(); }

 private:
  // Declared before the saved pointers, so these streams exist by the time the initialisers hand
  // their buffers to the console streams.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* oldIn;
  std::streambuf* oldOut;
  std::streambuf* oldErr;
};

#endif
