// Model::computeCurvatures: the jet fit of every vertex, on every thread.
#include "mesh/ConsoleLog.h"
#include "mesh/Curvature.h"
#include "mesh/Model.h"
#include "mesh/SinglePrecision.h"
#include "mesh/WorkerThreads.h"

#include <cstddef>
#include <iostream>
#include <vector>

// Gathers, fits, orients and renews v; writes no other vertex's record.
static void fitVertex(Vertex_handle v, NeighbourhoodStorage& storage, VertexMessages& messages) {
  gatherNeighbourhood(v, storage);
  MongeForm form;
  const bool fitted = fitJet(storage.pointList, form, messages);
  if (fitted) {
    v->d2 = form.minimal_principal_direction();
    v->d1 = form.maximal_principal_direction();
    v->k1 = form.coefficients()[0];
    v->k2 = form.coefficients()[1];
  }
  orientFit(v->normal, form, v->k1, v->k2, messages);
  if (fitted) v->normal = normalizeSinglePrecision(form.normal_direction());
  clearNeighbourhood(v, storage);
}

// True when every vertex's index is its position in the list, so that
// thread-private marks can be kept by index.
static bool indicesFollowListOrder(const std::vector<Vertex_handle>& vertices) {
  for (std::size_t i = 0; i < vertices.size(); ++i)
    if (vertices[i]->index < 0 || static_cast<std::size_t>(vertices[i]->index) != i) return false;
  return true;
}

// Vertices are fitted in chunks on every thread, each with its own storage and
// marks; without usable indices, on one thread with the visited flags as marks.
// What gathering or a fit throws (std::bad_alloc) stops every thread and
// leaves the step.
void Model::computeCurvatures() {
  printBanner(std::cout, "--- Calculate normals, curvatures and directions");
  std::vector<Vertex_handle> vertices;
  vertices.reserve(polyhedron->size_of_vertices());
  for (Polyhedron::Vertex_iterator v = polyhedron->vertices_begin();
       v != polyhedron->vertices_end(); ++v)
    vertices.push_back(v);
  std::vector<VertexMessages> messages(vertices.size());
  const bool indexed = indicesFollowListOrder(vertices);
  ChunkCounter chunks(vertices.size(), curvatureVerticesPerChunk);
  const int threads = indexed ? threadsFor(curvatureThreadCount, chunks.chunkCount()) : 1;
  runOnThreads(threads, chunks, [&] {
    NeighbourhoodStorage storage;
    if (indexed) storage.marks.assign(vertices.size(), 0);
    std::size_t first = 0, last = 0;
    while (chunks.take(first, last))
      for (std::size_t i = first; i < last; ++i) fitVertex(vertices[i], storage, messages[i]);
  });
  for (const VertexMessages& vertexMessages : messages) printVertexMessages(vertexMessages);
  printDone(std::cout);
}
