/*
 * Exercises checkGLError, readShaderFile, Shader and buildProgram against a real OpenGL context,
 * comparing the exact lines they print to standard output and standard error through
 * ConsoleCapture. Each test writes its shader files into the fixture's temporary folder, builds a
 * program or shader, and checks the returned pointer, the shader ids scraped from the output, and
 * the GL state. Programs that were built are handed back with releaseProgram. TearDown drains the
 * GL error queue, so errors raised on purpose do not reach the next test. One test swaps GLEW's
 * shader query pointers and puts them back before it ends.
 */
#include "gpu/GLError.h"
#include "gpu/Shader.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/GLContext.h"
#include "tests/support/HangGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// The separator checkGLError prints before and after each report; whole reports are compared, so
// its length of 41 has to match exactly.
const std::string dashes(41, '-');

// These sources compile and link together. Of all the locations ShaderProgram looks up, they use
// only vertex_in, projectionMatrix and globalColor, so only those three are found.
const char* const goodVertex =
    "#version 330 core\n"
    "in vec3 vertex_in;\n"
    "uniform mat4 projectionMatrix;\n"
    "void main() { gl_Position = projectionMatrix * vec4(vertex_in, 1.0); }\n";
const char* const goodFragment =
    "#version 330 core\n"
    "uniform vec4 globalColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = globalColor; }\n";

// gtest builds a new fixture for each test, so folder is a fresh temporary directory every time.
class ShaderTest : public ::testing::Test {
 protected:
  TempDir folder;

  void SetUp() override { ASSERT_TRUE(ensureGLContext()); }
  // glGetError returns one recorded flag per call, so the loop runs until the queue is empty.
  // Otherwise the leftover GL_INVALID_VALUE of CheckGLErrorReportsTheFirstPendingError would show
  // up in the next test's checkGLError.
  void TearDown() override {
    while (glGetError() != GL_NO_ERROR) {
    }
  }
  std::string writeFile(const std::string& name, const std::string& bytes) {
    return folder.write(name, bytes);
  }
  // Builds a path in the folder without creating anything, for missing files and for names the
  // test turns into a directory, FIFO or link.
  std::string pathOf(const std::string& name) const { return folder.path() + "/" + name; }
};

// The ids of the "Create shader id : " lines, in order.
std::vector<GLuint> createdShaderIds(const std::string& out) {
  std::vector<GLuint> ids;
  const std::string marker = "Create shader id : ";
  // Each search starts one past the last match, and std::stoul reads the digits right after the
  // marker, stopping at the newline. The lines Create shader id : 3 and Create shader id : 4 give
  // {3, 4}. std::stoul throws if no digit follows a marker.
  for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1))
    ids.push_back(static_cast<GLuint>(std::stoul(out.substr(at + marker.size()))));
  return ids;
}

// Programs live for the whole run in the viewer; tests give theirs back.
void releaseProgram(ShaderProgram* program) {
  // The GL objects are deleted while the Shader objects still hold their ids, and the C++ objects
  // after that. program and both of its shader pointers must be non-null.
  glDeleteProgram(program->program_id);
  glDeleteShader(program->vertexShader->id);
  glDeleteShader(program->fragmentShader->id);
  delete program->vertexShader;
  delete program->fragmentShader;
  delete program;
}

GLint linkStatus(const ShaderProgram* program) {
  // Starts at GL_FALSE, so the result reads as not linked if the query writes nothing.
  GLint status = GL_FALSE;
  glGetProgramiv(program->program_id, GL_LINK_STATUS, &status);
  return status;
}

TEST_F(ShaderTest, CheckGLErrorSilentWithoutPendingError) {
  ConsoleCapture capture;
  EXPECT_TRUE(checkGLError("tag"));
  EXPECT_EQ(capture.err.str(), "");
  EXPECT_EQ(capture.out.str(), "");
}

