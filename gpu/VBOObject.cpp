/*
 * Turns the current model's polyhedron into flat per-vertex float arrays and a triangle index
 * array, uploads them into OpenGL buffers and binds them to a program's attribute locations
 * through a vertex array object. The expected order is genBuffers, then convertToVBOObject or
 * createScreenQuad to fill the arrays, then uploadBuffers, then setupVertexArray with a program
 * whose locations are filled; disableAttribArrays undoes the enabling per program. modelVBO and
 * screenQuad are the two shared objects these functions fill. Arrays are owned by the object and
 * freed by releaseArrays before each refill and in the destructor.
 */
#include "gpu/VBOObject.h"

#include "mesh/ConsoleLog.h"
#include "mesh/FacetTriangulation.h"
#include "mesh/Model.h"
#include "mesh/OutOfMemory.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

// Both stay null until created elsewhere; convertToVBOObject and createScreenQuad return at once
// while their object is null.
VBOObject* modelVBO = nullptr;
VBOObject* screenQuad = nullptr;

// Every buffer name 0 and every array null, so the destructor can run on an object that never
// touched OpenGL; both matrices start as identity.
VBOObject::VBOObject()
    : vao(0), vertexBuffer(0), normalBuffer(0), colorBuffer(0), texCoordBuffer(0),
      indexBuffer(0), minCurvBuffer(0), maxCurvBuffer(0), minDirBuffer(0), maxDirBuffer(0),
      nbVertices(0), nbNormals(0), nbFaces(0), vertices(nullptr), normals(nullptr),
      colors(nullptr), minCurv(nullptr), maxCurv(nullptr), minDir(nullptr), maxDir(nullptr),
      texCoords(nullptr), indices(nullptr), modelMatrix(1.0f), savedModelMatrix(1.0f),
      frameBuffer(0), depthRenderBuffer(0), colorTexture(0) {}

// Frees the ten arrays and leaves every pointer null.
static void releaseArrays(VBOObject* object) {
  // The indices array is freed too, so the object's pointers are all released here; delete[] on a
  // null pointer does nothing.
  delete[] object->vertices;
  delete[] object->normals;
  delete[] object->colors;
  delete[] object->minCurv;
  delete[] object->maxCurv;
  delete[] object->minDir;
  delete[] object->maxDir;
  delete[] object->texCoords;
  delete[] object->indices;
  object->vertices = object->normals = object->colors = nullptr;
  object->minCurv = object->maxCurv = object->minDir = object->maxDir = nullptr;
  object->texCoords = nullptr;
  object->indices = nullptr;
}

// Names of 0 were never made: no GL call, so an unused object needs no context.
static void deleteBuffer(GLuint name) {
  if (name != 0) glDeleteBuffers(1, &name);
}

VBOObject::~VBOObject() {
  // Client arrays go first; the GL names are then released only where they were generated.
  releaseArrays(this);
  const GLuint buffers[] = {vertexBuffer, normalBuffer, colorBuffer, texCoordBuffer,
                            indexBuffer,  minCurvBuffer, maxCurvBuffer, minDirBuffer,
                            maxDirBuffer};
  for (GLuint name : buffers) deleteBuffer(name);
  if (vao != 0) glDeleteVertexArrays(1, &vao);
  if (frameBuffer != 0) glDeleteFramebuffers(1, &frameBuffer);
  if (depthRenderBuffer != 0) glDeleteRenderbuffers(1, &depthRenderBuffer);
  if (colorTexture != 0) glDeleteTextures(1, &colorTexture);
}

// Makes all nine buffer names, texCoordBuffer included, even though uploadBuffers fills that one
// only for an object with texture coordinates.
void genBuffers(VBOObject* object) {
  glGenBuffers(1, &object->vertexBuffer);
  glGenBuffers(1, &object->normalBuffer);
  glGenBuffers(1, &object->colorBuffer);
  glGenBuffers(1, &object->texCoordBuffer);
  glGenBuffers(1, &object->indexBuffer);
  glGenBuffers(1, &object->minCurvBuffer);
  glGenBuffers(1, &object->maxCurvBuffer);
  glGenBuffers(1, &object->minDirBuffer);
  glGenBuffers(1, &object->maxDirBuffer);
}

// Writes v as three consecutive floats at slot entry, e.g. entry 2 fills array[6], array[7] and
// array[8].
static void storeVector(float* array, size_t entry, const Vector_3& v) {
  array[3 * entry] = static_cast<float>(v.x());
  array[3 * entry + 1] = static_cast<float>(v.y());
  array[3 * entry + 2] = static_cast<float>(v.z());
}

