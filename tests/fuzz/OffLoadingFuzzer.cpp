// libFuzzer target: one input is one OFF file loaded through the whole
// loading path. Its first byte answers the two console questions, bit 0 the
// subdivision and bit 1 the curvatures (set: "y", clear: "n"; the seeds use
// '0' to '3'); the bytes after it are the file.
#include "mesh/Model.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir folder;
  const std::uint8_t answers = size > 0 ? data[0] : 0;
  const std::string file = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                    : std::string();
  const std::string path = folder.write("input.off", file);
  const std::string typed = std::string(answers & 1 ? "y" : "n") + (answers & 2 ? " y\n" : " n\n");
  ConsoleCapture console(typed);
  Model model;
  currentModel = &model;
  loadModel(path);
  currentModel = nullptr;
  return 0;
}
