#ifndef QUILLMARK_TESTS_VIEWERFIXTURE_H
#define QUILLMARK_TESTS_VIEWERFIXTURE_H

#include <iostream>
#include <sstream>
#include <string>

// Swaps std::cin, std::cout and std::cerr for string streams while it lives.
struct ConsoleCapture {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* savedIn;
  std::streambuf* savedOut;
  std::streambuf* savedErr;

  explicit ConsoleCapture(const std::string& input = "");
  ~ConsoleCapture();
};

// The GL context and the four programs, built once per process (console
// output swallowed). False when either could not be made.
bool ensureViewerPrograms();

// currentModel := a new Model (the old one released) loaded from an
// octasphere of n, answered "n n" (no subdivision, no curvature).
// False when the file could not be written or read.
bool loadOctaSphereModel(int n);

#endif
