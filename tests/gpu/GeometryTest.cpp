/*
 * Tests convertToVBOObject and the GL steps after it against a real context. Conversion copies the
 * current model's points, normals, curvatures and directions into float arrays and turns each
 * facet into index triples. genBuffers and uploadBuffers copy those arrays into GL buffers.
 * setupVertexArray records them in a VAO at a program's attribute locations. The fixture gives
 * every test fresh modelVBO and screenQuad globals and checks for pending GL errors after deleting
 * them. The helpers read buffers, attributes and facet cycles back for comparison.
 */
#include "gpu/GLError.h"
#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/gpu/TestMesh.h"
#include "tests/support/GLContext.h"
#include "tests/support/TestShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Rule of 55 dashes framing the conversion's console header.
const std::string rule(55, '-');

const char* const triangleOff = "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";
// Six unit squares, each fanned into two triangles: 12 triangles with a total area of 6.
const char* const cubeOff =
    "OFF\n8 6 0\n"
    "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n"
    "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n";
// The shoelace sum is 0 + 2 + 3 + 1 + 0 = 6, so the area is 3. Its five corners fan into 3
// triangles.
const char* const pentagonOff = "OFF\n5 1 0\n0 0 0\n2 0 0\n2 1 0\n1 2 0\n0 1 0\n5 0 1 2 3 4\n";

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp ends the test before it uses GL.
    ASSERT_TRUE(ensureGLContext());
    modelVBO = new VBOObject();
    screenQuad = new VBOObject();
  }
  // The VBOObjects are deleted before the error check, so errors raised while releasing their GL
  // objects are caught too.
  void TearDown() override {
    delete modelVBO;
    delete screenQuad;
    modelVBO = screenQuad = nullptr;
    delete currentModel;
    currentModel = nullptr;
    EXPECT_TRUE(checkGLError("geometry test"));
  }
  std::string convert() {
    ConsoleCapture capture;
    convertToVBOObject();
    return capture.out.str();
  }
};

// A program record with chosen locations; only setupVertexArray reads them.
struct FakeLocations {
  ShaderProgram program;
  FakeLocations() {
    // Distinct locations 0 to 7 let each attribute's state be read back at its own index.
    program.vertexInLoc = 0;
    program.normalInLoc = 1;
    program.colorInLoc = 2;
    program.mincurvInLoc = 3;
    program.maxcurvInLoc = 4;
    program.mindirInLoc = 5;
    program.maxdirInLoc = 6;
    program.texCoordInLoc = 7;
  }
  ~FakeLocations() { glDeleteProgram(program.program_id); }
};

GLint bufferSize(GLenum target, GLuint buffer) {
  // -1 stays if the query writes nothing. The buffer is unbound afterwards so later checks of
  // GL_ARRAY_BUFFER_BINDING see 0.
  GLint size = -1;
  glBindBuffer(target, buffer);
  glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
  glBindBuffer(target, 0);
  return size;
}

// True when buffer holds exactly the bytes of data.
bool bufferHolds(GLenum target, GLuint buffer, const void* data, size_t bytes) {
  // The size must match first. That also makes the read-back below exactly the buffer's length.
  if (bufferSize(target, buffer) != static_cast<GLint>(bytes)) return false;
  std::vector<unsigned char> readBack(bytes);
  glBindBuffer(target, buffer);
  glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), readBack.data());
  glBindBuffer(target, 0);
  return std::memcmp(readBack.data(), data, bytes) == 0;
}

struct AttribState {
  GLint enabled, size, buffer;
};

AttribState attribState(GLuint location) {
  // Starting at -1 shows any field the query left unwritten.
  AttribState state{-1, -1, -1};
  glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &state.enabled);
  glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &state.size);
  glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &state.buffer);
  return state;
}

// Area is half the length of the cross product of two edges. For (0,0,0), (1,0,0), (0,1,0), u =
// (1,0,0) and v = (0,1,0) give n = (0,0,1), so the area is 0.5.
double triangleArea(const float* vertices, const GLuint* corner) {
  const float* a = vertices + 3 * corner[0];
  const float* b = vertices + 3 * corner[1];
  const float* c = vertices + 3 * corner[2];
  double u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = b[i] - a[i];
    v[i] = c[i] - a[i];
  }
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// Vertex numbers of a facet's cycle from the vertex its halfedge points to.
std::vector<GLuint> cycleOf(Polyhedron::Facet_const_handle f) {
  std::vector<GLuint> cycle;
  Polyhedron::Halfedge_const_handle h = f->halfedge();
  // A do-while visits the starting halfedge first and stops on returning to it, so each corner
  // appears exactly once.
  do {
    cycle.push_back(GLuint(h->vertex()->index));
    h = h->next();
  } while (h != f->halfedge());
  return cycle;
}

