#ifndef QUILLMARK_GPU_VBOOBJECT_H
#define QUILLMARK_GPU_VBOOBJECT_H

#include "gpu/Shader.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

// The GPU form of a mesh: one tightly packed float array and GL buffer per
// attribute, 32-bit triangle indices, a vertex array, the model matrix and,
// for the model, the render target. Constructed with identity matrices and
// every other field 0 or null. The destructor releases the arrays and every
// GL object it holds (the GL context must be current once a name was made).
struct VBOObject {
  GLuint vao;
  GLuint vertexBuffer;
  GLuint normalBuffer;
  GLuint colorBuffer;
  GLuint texCoordBuffer;
  GLuint indexBuffer;
  GLuint minCurvBuffer;
  GLuint maxCurvBuffer;
  GLuint minDirBuffer;
  GLuint maxDirBuffer;
  GLuint nbVertices;
  GLuint nbNormals;
  GLuint nbFaces;
  float* vertices;
  float* normals;
  float* colors;
  float* minCurv;
  float* maxCurv;
  float* minDir;
  float* maxDir;
  float* texCoords;
  GLuint* indices;
  glm::mat4 modelMatrix;
  glm::mat4 savedModelMatrix;
  GLuint frameBuffer;
  GLuint depthRenderBuffer;
  GLuint colorTexture;

  VBOObject();
  ~VBOObject();
  VBOObject(const VBOObject&) = delete;
  VBOObject& operator=(const VBOObject&) = delete;
};

// The model's and the full-screen quad's objects; null until a scene exists.
extern VBOObject* modelVBO;
extern VBOObject* screenQuad;

// Generates the nine buffer names of object.
void genBuffers(VBOObject* object);
// Fills modelVBO from currentModel: one vertex per polyhedron vertex, each
// facet of k vertices as k - 2 fan triangles from the vertex its halfedge
// points to; prints the conversion lines. Nothing when either is null. When
// memory runs out, modelVBO is left empty and so is the model's mesh, as
// mesh/OutOfMemory.h says.
void convertToVBOObject();
// Fills screenQuad with the clip-space quad and its texture coordinates;
// nothing when screenQuad is null.
void createScreenQuad();
// Copies the filled arrays of object into its buffers (GL_STATIC_DRAW).
void uploadBuffers(VBOObject* object);
// Gives object a new vertex array bound to program's attribute locations;
// the previous one is released after the new name is made. Nothing for a
// null program or object.
void setupVertexArray(const ShaderProgram* program, VBOObject* object);
// Disables program's attribute arrays, texture coordinates excepted, in the
// bound vertex array; nothing for a null program.
void disableAttribArrays(const ShaderProgram* program);

#endif