// Triangles of every facet in facet-list order, k - 2 for k vertices, each
// inside its facet's outline.
static std::vector<GLuint> facetTriangles(const Polyhedron& polyhedron) {
  std::vector<GLuint> triangles;
  // Three indices per facet is exact for an all-triangle mesh; larger facets add 3 more per extra
  // vertex and grow the vector.
  triangles.reserve(3 * polyhedron.size_of_facets());
  for (Polyhedron::Facet_const_iterator f = polyhedron.facets_begin();
       f != polyhedron.facets_end(); ++f)
    appendFacetTriangles(f, triangles);
  return triangles;
}

static void fillVertexArrays(VBOObject* object, const Polyhedron& polyhedron) {
  const size_t count = object->nbVertices;
  object->vertices = new float[3 * count];
  // Sized by nbNormals, which fillModelObject sets equal to nbVertices, since one normal is stored
  // per vertex.
  object->normals = new float[3 * object->nbNormals];
  // Colours are zero-initialised, so every vertex gets colour (0, 0, 0, 0); the other arrays are
  // all written by the loop.
  object->colors = new float[4 * count]();
  object->minCurv = new float[count];
  object->maxCurv = new float[count];
  object->minDir = new float[3 * count];
  object->maxDir = new float[3 * count];
  size_t i = 0;
  // i follows the vertex-list order, the same order the triangle indices refer to.
  for (Polyhedron::Vertex_const_iterator v = polyhedron.vertices_begin();
       v != polyhedron.vertices_end(); ++v, ++i) {
    storeVector(object->vertices, i, v->point() - CGAL::ORIGIN);
    storeVector(object->normals, i, v->normal);
    object->minCurv[i] = static_cast<float>(v->k1);
    object->maxCurv[i] = static_cast<float>(v->k2);
    // The minimum direction is taken from d2 and the maximum from d1, while the curvatures take k1
    // and k2 in order.
    storeVector(object->minDir, i, v->d2);
    storeVector(object->maxDir, i, v->d1);
  }
  // The model has no texture coordinates, so uploadBuffers and setupVertexArray skip that
  // attribute.
  object->texCoords = nullptr;
}

// Fills modelVBO's counts and arrays from the current model.
static void fillModelObject() {
  const std::string title = "--- Convert -" + currentModel->getFileName() + "- to VBOObject";
  printBanner(std::cout, title.c_str());
  const Polyhedron& polyhedron = *currentModel->polyhedron;
  // Triangles are built before the old arrays are released, so the object still holds its previous
  // data until the new counts are set.
  const std::vector<GLuint> triangles = facetTriangles(polyhedron);
  releaseArrays(modelVBO);
  modelVBO->nbVertices = static_cast<GLuint>(polyhedron.size_of_vertices());
  modelVBO->nbNormals = modelVBO->nbVertices;
  // Counts triangles, not facets: a quad facet contributes 2.
  modelVBO->nbFaces = static_cast<GLuint>(triangles.size() / 3);
  std::cout << "Number of vertices: " << modelVBO->nbVertices << "\n"
            << "Number of vertex normals: " << modelVBO->nbNormals << "\n"
            << "Number of triangular faces: " << modelVBO->nbFaces << std::endl;
  modelVBO->indices = new GLuint[triangles.size()];
  std::copy(triangles.begin(), triangles.end(), modelVBO->indices);
  fillVertexArrays(modelVBO, polyhedron);
  printDone(std::cout);
}

void convertToVBOObject() {
  if (!modelVBO || !currentModel) return;
  // Any failure inside fillModelObject leaves the object with no arrays and zero counts, so a
  // later upload sends empty buffers rather than partial ones.
  if (runWithinMemory("build the drawing buffers of", currentModel->fileName, fillModelObject)) return;
  releaseArrays(modelVBO);
  modelVBO->nbVertices = modelVBO->nbNormals = modelVBO->nbFaces = 0;
}

void createScreenQuad() {
  if (!screenQuad) return;
  // The four corners of the full clip-space square at z = 0, in the order bottom-left, top-left,
  // top-right, bottom-right, with texture coordinates matching each corner.
  static const float corners[12] = {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0};
  static const float cornerTexCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  // Two triangles sharing the diagonal from corner 0 to corner 2 cover the square.
  static const GLuint quadIndices[6] = {0, 1, 2, 2, 3, 0};
  releaseArrays(screenQuad);
  screenQuad->nbVertices = 4;
  screenQuad->nbNormals = 4;
  screenQuad->nbFaces = 2;
  screenQuad->vertices = new float[12];
  // Attributes the quad does not use are zero arrays, so every buffer the shared binding table
  // names still has four vertices of data.
  screenQuad->normals = new float[12]();
  screenQuad->colors = new float[16]();
  screenQuad->minCurv = new float[4]();
  screenQuad->maxCurv = new float[4]();
  screenQuad->minDir = new float[12]();
  screenQuad->maxDir = new float[12]();
  screenQuad->texCoords = new float[8];
  screenQuad->indices = new GLuint[6];
  std::copy(corners, corners + 12, screenQuad->vertices);
  std::copy(cornerTexCoords, cornerTexCoords + 8, screenQuad->texCoords);
  std::copy(quadIndices, quadIndices + 6, screenQuad->indices);
}