TEST_F(ShaderTest, CheckGLErrorReportsTheFirstPendingError) {
  glEnable(0x1234);           // GL_INVALID_ENUM
  glViewport(0, 0, -1, -1);   // GL_INVALID_VALUE, recorded after the first
  ConsoleCapture capture;
  // One call reports only the oldest error and returns false; GL_INVALID_VALUE stays queued until
  // TearDown drains it.
  EXPECT_FALSE(checkGLError("Error during drawing"));
  EXPECT_EQ(capture.err.str(), dashes + "\nOpenGL Error  : Error during drawing : invalid enumerant\n" +
                                   dashes + "\n");
  EXPECT_EQ(capture.out.str(), "");
}

// Held errors come first, one per call; one of a held code raised again
// before it is reported joins it, as OpenGL's own flag would keep it once.
TEST_F(ShaderTest, CheckGLErrorReportsHeldErrorsFirst) {
  const auto report = [](const char* text) {
    return dashes + "\nOpenGL Error  : drawing : " + text + "\n" + dashes + "\n";
  };
  struct Case {
    const char* name;
    void (*raiseAfterHolding)();
    std::string reports;
  };
  // In the first case the same code is raised, held and raised again, which gives one report. In
  // the second a different code follows the held one, so the held report comes first.
  const Case cases[] = {
      {"same code again", [] { glEnable(0x1234); }, report("invalid enumerant")},
      {"another code", [] { glViewport(0, 0, -1, -1); },
       report("invalid enumerant") + report("invalid value")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glEnable(0x1234);  // GL_INVALID_ENUM
    holdPendingGLErrors();
    c.raiseAfterHolding();
    ConsoleCapture capture;
    // Calls checkGLError until it returns true, collecting one report per false call. The cap of 4
    // ends the loop even if errors keep coming; at most two reports are expected.
    for (int call = 0; call < 4 && !checkGLError("drawing"); ++call) {
    }
    EXPECT_EQ(capture.err.str(), c.reports);
  }
}

TEST_F(ShaderTest, ReadShaderFileCases) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // Reading stops at the first NUL byte, so nul.vert gives before and leadingnul.vert gives
  // nothing. A file of exactly 1 << 20 = 1048576 bytes is still read in full.
  const Case cases[] = {
      {"plain.vert", "void main() {}\n", "void main() {}\n"},
      {"empty.vert", "", ""},
      {"nul.vert", std::string("before\0after", 12), "before"},
      {"leadingnul.vert", std::string("\0after", 6), ""},
      {"largest.vert", std::string(1 << 20, 'x'), std::string(1 << 20, 'x')},
  };
  for (const Case& c : cases) {
    std::string path = writeFile(c.name, c.bytes);
    ConsoleCapture capture;
    EXPECT_EQ(readShaderFile(path), c.text) << c.name;
    EXPECT_EQ(capture.out.str(), "") << c.name;
  }
  // plain.vert exists only because the loop wrote it, so the link has to come after the loop.
  const std::string link = pathOf("link.vert");
  ASSERT_EQ(symlink(pathOf("plain.vert").c_str(), link.c_str()), 0);
  ConsoleCapture capture;
  EXPECT_EQ(readShaderFile(link), "void main() {}\n");
  // An empty path gives an empty string without the cannot-open line that a missing file prints.
  EXPECT_EQ(readShaderFile(""), "");
  EXPECT_EQ(capture.out.str(), "");
  const std::string missing = pathOf("missing.frag");
  EXPECT_EQ(readShaderFile(missing), "");
  EXPECT_EQ(capture.out.str(), "Shader : cannot open " + missing + "\n");
  EXPECT_EQ(capture.err.str(), "");
}