TEST_F(GeometryTest, OneTriangleArraysAndConsoleLines) {
  ASSERT_TRUE(makeCurrentModel(triangleOff, "models/box.off"));
  double component = 1.0;
  for (Polyhedron::Vertex_iterator v = currentModel->polyhedron->vertices_begin();
       v != currentModel->polyhedron->vertices_end(); ++v, component += 3.0)
    v->normal = Vector_3(component, component + 1.0, component + 2.0);
  EXPECT_EQ(convert(), rule + "\n--- Convert -models/box.off- to VBOObject\n" + rule +
                           "\nNumber of vertices: 3\nNumber of vertex normals: 3\n"
                           "Number of triangular faces: 1\n\tdone...\n\n");
  ASSERT_EQ(modelVBO->nbVertices, 3u);
  ASSERT_EQ(modelVBO->nbNormals, 3u);
  ASSERT_EQ(modelVBO->nbFaces, 1u);
  Polyhedron::Halfedge_const_handle h = currentModel->polyhedron->facets_begin()->halfedge();
  const GLuint expected[3] = {GLuint(h->vertex()->index), GLuint(h->next()->vertex()->index),
                              GLuint(h->next()->next()->vertex()->index)};
  EXPECT_TRUE(std::equal(expected, expected + 3, modelVBO->indices));
  const GLuint first = modelVBO->indices[0];
  // The triple must be a rotation of 0, 1, 2, keeping the file's winding. For example, first = 1
  // requires 1, 2, 0.
  for (GLuint i = 0; i < 3; ++i) EXPECT_EQ(modelVBO->indices[i], (first + i) % 3);
  const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  EXPECT_TRUE(std::equal(points, points + 9, modelVBO->vertices));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(modelVBO->normals[i], float(i + 1));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(modelVBO->minCurv[i], 0.0f);
    EXPECT_EQ(modelVBO->maxCurv[i], 0.0f);
  }
  // Four colour floats per vertex, so 12 zeros for three vertices.
  EXPECT_TRUE(std::all_of(modelVBO->colors, modelVBO->colors + 12, [](float c) { return c == 0.0f; }));
  EXPECT_EQ(modelVBO->texCoords, nullptr);
}

TEST_F(GeometryTest, CurvatureAndDirectionSourcesAndUpload) {
  ASSERT_TRUE(makeCurrentModel(triangleOff, "t.off"));
  Vertex& v = *currentModel->polyhedron->vertices_begin();
  v.k1 = 2.0;
  v.k2 = -1.0;
  v.d1 = Vector_3(1, 0, 0);
  v.d2 = Vector_3(0, 0.1, 0);
  v.point() = Point_3(0.1, 0, 0);
  convert();
  // The expected layout is k1 and d2 in minCurv and minDir, and k2 and d1 in maxCurv and maxDir.
  EXPECT_EQ(modelVBO->minCurv[0], 2.0f);
  EXPECT_EQ(modelVBO->maxCurv[0], -1.0f);
  const float d2[3] = {0, 0.1f, 0}, d1[3] = {1, 0, 0};
  EXPECT_TRUE(std::equal(d2, d2 + 3, modelVBO->minDir));
  EXPECT_TRUE(std::equal(d1, d1 + 3, modelVBO->maxDir));
  // The moved point shows the arrays are read from the polyhedron at conversion time.
  EXPECT_EQ(modelVBO->vertices[0], 0.1f);

  genBuffers(modelVBO);
  uploadBuffers(modelVBO);
  const VBOObject& o = *modelVBO;
  // Byte counts for three vertices: 3 x 3 floats x 4 bytes = 36, colours 3 x 4 x 4 = 48, each
  // curvature 3 x 4 = 12, and 3 indices x 4 bytes = 12.
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.vertexBuffer, o.vertices, 36));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.normalBuffer, o.normals, 36));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.colorBuffer, o.colors, 48));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.minCurvBuffer, o.minCurv, 12));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.maxCurvBuffer, o.maxCurv, 12));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.minDirBuffer, o.minDir, 36));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, o.maxDirBuffer, o.maxDir, 36));
  EXPECT_TRUE(bufferHolds(GL_ELEMENT_ARRAY_BUFFER, o.indexBuffer, o.indices, 12));
  // The texture-coordinate buffer exists but is given zero bytes when the model has no
  // coordinates.
  EXPECT_EQ(bufferSize(GL_ARRAY_BUFFER, o.texCoordBuffer), 0);
  GLint bound = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
}

