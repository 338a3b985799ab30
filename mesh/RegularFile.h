#ifndef QUILLMARK_MESH_REGULARFILE_H
#define QUILLMARK_MESH_REGULARFILE_H

#include <istream>
#include <memory>
#include <string>

// Opens path for reading when it names a regular file, also through
// symbolic links; null for anything else (missing, directory, FIFO, device,
// socket) and when the open fails. Never waits for a FIFO's writer.
// Prints nothing. When notRegular is given, it tells whether the null came
// from a path that exists but is not a regular file.
std::unique_ptr<std::istream> openRegularFile(const std::string& path, bool* notRegular = nullptr);

#endif
