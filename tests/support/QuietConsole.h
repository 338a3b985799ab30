#ifndef QUILLMARK_TESTS_SUPPORT_QUIETCONSOLE_H
#define QUILLMARK_TESTS_SUPPORT_QUIETCONSOLE_H

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

// Collects what is written into a fixed block, never allocating.
class FixedTextBuffer : public std::streambuf {
 public:
  FixedTextBuffer() { setp(block, block + sizeof block); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  char block[1 << 16];
};

// Like ConsoleCapture, but the output streams never allocate, so an
// allocation failure armed while it lives falls in the code under test.
struct QuietConsole {
  std::istringstream typed;
  FixedTextBuffer out;
  FixedTextBuffer err;
  std::streambuf* savedIn;
  std::streambuf* savedOut;
  std::streambuf* savedErr;

  explicit QuietConsole(const std::string& input)
      : typed(input),
        savedIn(std::cin.rdbuf(typed.rdbuf())),
        savedOut(std::cout.rdbuf(&out)),
        savedErr(std::cerr.rdbuf(&err)) {}
  ~QuietConsole() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cerr.rdbuf(savedErr);
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
  }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
};

#endif