// A fragment source that cannot be read: missing, or refused at once for
// not being a regular file of at most 1 MiB, with a line saying why.
TEST_F(ShaderTest, UnreadableFragmentSourceDeletesBothShaders) {
  std::string vertex = writeFile("good.vert", goodVertex);
  const std::string directory = pathOf("folder.frag");
  ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
  const std::string fifo = pathOf("fifo.frag");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string linkToFifo = pathOf("fifo-link.frag");
  ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
  // goodFragment followed by 1 MiB of spaces, so the file passes the limit by the length of the
  // shader text.
  const std::string overLong = writeFile("long.frag", std::string(goodFragment) + std::string(1 << 20, ' '));
  const std::string notRegular = " is not a regular file.\n";
  struct Case {
    std::string fragment;
    std::string why;
  };
  const Case cases[] = {
      {pathOf("missing.frag"), ""},
      {directory, "Error: the shader source " + directory + notRegular},
      {fifo, "Error: the shader source " + fifo + notRegular},
      {linkToFifo, "Error: the shader source " + linkToFifo + notRegular},
      {"/dev/zero", "Error: the shader source /dev/zero" + notRegular},
      {overLong, "Error: the shader source " + overLong + " is larger than 1 MiB (1048576 bytes).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    const HangGuard guard;
    ConsoleCapture capture;
    ShaderProgram* program = buildProgram(vertex, c.fragment);
    EXPECT_EQ(program, nullptr);
    // Two create lines show that both shaders exist before the fragment source is read, so the
    // failure path has to delete both; the glIsShader checks confirm it.
    std::vector<GLuint> ids = createdShaderIds(capture.out.str());
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], 0u);
    EXPECT_NE(ids[1], 0u);
    EXPECT_EQ(capture.out.str(), "Create shader id : " + std::to_string(ids[0]) +
                                     "\nCreate shader id : " + std::to_string(ids[1]) +
                                     "\nShader : cannot open " + c.fragment + "\n");
    EXPECT_EQ(capture.err.str(), c.why + "Unable to read shader source file" + c.fragment + "\n");
    EXPECT_FALSE(glIsShader(ids[0]));
    EXPECT_FALSE(glIsShader(ids[1]));
  }
}

TEST_F(ShaderTest, EmptyVertexSourceGivesNull) {
  std::string vertex = writeFile("empty.vert", "");
  std::string fragment = writeFile("good.frag", goodFragment);
  ConsoleCapture capture;
  EXPECT_EQ(buildProgram(vertex, fragment), nullptr);
  std::vector<GLuint> ids = createdShaderIds(capture.out.str());
  // Only one id appears: an unreadable vertex source stops the build before the fragment shader is
  // created.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(capture.out.str(), "Create shader id : " + std::to_string(ids[0]) + "\n");
  EXPECT_EQ(capture.err.str(), "Unable to read shader source file" + vertex + "\n");
  EXPECT_FALSE(glIsShader(ids[0]));
}

TEST_F(ShaderTest, SourceEndsAtNulByte) {
  std::string vertex = writeFile("nul.vert", std::string(goodVertex) + '\0' + "not GLSL at all");
  std::string fragment = writeFile("good.frag", goodFragment);
  ConsoleCapture capture;
  ShaderProgram* program = buildProgram(vertex, fragment);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(linkStatus(program), GL_TRUE);
  EXPECT_EQ(capture.err.str(), "");
  GLint length = 0;
  glGetShaderiv(program->vertexShader->id, GL_SHADER_SOURCE_LENGTH, &length);
  // GL_SHADER_SOURCE_LENGTH counts the null terminator, so size + 1 means GL was given goodVertex
  // and nothing after the NUL.
  EXPECT_EQ(length, static_cast<GLint>(std::string(goodVertex).size() + 1));
  releaseProgram(program);
}

