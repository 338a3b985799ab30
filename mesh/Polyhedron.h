#ifndef QUILLMARK_MESH_POLYHEDRON_H
#define QUILLMARK_MESH_POLYHEDRON_H

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Polyhedron_3.h>
#include <CGAL/Polyhedron_items_3.h>
#include <CGAL/HalfedgeDS_vertex_base.h>

#include <cstdint>

typedef CGAL::Simple_cartesian<double> Kernel;
typedef Kernel::Point_3 Point_3;
typedef Kernel::Vector_3 Vector_3;

// A polyhedron vertex with the per-vertex data of the viewer.
// normal: unit normal (area-weighted, then the oriented fitted one);
// d1, d2: principal directions as the jet fit returns them (never exchanged);
// k1 >= k2: principal curvatures with respect to the final normal;
// visited: neighbourhood flag of the curvature pass, 0 outside it;
// index: 0-based position in the vertex list.
template <class Refs, class Traits>
struct CustomVertex
    : public CGAL::HalfedgeDS_vertex_base<Refs, CGAL::Tag_true, typename Traits::Point_3> {
  typedef CGAL::HalfedgeDS_vertex_base<Refs, CGAL::Tag_true, typename Traits::Point_3> Base;
  typedef typename Traits::Point_3 Point;

  Vector_3 normal = CGAL::NULL_VECTOR;
  Vector_3 d2 = CGAL::NULL_VECTOR;
  Vector_3 d1 = CGAL::NULL_VECTOR;
  double k1 = 0.0;
  double k2 = 0.0;
  std::int32_t visited = 0;
  std::int32_t index = 0;

  CustomVertex() {}
  CustomVertex(const Point& p) : Base(p) {}
};

struct CustomVertexItems : public CGAL::Polyhedron_items_3 {
  template <class Refs, class Traits>
  struct Vertex_wrapper {
    typedef CustomVertex<Refs, Traits> Vertex;
  };
};

typedef CGAL::Polyhedron_3<Kernel, CustomVertexItems> Polyhedron;
typedef Polyhedron::Vertex Vertex;
typedef Polyhedron::Vertex_handle Vertex_handle;
typedef Polyhedron::Halfedge_handle Halfedge_handle;
typedef Polyhedron::Facet_handle Facet_handle;

#endif
