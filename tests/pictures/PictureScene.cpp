/*
 * Draws the viewer's two-pass picture outside the viewer. A model pass renders currentModel into
 * modelVBO's framebuffer, and a screen pass draws screenQuad sampling that colour texture into the
 * window's back buffer. loadPictureModel and then setupPictureScene must run first: they rebuild
 * currentModel, modelVBO and screenQuad and set the camera, projection and scale shared by the
 * draw calls. The program each vertex array was last built for is remembered, so arrays are
 * rebuilt only on a program switch. Setting that memory to null when an object is recreated forces
 * a rebuild.
 */
#include "tests/pictures/PictureScene.h"

#include "gpu/RenderTarget.h"
#include "gpu/VBOObject.h"
#include "mesh/Model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

// These are set by frameModel and read by every model pass.
static glm::mat4 cameraMatrix(1.0f);
static glm::mat4 projection(1.0f);
static float modelScale = 1.0f;
// Programs the two vertex arrays were built for.
static const ShaderProgram* modelArrayProgram = nullptr;
static const ShaderProgram* quadArrayProgram = nullptr;

// A built program with its locations looked up, as start-up does it.
static ShaderProgram* withLocations(ShaderProgram* program) {
  // A null program is passed through without lookups, so picturePrograms may hold nulls.
  if (program) {
    program->getAttribLocations();
    program->getUniformLocations();
  }
  return program;
}

const PicturePrograms& picturePrograms() {
  // A function-local static, so the four programs are built on the first call only, which needs a
  // current GL context.
  static const PicturePrograms programs = {
      withLocations(createPhongProgram()), withLocations(createQuillmarkProgram()),
      withLocations(createQuillmarkTextureProgram()), withLocations(createStdTextureProgram())};
  return programs;
}

// Runs work with std::cin reading answers and std::cout swallowed.
template <class Work>
static void withConsole(const std::string& answers, Work work) {
  std::istringstream input(answers);
  std::ostringstream output;
  // cin and cout are redirected by swapping stream buffers, so the prompts that work reads are
  // answered from answers in order.
  std::streambuf* oldIn = std::cin.rdbuf(input.rdbuf());
  std::streambuf* oldOut = std::cout.rdbuf(output.rdbuf());
  work();
  std::cin.rdbuf(oldIn);
  std::cout.rdbuf(oldOut);
}

bool loadPictureModel(const std::string& path, bool subdivide) {
  // The previous model is freed before a fresh empty one is loaded into.
  delete currentModel;
  currentModel = new Model();
  bool loaded = false;
  // loadModel reads its prompts from cin; only the first answer depends on subdivide.
  withConsole(subdivide ? "y n\n" : "n n\n", [&] { loaded = loadModel(path); });
  return loaded;
}

void fitPictureCurvatures() {
  withConsole("", [] { currentModel->computeCurvatures(); });
}

static void frameModel() {
  const Model& m = *currentModel;
  glm::vec3 centre(float(m.xMin + m.xMax) / 2, float(m.yMin + m.yMax) / 2,
                   float(m.zMin + m.zMax) / 2);
  // This is pictureZExtent over the model's full z extent. For example, a unit sphere spans 2 in
  // z, so the scale is 5 / 2 = 2.5.
  modelScale = float(pictureZExtent / (2.0 * (float(m.zMax - m.zMin) / 2)));
  glm::mat4 translation = glm::translate(glm::mat4(1.0f), -centre);
  // Translation happens first, so the box centre lands on the origin before uniform scaling.
  modelVBO->modelMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(modelScale)) * translation;
  // The camera sits on +z at pictureEyeDistance, looks at the origin, and has y up.
  cameraMatrix = glm::lookAt(glm::vec3(0, 0, pictureEyeDistance), glm::vec3(0), glm::vec3(0, 1, 0));
  projection = glm::perspective(glm::radians(pictureFovy),
                                float(windowWidth) / float(windowHeight), 0.1f, 200.0f);
}

void setupPictureQuad() {
  // The old quad is replaced by a freshly generated and uploaded one.
  delete screenQuad;
  screenQuad = new VBOObject();
  genBuffers(screenQuad);
  createScreenQuad();
  uploadBuffers(screenQuad);
  // The new quad has no vertex array yet, so forgetting the program forces followProgram to build
  // one.
  quadArrayProgram = nullptr;
}

