#ifndef QUILLMARK_TESTS_PICTURES_PICTUREFRAME_H
#define QUILLMARK_TESTS_PICTURES_PICTUREFRAME_H

#include "app/MenuEntries.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

// The test executable defines glutSwapBuffers: display() ends its frame
// there, and the stand-in keeps the window's back buffer as display() left it
// for the swap. Pictures are RGB bytes of windowWidth x windowHeight, bottom
// row first.

// Runs display() once (console output swallowed); the picture it handed to
// the swap. Fails the test unless display() swapped exactly once.
std::vector<unsigned char> displayFrame();
// The render target's colour image as the last frame left it.
std::vector<unsigned char> renderTargetImage();

// menuSelect(id), console output swallowed.
void pick(int id);
// initScene() for currentModel, console output swallowed.
void setUpScene();

// The id of the entry labelled label in a menu table; fails the test and
// gives -1 when none is.
template <typename Entry, std::size_t count>
int idOf(const Entry (&table)[count], const char* label) {
  for (const Entry& entry : table)
    if (std::string(entry.label) == label) return entry.id;
  ADD_FAILURE() << "no menu entry " << label;
  return -1;
}

// A menu entry in test names and messages.
inline void PrintTo(const ValueEntry& entry, std::ostream* out) {
  *out << "\"" << entry.label << "\" (id " << entry.id << ")";
}

#endif
