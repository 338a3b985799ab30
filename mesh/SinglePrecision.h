#ifndef QUILLMARK_MESH_SINGLEPRECISION_H
#define QUILLMARK_MESH_SINGLEPRECISION_H

#include "mesh/Polyhedron.h"

// Normalises v with every step rounded to float: components, squared length
// ((x*x + y*y) + z*z from the floats), length, reciprocal, products. A v too
// long or too short for the float squared length is first scaled by a power
// of two.
// A vector whose normalised form is not finite (zero length) gives the zero
// vector, so no NaN leaves this step.
Vector_3 normalizeSinglePrecision(const Vector_3& v);

#endif
