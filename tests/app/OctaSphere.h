#ifndef QUILLMARK_TESTS_OCTASPHERE_H
#define QUILLMARK_TESTS_OCTASPHERE_H

#include <string>

// OFF text of the unit sphere made from an octahedron whose faces are cut
// into n x n triangles, outward oriented: 4n^2 + 2 vertices, 8n^2 facets.
// Its box is exactly [-1, 1] on every axis.
std::string octaSphereOff(int n);
// Writes it to path; false when the file cannot be written.
bool writeOctaSphere(const std::string& path, int n);

#endif
