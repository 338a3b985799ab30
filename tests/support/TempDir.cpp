/*
 * Implements the temporary-folder and working-directory guards with std::filesystem, naming the
 * folder uniquely through mkdtemp.
 */
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  std::string pattern = (base / "quillmark-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, null-terminated copy of
  // the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // The error check comes first, so mkdtemp is skipped when no temporary folder could be found.
  if (error || !mkdtemp(name.data())) {
    std::fprintf(stderr, "TempDir: cannot make a folder from %s\n", pattern.c_str());
    std::abort();
  }
  root = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
  const fs::path file = fs::path(root) / name;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

WorkingDir::WorkingDir(const std::string& path) : previous(fs::current_path().string()) {
  fs::current_path(path);
}

WorkingDir::~WorkingDir() { fs::current_path(previous); }