void setupPictureScene() {
  // The model has to be converted after the render texture and framebuffer exist on the new VBO.
  // Its console output is swallowed.
  delete modelVBO;
  withConsole("", [] {
    modelVBO = new VBOObject();
    genBuffers(modelVBO);
    createRenderTexture(modelVBO, windowWidth, windowHeight);
    createFrameBuffer(modelVBO, windowWidth, windowHeight);
    convertToVBOObject();
    uploadBuffers(modelVBO);
  });
  // This forces a vertex array rebuild for the new modelVBO on the next model pass.
  modelArrayProgram = nullptr;
  setupPictureQuad();
  // Framing must come after modelVBO is recreated, because it writes the new object's modelMatrix.
  frameModel();
}

float pictureModelScale() { return modelScale; }

// Rebuilds object's vertex array when the program changed, as the viewer's
// program switch does.
static void followProgram(const ShaderProgram* program, VBOObject* object,
                          const ShaderProgram*& builtFor) {
  // Only pointers are compared, so the array is rebuilt once per switch between programs.
  if (builtFor == program) return;
  glUseProgram(program->program_id);
  setupVertexArray(program, object);
  glUseProgram(0);
  builtFor = program;
}

void drawModelPass(const ShaderProgram* program, const PictureSettings& settings) {
  const glm::vec4 lightDirection(1.0f, -1.0f, 0.5f, -1.0f);
  // The view uniform carries camera times model matrix, so the shader receives model-to-eye
  // directly.
  const glm::mat4 view = cameraMatrix * modelVBO->modelMatrix;
  followProgram(program, modelVBO, modelArrayProgram);
  glClearColor(settings.background.r, settings.background.g, settings.background.b,
               settings.background.a);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The framebuffer is bound before glClear, so the clear hits the render target and not the
  // window.
  glBindFramebuffer(GL_FRAMEBUFFER, modelVBO->frameBuffer);
  glViewport(0, 0, windowWidth, windowHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program->program_id);
  glUniformMatrix4fv(program->projectionMatrixLoc, 1, GL_FALSE, glm::value_ptr(projection));
  glUniformMatrix4fv(program->viewMatrixLoc, 1, GL_FALSE, glm::value_ptr(view));
  glUniform4fv(program->lightDirectionLoc, 1, glm::value_ptr(lightDirection));
  glUniform4fv(program->globalColorLoc, 1, glm::value_ptr(settings.meshColor));
  glUniform1f(program->qmFactorLoc, settings.threshold);
  glUniform1i(program->tex0Loc, 0);
  glBindVertexArray(modelVBO->vao);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Each face contributes three indices.
  glDrawElements(GL_TRIANGLES, GLsizei(3 * modelVBO->nbFaces), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
}

void drawScreenPass(const ShaderProgram* program, unsigned texture,
                    const PictureSettings& settings) {
  // Offsets are one thickness of pixels in texture coordinates; with thickness 1 and a
  // 640-pixel-wide window, dx = 1/640.
  const float dx = settings.thickness / float(windowWidth);
  const float dy = settings.thickness / float(windowHeight);
  // There are nine (x, y) pairs covering the 3 x 3 neighbourhood row by row, top row first.
  const float offsets[18] = {-dx, dy, 0, dy, dx, dy, -dx, 0, 0, 0, dx, 0, -dx, -dy, 0, -dy, dx, -dy};
  followProgram(program, screenQuad, quadArrayProgram);
  // Depth testing is off so the full-screen quad is never rejected.
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glUseProgram(program->program_id);
  glUniform1i(program->tex0Loc, 0);
  // The 18 floats are uploaded as nine vec2 values.
  glUniform2fv(program->tcOffsetLoc, 9, offsets);
  glUniform1f(program->intensifierLoc, settings.intensity);
  glBindVertexArray(screenQuad->vao);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDrawElements(GL_TRIANGLES, GLsizei(3 * screenQuad->nbFaces), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void drawPicture(const ShaderProgram* modelProgram, const ShaderProgram* screenProgram,
                 const PictureSettings& settings) {
  drawModelPass(modelProgram, settings);
  drawScreenPass(screenProgram, modelVBO->colorTexture, settings);
}

std::vector<unsigned char> readWindowPixels() {
  std::vector<unsigned char> pixels(size_t(3) * windowWidth * windowHeight);
  // This waits for all queued drawing before the back buffer is read.
  glFinish();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool savePpm(const std::string& path, const std::vector<unsigned char>& pixels) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << windowWidth << " " << windowHeight << "\n255\n";
  // PPM stores the top row first, while pixels are bottom row first, so rows are written from the
  // last to the first.
  for (int row = windowHeight - 1; row >= 0; --row)
    out.write(reinterpret_cast<const char*>(&pixels[size_t(3) * windowWidth * row]),
              3 * windowWidth);
  // The result is false if the file could not be opened or any write failed.
  return bool(out);
}