TEST_F(ShaderTest, BrokenSourceIsReportedAndStillReturned) {
  std::string vertex = writeFile("good.vert", goodVertex);
  std::string fragment = writeFile("broken.frag", "#version 330 core\nvoid main() { oops }\n");
  ConsoleCapture capture;
  // buildProgram returns the program even when a shader fails to compile, so callers have to check
  // the link status themselves.
  ShaderProgram* program = buildProgram(vertex, fragment);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(linkStatus(program), GL_FALSE);
  const std::string err = capture.err.str();
  // rfind from position 0 can match only at the start, so the compile message has to be the first
  // thing on standard error.
  EXPECT_EQ(err.rfind("Unable to compile " + fragment + " : ", 0), 0u) << err;
  EXPECT_NE(err.find("Link message :"), std::string::npos) << err;
  const std::string out = capture.out.str();
  const std::string lastLine = "Program_id = " + std::to_string(program->program_id) + "\n";
  // Guards the subtraction below, which would wrap around if the output were shorter than the
  // expected line.
  ASSERT_GE(out.size(), lastLine.size());
  EXPECT_EQ(out.substr(out.size() - lastLine.size()), lastLine);
  releaseProgram(program);
}

TEST_F(ShaderTest, InvalidShaderTypeGivesIdZero) {
  ConsoleCapture capture;
  // glCreateShader returns 0 for an invalid type and raises GL_INVALID_ENUM, which the constructor
  // reports. loadSource then refuses id 0 without opening the file.
  Shader shader(0x1234);
  EXPECT_EQ(shader.id, 0u);
  EXPECT_FALSE(shader.loadSource(writeFile("good.vert", goodVertex)));
  EXPECT_EQ(capture.out.str(), "Create shader id : 0\n");
  EXPECT_EQ(capture.err.str(), dashes + "\nOpenGL Error  : Error:  : invalid enumerant\n" + dashes +
                                   "\nShader id is not valid !\n");
}

// Stand-ins for the GL's shader log queries, to reach the lengths 1 and 2.
GLint fakeLogLength = 0;
void GLAPIENTRY fakeGetShaderiv(GLuint, GLenum, GLint* value) { *value = fakeLogLength; }
// Writes size - 1 x characters and a terminator, so a reported length of 4 prints xxx.
void GLAPIENTRY fakeGetShaderInfoLog(GLuint, GLsizei size, GLsizei*, GLchar* log) {
  std::string text = std::string(static_cast<size_t>(size) - 1, 'x');
  std::copy(text.begin(), text.end(), log);
  log[size - 1] = '\0';
}

TEST_F(ShaderTest, PrintShaderLogNeedsMoreThanTheTerminator) {
  // Saves the GLEW pointers that glGetShaderiv and glGetShaderInfoLog dispatch through. No ASSERT
  // stands between the swap and the restore, so a failing case still puts the pointers back.
  PFNGLGETSHADERIVPROC savedGetShaderiv = __glewGetShaderiv;
  PFNGLGETSHADERINFOLOGPROC savedGetShaderInfoLog = __glewGetShaderInfoLog;
  __glewGetShaderiv = fakeGetShaderiv;
  __glewGetShaderInfoLog = fakeGetShaderInfoLog;
  // Lengths 0 and 1 print nothing, since 1 is only the terminator; from 2 on, the tag, a colon and
  // length - 1 characters are printed.
  const std::pair<GLint, std::string> cases[] = {{0, ""}, {1, ""}, {2, "msg : x\n"}, {4, "msg : xxx\n"}};
  Shader* shader = nullptr;
  {
    // Captured in its own scope, so the constructor's create line stays out of the per-case
    // captures.
    ConsoleCapture creation;
    shader = new Shader(GL_VERTEX_SHADER);
  }
  for (const auto& c : cases) {
    fakeLogLength = c.first;
    ConsoleCapture capture;
    shader->printShaderLog("msg");
    EXPECT_EQ(capture.err.str(), c.second) << "length " << c.first;
  }
  __glewGetShaderiv = savedGetShaderiv;
  __glewGetShaderInfoLog = savedGetShaderInfoLog;
  // Runs after the restore, so the real GL deletes the shader.
  glDeleteShader(shader->id);
  delete shader;
}

