#ifndef QUILLMARK_TESTS_PICTURES_TESTMESHES_H
#define QUILLMARK_TESTS_PICTURES_TESTMESHES_H

#include <string>

// Writes an icosphere of the given radius (model units) centred on the
// origin, the icosahedron split `levels` times, as an OFF file at path.
bool writeIcosphereOff(const std::string& path, double radius, int levels);
// Writes an open tube around the x axis: radius, length along x (centred),
// `around` vertices per ring and `along` segments, as an OFF file at path.
bool writeTubeOff(const std::string& path, double radius, double length, int around, int along);

#endif
