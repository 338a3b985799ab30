#include "mesh/RegularFile.h"

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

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

// The stream over fd, which then owns it; null, with fd closed, when none
// can be made.
std::unique_ptr<std::istream> streamOver(int fd) {
  std::unique_ptr<DescriptorStream> stream(new (std::nothrow) DescriptorStream(fd));
  if (!stream || !stream->isOpen()) {
    close(fd);
    return nullptr;
  }
  return stream;
}

}  // namespace

std::unique_ptr<std::istream> openRegularFile(const std::string& path, bool* notRegular) {
  // The path is looked at first, so what is not a regular file is refused
  // unopened. A device or FIFO put in its place before the open is opened
  // (without blocking, never as the controlling terminal) and refused by the
  // check after the open.
  bool unasked = false;
  bool& refusedKind = notRegular ? *notRegular : unasked;
  refusedKind = false;
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return nullptr;
  refusedKind = !isRegular(status);
  if (refusedKind) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &status) != 0 || !isRegular(status) || fcntl(fd, F_SETFL, 0) != 0) {
    refusedKind = !isRegular(status);
    close(fd);
    return nullptr;
  }
  return streamOver(fd);
}
