// libFuzzer target: one input is one OFF file, loaded with the answers
// "y n" (subdivide, no curvatures) through the whole loading path.
#include "mesh/Model.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir folder;
  const std::string path = folder.write(
      "input.off", std::string(reinterpret_cast<const char*>(data), size));
  ConsoleCapture console("y n\n");
  Model model;
  currentModel = &model;
  loadModel(path);
  currentModel = nullptr;
  return 0;
}