TEST_F(GeometryTest, PolygonsAreFannedFromTheHalfedgeVertex) {
  struct Case {
    const char* off;
    GLuint triangles;
    double area;
  };
  const Case cases[] = {{cubeOff, 12, 6.0}, {pentagonOff, 3, 3.0}};
  for (const Case& c : cases) {
    ASSERT_TRUE(makeCurrentModel(c.off, "polygons.off"));
    std::string out = convert();
    EXPECT_NE(out.find("Number of triangular faces: " + std::to_string(c.triangles) + "\n"),
              std::string::npos) << out;
    ASSERT_EQ(modelVBO->nbFaces, c.triangles);
    const GLuint* corner = modelVBO->indices;
    double area = 0.0;
    for (Polyhedron::Facet_const_iterator f = currentModel->polyhedron->facets_begin();
         f != currentModel->polyhedron->facets_end(); ++f) {
      const std::vector<GLuint> cycle = cycleOf(f);
      // A k-vertex cycle gives k - 2 triangles (cycle[0], cycle[k], cycle[k+1]). For example, a
      // quad gives (0,1,2) and (0,2,3).
      for (size_t k = 1; k + 1 < cycle.size(); ++k, corner += 3) {
        EXPECT_EQ(corner[0], cycle[0]);
        EXPECT_EQ(corner[1], cycle[k]);
        EXPECT_EQ(corner[2], cycle[k + 1]);
        area += triangleArea(modelVBO->vertices, corner);
      }
    }
    // Every triangle the conversion wrote must have been matched, with none left over.
    EXPECT_EQ(corner, modelVBO->indices + 3 * c.triangles);
    EXPECT_NEAR(area, c.area, 1e-6);
  }
}

// Every triangle of a triangle mesh is its facet's cycle from the vertex the
// facet's halfedge points to, in facet order.
TEST_F(GeometryTest, TriangleMeshIndicesAreTheFacetCycles) {
  ASSERT_TRUE(makeCurrentModel(offText(torusGrid(2.0, 0.5, 24, 12)), "torus.off"));
  convert();
  std::vector<GLuint> expected;
  for (Polyhedron::Facet_const_iterator f = currentModel->polyhedron->facets_begin();
       f != currentModel->polyhedron->facets_end(); ++f) {
    const std::vector<GLuint> cycle = cycleOf(f);
    expected.insert(expected.end(), cycle.begin(), cycle.end());
  }
  // Three indices per triangle must equal the concatenated cycles' length.
  ASSERT_EQ(3 * size_t(modelVBO->nbFaces), expected.size());
  // Four bytes per GLuint.
  EXPECT_EQ(std::memcmp(modelVBO->indices, expected.data(), 4 * expected.size()), 0);
}

// One facet whose fan from its halfedge vertex would leave it: k - 2
// triangles over its vertices, wound as the facet (+z), covering its area
// once. A bow-tie cannot be triangulated inside itself and keeps the fan.
TEST_F(GeometryTest, NonConvexFacetsAreTriangulatedInsideTheirOutline) {
  struct Case {
    const char* name;
    std::vector<Point_3> outline;
    double area;
    bool bowTie;
  };
  // The expected area splits into ten centre triangles, each with sides 1 and 0.4 at angle π/5, of
  // area 0.2 sin(π/5).
  const Case cases[] = {{"star", starOutline(10, 1.0, 0.4), 10 * 0.2 * std::sin(M_PI / 5), false},
                        {"L", lHexagon(), 3.0, false},
                        {"U", uOctagon(), 5.0, false},
                        {"bow-tie", {Point_3(0, 0, 0), Point_3(1, 1, 0), Point_3(1, 0, 0),
                                     Point_3(0, 1, 0)}, 1.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(makeCurrentModel(facetOffText(c.outline), "facet.off"));
    const size_t k = c.outline.size();
    EXPECT_NE(convert().find("Number of triangular faces: " + std::to_string(k - 2) + "\n"),
              std::string::npos);
    ASSERT_EQ(modelVBO->nbFaces, k - 2);
    double area = 0.0;
    int againstWinding = 0;
    for (const GLuint* corner = modelVBO->indices; corner != modelVBO->indices + 3 * (k - 2);
         corner += 3) {
      // Every corner must be one of the single facet's k vertices.
      ASSERT_TRUE(corner[0] < k && corner[1] < k && corner[2] < k);
      area += triangleArea(modelVBO->vertices, corner);
      const float* a = modelVBO->vertices + 3 * corner[0];
      const float* b = modelVBO->vertices + 3 * corner[1];
      const float* d = modelVBO->vertices + 3 * corner[2];
      // The z of the 2-D cross product (b - a) x (d - a). Zero counts against the winding as well,
      // so degenerate triangles fail the check too.
      againstWinding += (b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0]) <= 0;
    }
    EXPECT_NEAR(area, c.area, 1e-6);
    if (c.bowTie) {
      const std::vector<GLuint> cycle = cycleOf(currentModel->polyhedron->facets_begin());
      const GLuint fan[6] = {cycle[0], cycle[1], cycle[2], cycle[0], cycle[2], cycle[3]};
      EXPECT_TRUE(std::equal(fan, fan + 6, modelVBO->indices));
    } else {
      EXPECT_EQ(againstWinding, 0);
    }
  }
}

