// libFuzzer target: one input is one OFF file, loaded with the answers
// "y n" (subdivide, no curvatures) through the whole loading road.
#include "mesh/Model.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

static std::string inputPath() {
  static const std::string path = "/tmp/quillmark_fuzz_" + std::to_string(getpid()) + ".off";
  return path;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(inputPath().c_str(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::istringstream typed("y n\n");
  std::ostringstream discarded;
  std::streambuf* savedIn = std::cin.rdbuf(typed.rdbuf());
  std::streambuf* savedOut = std::cout.rdbuf(discarded.rdbuf());
  std::streambuf* savedErr = std::cerr.rdbuf(discarded.rdbuf());
  Model model;
  currentModel = &model;
  loadModel(inputPath());
  currentModel = nullptr;
  std::cin.rdbuf(savedIn);
  std::cout.rdbuf(savedOut);
  std::cerr.rdbuf(savedErr);
  std::cin.clear();
  std::remove(inputPath().c_str());
  return 0;
}
