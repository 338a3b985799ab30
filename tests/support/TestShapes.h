#ifndef QUILLMARK_TESTS_SUPPORT_TESTSHAPES_H
#define QUILLMARK_TESTS_SUPPORT_TESTSHAPES_H

#include "mesh/Polyhedron.h"

#include <array>
#include <string>
#include <vector>

typedef std::array<int, 3> Triangle;

// Vertex positions and counterclockwise triangles (seen from outside).
struct TriangleMesh {
  std::vector<Point_3> points;
  std::vector<Triangle> triangles;
};

// Icosahedron split `levels` times 1:4, projected on the sphere of radius r
// around the origin: 10 * 4^levels + 2 vertices. From one level on, its box
// is exactly [-r, r] on every axis.
TriangleMesh icosphere(double r, int levels);
// Torus around the z axis: nu vertices along the tube, nv around it (v = 0 on
// the outer equator), every quad split along one diagonal: valence 6.
TriangleMesh torusGrid(double R, double r, int nu, int nv);
// Open tube around the x axis: radius, length along x (centred), `around`
// vertices per ring and `along` segments.
TriangleMesh tube(double radius, double length, int around, int along);
// Closed axis-aligned box from corner low to corner high: 8 vertices, each
// face as two triangles.
TriangleMesh box(const Point_3& low, const Point_3& high);
// One centre at the origin and n rim vertices on the unit circle, all at
// z = 0, with the triangles (centre, i, i + 1) around it: a flat disc.
TriangleMesh flatFan(int n);
// The mesh turned by degrees about the x axis.
TriangleMesh turnedAboutX(const TriangleMesh& mesh, double degrees);

// OFF text of the mesh, coordinates with 17 significant digits.
std::string offText(const TriangleMesh& mesh);
// OFF text of a "pillow": k vertices on the unit circle at z = 0 and two
// k-gon facets, 0 .. k-1 and the same list reversed.
std::string pillowOffText(int k);

// A star of `corners` points in the plane z = 0 around the origin, radii
// outer and inner alternating from the first corner on the +x axis,
// counterclockwise; equal radii give a regular polygon.
std::vector<Point_3> starOutline(int corners, double outer, double inner);
// An L and a U in the plane z = 0, counterclockwise, each starting at a
// corner from which the fan of its outline leaves it.
std::vector<Point_3> lHexagon();
std::vector<Point_3> uOctagon();
// OFF text of polygon facets, each a list of point numbers, 17 digits.
std::string polygonOffText(const std::vector<Point_3>& points,
                           const std::vector<std::vector<int>>& facets);
// OFF text of one facet over the points in their order, 17 digits.
std::string facetOffText(const std::vector<Point_3>& outline);

#endif
