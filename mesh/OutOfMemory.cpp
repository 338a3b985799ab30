#include "mesh/OutOfMemory.h"

#include <atomic>
#include <iostream>

// Set by the new-handler; one watch at a time, on the loading thread.
static std::atomic<bool> memoryRanOut{false};

// Notes the failure and steps aside, so that operator new throws.
static void noteMemoryRanOut() {
  memoryRanOut = true;
  std::set_new_handler(nullptr);
}

MemoryWatch::MemoryWatch() : previous(std::set_new_handler(noteMemoryRanOut)) { memoryRanOut = false; }

MemoryWatch::~MemoryWatch() { std::set_new_handler(previous); }

bool MemoryWatch::ranOut() const { return memoryRanOut; }

void abandonForMemory(const char* action, const std::string& path) {
  currentModel->clearMesh();
  std::cerr << "Error: not enough memory to " << action << " '" << path << "'; the model is not drawn."
            << std::endl;
}
