#ifndef QUILLMARK_MESH_OFFREADER_H
#define QUILLMARK_MESH_OFFREADER_H

#include "mesh/Polyhedron.h"

#include <istream>

// Reads the OFF data of a seekable stream into the empty polyhedron P with
// CGAL's OFF scanner (messages off). True when read; false leaves P empty and
// the stream failed: not OFF, header counts the stream is too short to hold,
// a facet below three vertices or visiting a vertex twice, an index out of
// range, a non-manifold surface, or a coordinate that is not finite.
// Prints nothing.
bool readOff(std::istream& in, Polyhedron& P);

#endif