TEST_F(GeometryTest, EmptyModelConvertsToNothing) {
  currentModel = new Model();  // what a failed load leaves
  currentModel->fileName = "models/missing.off";
  std::string out = convert();
  EXPECT_NE(out.find("Number of vertices: 0\nNumber of vertex normals: 0\n"
                     "Number of triangular faces: 0\n"),
            std::string::npos) << out;
  genBuffers(modelVBO);
  uploadBuffers(modelVBO);
  // Uploading empty arrays still yields buffers, with a size of 0.
  EXPECT_EQ(bufferSize(GL_ARRAY_BUFFER, modelVBO->vertexBuffer), 0);
  EXPECT_EQ(bufferSize(GL_ELEMENT_ARRAY_BUFFER, modelVBO->indexBuffer), 0);
}

TEST_F(GeometryTest, ScreenQuadBuffers) {
  createScreenQuad();
  genBuffers(screenQuad);
  uploadBuffers(screenQuad);
  const float corners[12] = {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0};
  const float texCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  // Two triangles over the four corners, sharing the diagonal from corner 2 to corner 0.
  const GLuint indices[6] = {0, 1, 2, 2, 3, 0};
  EXPECT_EQ(screenQuad->nbFaces, 2u);
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, screenQuad->vertexBuffer, corners, 48));
  EXPECT_TRUE(bufferHolds(GL_ARRAY_BUFFER, screenQuad->texCoordBuffer, texCoords, 32));
  EXPECT_TRUE(bufferHolds(GL_ELEMENT_ARRAY_BUFFER, screenQuad->indexBuffer, indices, 24));
  // Colours take 4 vertices x 4 floats x 4 bytes = 64, although the quad's colours are not
  // compared.
  EXPECT_EQ(bufferSize(GL_ARRAY_BUFFER, screenQuad->colorBuffer), 64);
}

TEST_F(GeometryTest, VertexArrayStateFollowsTheLocations) {
  ASSERT_TRUE(makeCurrentModel(triangleOff, "t.off"));
  convert();
  genBuffers(modelVBO);
  uploadBuffers(modelVBO);
  createScreenQuad();
  genBuffers(screenQuad);
  uploadBuffers(screenQuad);
  FakeLocations fake;
  // A location of -1 means the normal attribute is skipped. Location 1 must stay disabled with no
  // buffer.
  fake.program.normalInLoc = -1;
  for (VBOObject* object : {modelVBO, screenQuad}) {
    setupVertexArray(&fake.program, object);
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    // setupVertexArray leaves no VAO bound, so later GL calls cannot change the recorded state.
    EXPECT_EQ(bound, 0);
    glBindVertexArray(object->vao);
    const struct {
      GLuint location;
      GLint size;
      GLuint buffer;
    } rows[] = {{0, 3, object->vertexBuffer},  {2, 4, object->colorBuffer},
                {3, 1, object->minCurvBuffer}, {4, 1, object->maxCurvBuffer},
                {5, 3, object->minDirBuffer},  {6, 3, object->maxDirBuffer}};
    for (const auto& row : rows) {
      AttribState state = attribState(row.location);
      EXPECT_EQ(state.enabled, GL_TRUE) << row.location;
      EXPECT_EQ(state.size, row.size) << row.location;
      EXPECT_EQ(state.buffer, GLint(row.buffer)) << row.location;
    }
    AttribState normal = attribState(1);
    EXPECT_EQ(normal.enabled, GL_FALSE);
    EXPECT_EQ(normal.buffer, 0);
    AttribState texCoord = attribState(7);
    if (object == modelVBO) {
      EXPECT_EQ(texCoord.enabled, GL_FALSE);
      EXPECT_EQ(texCoord.buffer, 0);
    } else {
      EXPECT_EQ(texCoord.enabled, GL_TRUE);
      EXPECT_EQ(texCoord.size, 2);
      EXPECT_EQ(texCoord.buffer, GLint(object->texCoordBuffer));
    }
    GLint elements = -1;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    // The element buffer binding belongs to the VAO, so binding the VAO alone brings back
    // indexBuffer.
    EXPECT_EQ(elements, GLint(object->indexBuffer));
    glBindVertexArray(0);
  }
}