static void uploadArray(GLenum target, GLuint buffer, size_t bytes, const void* data) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
}

void uploadBuffers(VBOObject* object) {
  const size_t count = object->nbVertices;
  // Byte sizes per vertex: 12 is three 4-byte floats, 16 four, 4 one.
  uploadArray(GL_ARRAY_BUFFER, object->vertexBuffer, 12 * count, object->vertices);
  uploadArray(GL_ARRAY_BUFFER, object->normalBuffer, 12 * size_t(object->nbNormals),
              object->normals);
  uploadArray(GL_ARRAY_BUFFER, object->colorBuffer, 16 * count, object->colors);
  uploadArray(GL_ARRAY_BUFFER, object->minCurvBuffer, 4 * count, object->minCurv);
  uploadArray(GL_ARRAY_BUFFER, object->maxCurvBuffer, 4 * count, object->maxCurv);
  uploadArray(GL_ARRAY_BUFFER, object->minDirBuffer, 12 * count, object->minDir);
  uploadArray(GL_ARRAY_BUFFER, object->maxDirBuffer, 12 * count, object->maxDir);
  // Only an object with texture coordinates uploads them, at two floats (8 bytes) per vertex;
  // otherwise texCoordBuffer keeps no data.
  if (object->texCoords)
    uploadArray(GL_ARRAY_BUFFER, object->texCoordBuffer, 8 * count, object->texCoords);
  // 12 bytes per triangle, three 4-byte indices.
  uploadArray(GL_ELEMENT_ARRAY_BUFFER, object->indexBuffer, 12 * size_t(object->nbFaces),
              object->indices);
  // Unbinding both targets leaves no buffer bound for later OpenGL calls.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// One mesh attribute: where a program reads it, which buffer feeds it and
// its float components.
struct MeshAttribute {
  // Member pointers let one table pair a program's location field with the object's buffer field.
  GLint ShaderProgram::*location;
  GLuint VBOObject::*buffer;
  GLint components;
};

// Binding order: vertex, normal, colour, minimum and maximum curvature,
// minimum and maximum direction.
static const MeshAttribute meshAttributes[] = {
    {&ShaderProgram::vertexInLoc, &VBOObject::vertexBuffer, 3},
    {&ShaderProgram::normalInLoc, &VBOObject::normalBuffer, 3},
    {&ShaderProgram::colorInLoc, &VBOObject::colorBuffer, 4},
    {&ShaderProgram::mincurvInLoc, &VBOObject::minCurvBuffer, 1},
    {&ShaderProgram::maxcurvInLoc, &VBOObject::maxCurvBuffer, 1},
    {&ShaderProgram::mindirInLoc, &VBOObject::minDirBuffer, 3},
    {&ShaderProgram::maxdirInLoc, &VBOObject::maxDirBuffer, 3},
};

static void enableAttribute(GLint location) {
  // -1 is a name the program lacks; skipping it keeps glEnableVertexAttribArray from getting an
  // invalid index.
  if (location != -1) glEnableVertexAttribArray(static_cast<GLuint>(location));
}

static void pointAttribute(GLint location, GLuint buffer, GLint components) {
  if (location == -1) return;
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind
  // must come first.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, 0,
                        nullptr);
}

void setupVertexArray(const ShaderProgram* program, VBOObject* object) {
  if (!program || !object) return;
  const GLuint previous = object->vao;
  // A new name is made before the old one is deleted, so object->vao is never left holding a
  // deleted name.
  glGenVertexArrays(1, &object->vao);
  if (previous != 0) glDeleteVertexArrays(1, &previous);
  glBindVertexArray(object->vao);
  // All locations are enabled first, then pointed at their buffers, both in table order.
  for (const MeshAttribute& attribute : meshAttributes) enableAttribute(program->*attribute.location);
  for (const MeshAttribute& attribute : meshAttributes)
    pointAttribute(program->*attribute.location, object->*attribute.buffer, attribute.components);
  // Texture coordinates are wired only for an object that has them, at two components per vertex.
  if (object->texCoords) {
    enableAttribute(program->texCoordInLoc);
    pointAttribute(program->texCoordInLoc, object->texCoordBuffer, 2);
  }
  // Bound while the vertex array is bound, so the index buffer becomes part of it and a draw needs
  // no separate bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object->indexBuffer);
  glBindVertexArray(0);
}

// Disables the same seven table locations that setupVertexArray enables, skipping absent ones; the
// texture-coordinate location is not touched.
void disableAttribArrays(const ShaderProgram* program) {
  if (!program) return;
  for (const MeshAttribute& attribute : meshAttributes) {
    const GLint location = program->*attribute.location;
    if (location != -1) glDisableVertexAttribArray(static_cast<GLuint>(location));
  }
}
