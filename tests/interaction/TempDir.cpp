/*
 * Gives a test a fresh directory, made by mkdtemp under the system temporary path and removed with
 * all its contents on destruction, plus a WorkingDir guard that changes the current directory and
 * changes it back when it goes out of scope.
 */
#include "tests/interaction/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quillmark-interaction-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // If mkdtemp fails, root stays empty and the destructor then removes nothing.
  if (mkdtemp(name.data())) root = name.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!root.empty()) fs::remove_all(root, ignored);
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
