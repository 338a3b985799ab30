#ifndef QUILLMARK_MESH_OUTOFMEMORY_H
#define QUILLMARK_MESH_OUTOFMEMORY_H

#include "mesh/Model.h"

#include <new>
#include <string>

// Ends currentModel's load of path for want of memory: clears its mesh and
// prints on standard error "Error: not enough memory to <action> '<path>';
// the model is not drawn."
void abandonForMemory(const char* action, const std::string& path);

// While it lives, an allocation that finds no memory is noted before
// std::bad_alloc is thrown, also where a library catches that exception
// (a stream reading a number) and reports a plain failure instead.
class MemoryWatch {
 public:
  MemoryWatch();
  ~MemoryWatch();
  MemoryWatch(const MemoryWatch&) = delete;
  MemoryWatch& operator=(const MemoryWatch&) = delete;
  // True when an allocation found no memory since construction.
  bool ranOut() const;

 private:
  std::new_handler previous;
};

// Runs step() of currentModel's load of path. True when it returned; false
// when it ran out of memory (std::bad_alloc), after abandonForMemory.
template <typename Step>
bool runWithinMemory(const char* action, const std::string& path, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    abandonForMemory(action, path);
    return false;
  }
}

#endif
