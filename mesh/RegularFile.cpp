#include "mesh/RegularFile.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An input stream over a file descriptor, which it closes when destroyed.
class DescriptorStream : public std::istream {
 public:
  explicit DescriptorStream(int fd) : std::istream(nullptr), buffer(fd, std::ios::in) {
    rdbuf(&buffer);
  }
  bool isOpen() const { return buffer.is_open(); }

 private:
  __gnu_cxx::stdio_filebuf<char> buffer;
};

bool isRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

std::unique_ptr<std::istream> openRegularFile(const std::string& path) {
  // The path is looked at first, so no device is ever opened; the open does
  // not block, and what was opened is checked again, in case the path
  // changed in between.
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !isRegular(status)) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &status) != 0 || !isRegular(status) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return nullptr;
  }
  std::unique_ptr<DescriptorStream> stream(new DescriptorStream(fd));
  if (!stream->isOpen()) {
    close(fd);
    return nullptr;
  }
  return stream;
}