TEST_F(ShaderTest, LocationsOfATemporaryProgram) {
  std::string vertex = writeFile("good.vert", goodVertex);
  std::string fragment = writeFile("good.frag", goodFragment);
  ConsoleCapture capture;
  ShaderProgram* program = buildProgram(vertex, fragment);
  ASSERT_NE(program, nullptr);
  program->getAttribLocations();
  program->getUniformLocations();
  EXPECT_EQ(program->vertexInLoc, 0);
  EXPECT_GE(program->projectionMatrixLoc, 0);
  EXPECT_GE(program->globalColorLoc, 0);
  // None of these names appear in the two sources, so each lookup gives -1.
  const GLint absent[] = {program->normalInLoc,    program->colorInLoc,      program->texCoordInLoc,
                          program->mindirInLoc,    program->maxdirInLoc,     program->mincurvInLoc,
                          program->maxcurvInLoc,   program->viewMatrixLoc,   program->lightDirectionLoc,
                          program->qmFactorLoc,    program->tex0Loc,         program->intensifierLoc,
                          program->tcOffsetLoc};
  for (GLint location : absent) EXPECT_EQ(location, -1);
  GLint current = -1;
  // Looking up locations leaves no program bound and raises no GL error.
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0);
  EXPECT_TRUE(checkGLError("locations"));
  releaseProgram(program);
}

// Which of the sixteen contract names each real program declares, in the
// field order of ShaderProgram.
struct RealProgram {
  const char* name;
  ShaderProgram* (*build)();
  // Entry i matches entry i of the locations array in RealProgramsLinkWithTheirLocationTables:
  // eight attributes, then eight uniforms.
  bool declares[16];
};

const RealProgram realPrograms[] = {
    //  vertex normal color texCoord mindir maxdir mincurv maxcurv |
    //  projection view light qmFactor globalColor tex0 intensifier tc_offset
    {"PhongShader", createPhongProgram,
     {1, 1, 0, 0, 0, 0, 0, 0, /**/ 1, 1, 1, 0, 1, 0, 0, 0}},
    {"QuillmarkShader", createQuillmarkProgram,
     {1, 1, 0, 0, 1, 1, 1, 1, /**/ 1, 1, 1, 1, 1, 0, 0, 0}},
    {"QuillmarkTextureShader", createQuillmarkTextureProgram,
     {1, 0, 0, 1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 1, 1, 1}},
    {"stdTextureShader", createStdTextureProgram,
     {1, 0, 0, 1, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 1, 0, 0}},
};

TEST_F(ShaderTest, RealProgramsLinkWithTheirLocationTables) {
  for (const RealProgram& real : realPrograms) {
    ConsoleCapture capture;
    ShaderProgram* program = real.build();
    ASSERT_NE(program, nullptr) << real.name;
    program->getAttribLocations();
    program->getUniformLocations();
    EXPECT_EQ(linkStatus(program), GL_TRUE) << real.name;
    EXPECT_EQ(capture.err.str(), "") << real.name;
    EXPECT_EQ(capture.out.str(), "Create shader id : " + std::to_string(program->vertexShader->id) +
                                     "\nCreate shader id : " +
                                     std::to_string(program->fragmentShader->id) +
                                     "\nProgram_id = " + std::to_string(program->program_id) + "\n")
        << real.name;
    const GLint locations[16] = {
        program->vertexInLoc,         program->normalInLoc,   program->colorInLoc,
        program->texCoordInLoc,       program->mindirInLoc,   program->maxdirInLoc,
        program->mincurvInLoc,        program->maxcurvInLoc,  program->projectionMatrixLoc,
        program->viewMatrixLoc,       program->lightDirectionLoc, program->qmFactorLoc,
        program->globalColorLoc,      program->tex0Loc,       program->intensifierLoc,
        program->tcOffsetLoc};
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(locations[i] >= 0, real.declares[i]) << real.name << " field " << i;
    EXPECT_TRUE(checkGLError(real.name));
    releaseProgram(program);
  }
}

}  // namespace
