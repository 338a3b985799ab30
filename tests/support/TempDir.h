#ifndef QUILLMARK_TESTS_SUPPORT_TEMPDIR_H
#define QUILLMARK_TESTS_SUPPORT_TEMPDIR_H

#include <string>

// A fresh folder under the system's temporary folder, removed with its
// contents when destroyed. When none can be made the process stops with a
// message, so no test writes its files elsewhere.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return root; }
  // Writes text to the file at the relative name (folders made as needed);
  // gives its absolute path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string root;
};

// Switches the working directory to path while it lives.
class WorkingDir {
 public:
  explicit WorkingDir(const std::string& path);
  ~WorkingDir();
  WorkingDir(const WorkingDir&) = delete;
  WorkingDir& operator=(const WorkingDir&) = delete;

 private:
  std::string previous;
};

#endif