TEST_F(GeometryTest, DisableAttribArraysLeavesTexCoordEnabled) {
  createScreenQuad();
  genBuffers(screenQuad);
  uploadBuffers(screenQuad);
  FakeLocations fake;
  setupVertexArray(&fake.program, screenQuad);
  glBindVertexArray(screenQuad->vao);
  disableAttribArrays(&fake.program);
  for (GLuint location = 0; location < 7; ++location)
    EXPECT_EQ(attribState(location).enabled, GL_FALSE) << location;
  EXPECT_EQ(attribState(7).enabled, GL_TRUE);
  glBindVertexArray(0);
}

TEST_F(GeometryTest, SecondVertexArrayIsNewAndTheFirstIsDeleted) {
  createScreenQuad();
  genBuffers(screenQuad);
  uploadBuffers(screenQuad);
  FakeLocations fake;
  setupVertexArray(&fake.program, screenQuad);
  const GLuint first = screenQuad->vao;
  setupVertexArray(&fake.program, screenQuad);
  // A second setup makes a new VAO name, and the first one no longer names a vertex array.
  EXPECT_NE(screenQuad->vao, first);
  EXPECT_FALSE(glIsVertexArray(first));
  EXPECT_TRUE(glIsVertexArray(screenQuad->vao));
}

TEST_F(GeometryTest, NullProgramIsIgnored) {
  createScreenQuad();
  genBuffers(screenQuad);
  FakeLocations fake;
  setupVertexArray(&fake.program, screenQuad);
  const GLuint vao = screenQuad->vao;
  // With a null program, both calls leave the existing VAO in place and alive.
  setupVertexArray(nullptr, screenQuad);
  disableAttribArrays(nullptr);
  EXPECT_EQ(screenQuad->vao, vao);
  EXPECT_TRUE(glIsVertexArray(vao));
}

TEST_F(GeometryTest, DeletingAnObjectReleasesItsGLObjects) {
  VBOObject* object = new VBOObject();
  EXPECT_EQ(object->modelMatrix, glm::mat4(1.0f));
  EXPECT_EQ(object->savedModelMatrix, glm::mat4(1.0f));
  // createScreenQuad fills the global screenQuad. The swap lends it the new object, and the swap
  // back restores the fixture's quad.
  std::swap(object, screenQuad);
  createScreenQuad();
  std::swap(object, screenQuad);
  genBuffers(object);
  createRenderTexture(object, 16, 16);
  createFrameBuffer(object, 16, 16);
  uploadBuffers(object);
  FakeLocations fake;
  setupVertexArray(&fake.program, object);
  const GLuint buffers[] = {object->vertexBuffer,  object->normalBuffer,  object->colorBuffer,
                            object->texCoordBuffer, object->indexBuffer,  object->minCurvBuffer,
                            object->maxCurvBuffer, object->minDirBuffer, object->maxDirBuffer};
  const GLuint vao = object->vao, frameBuffer = object->frameBuffer;
  const GLuint depth = object->depthRenderBuffer, texture = object->colorTexture;
  for (GLuint name : buffers) EXPECT_TRUE(glIsBuffer(name)) << name;
  ASSERT_TRUE(glIsVertexArray(vao) && glIsFramebuffer(frameBuffer) && glIsRenderbuffer(depth) &&
              glIsTexture(texture));
  delete object;
  for (GLuint name : buffers) EXPECT_FALSE(glIsBuffer(name)) << name;
  EXPECT_FALSE(glIsVertexArray(vao));
  EXPECT_FALSE(glIsFramebuffer(frameBuffer));
  EXPECT_FALSE(glIsRenderbuffer(depth));
  EXPECT_FALSE(glIsTexture(texture));
  delete new VBOObject();  // never filled: makes no GL call
}

}  // namespace
