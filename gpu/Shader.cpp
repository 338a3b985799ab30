/*
 * Loads GLSL sources from disk, compiles them into shader objects and links them into
 * ShaderProgram objects whose attribute and uniform locations are cached in members.
 * readShaderFile bounds each read at 1 MiB and cuts the text at its first NUL; Shader::loadSource
 * feeds that text to OpenGL and prints the compile log. buildProgram creates both shaders, then
 * the program, attaches and links; the location fillers are separate calls, made after linking,
 * that walk two tables of member pointers. The four named builders only map a program name to its
 * shaders/<name>.vert and .frag paths.
 */
#include "gpu/Shader.h"

#include "gpu/GLError.h"
#include "mesh/RegularFile.h"

#include <cstddef>
#include <iostream>
#include <memory>
#include <vector>

// The longest shader source read: 1 MiB.
static const size_t largestSource = 1 << 20;

// The bytes of in, read in chunks until it ends or holds more than
// largestSource, so that a longer file shows without being read whole.
static std::string readBounded(std::istream& in) {
  std::string bytes;
  char chunk[4096];
  // The loop stops once more than largestSource bytes are held, so at most one 4096-byte chunk
  // beyond the limit is read; that surplus is what lets the caller tell an over-long file from one
  // of exactly 1 MiB.
  while (bytes.size() <= largestSource && in.read(chunk, sizeof chunk).gcount() > 0)
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
  return bytes;
}

std::string readShaderFile(std::string fileName) {
  // An empty name opens nothing and prints nothing; the caller sees the same empty text as for an
  // unreadable file.
  if (fileName.empty()) return std::string();
  bool notRegular = false;
  const std::unique_ptr<std::istream> file = openRegularFile(fileName, &notRegular);
  std::string bytes = file ? readBounded(*file) : std::string();
  // Exactly largestSource bytes is accepted; largestSource + 1 or more is rejected.
  const bool tooLong = bytes.size() > largestSource;
  if (!file || tooLong) {
    std::cout << "Shader : cannot open " << fileName << std::endl;
    // The standard-output line is printed for every failure; the standard-error reason is added
    // only for a non-regular file or an over-long one.
    if (notRegular) std::cerr << "Error: the shader source " << fileName << " is not a regular file." << std::endl;
    if (tooLong)
      std::cerr << "Error: the shader source " << fileName << " is larger than 1 MiB (" << largestSource
                << " bytes)." << std::endl;
    return std::string();
  }
  // Text after an embedded NUL is dropped, so a file that begins with NUL reads as empty and
  // loadSource rejects it as unreadable.
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  return bytes;
}

Shader::Shader(GLenum type) : id(glCreateShader(type)) {
  std::cout << "Create shader id : " << id << std::endl;
}

bool Shader::loadSource(std::string fileName) {
  // Each of these calls reads and reports one pending or held error, so errors left from earlier
  // work are shown before this shader's own.
  checkGLError("Error: ");
  if (id == 0) {
    std::cerr << "Shader id is not valid !" << std::endl;
    return false;
  }
  checkGLError("Error: ");
  std::string text = readShaderFile(fileName);
  if (text.empty()) {
    std::cerr << "Unable to read shader source file" << fileName << std::endl;
    return false;
  }
  checkGLError("Error: ");
  const GLchar* source = text.c_str();
  glShaderSource(id, 1, &source, nullptr);
  checkGLError("Unable to attach source");
  glCompileShader(id);
  // A failed compile is only logged here; loadSource still returns true, and the failure shows up
  // at link time.
  printShaderLog("Unable to compile " + fileName);
  return true;
}

void Shader::printShaderLog(std::string message) {
  GLint length = 0;
  glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // The length counts the terminating NUL, so 0 or 1 means an empty log and nothing is printed.
  if (length <= 1) return;
  std::vector<GLchar> log(static_cast<size_t>(length), '\0');
  glGetShaderInfoLog(id, length, nullptr, log.data());
  std::cerr << message << " : " << log.data() << std::endl;
}

// -1 is the value glGetAttribLocation and glGetUniformLocation give for an absent name, so an
// unfilled location reads as absent.
ShaderProgram::ShaderProgram()
    : program_id(glCreateProgram()), vertexShader(nullptr), fragmentShader(nullptr),
      vertexInLoc(-1), normalInLoc(-1), colorInLoc(-1), texCoordInLoc(-1),
      mindirInLoc(-1), maxdirInLoc(-1), mincurvInLoc(-1), maxcurvInLoc(-1),
      projectionMatrixLoc(-1), viewMatrixLoc(-1), lightDirectionLoc(-1), qmFactorLoc(-1),
      globalColorLoc(-1), tex0Loc(-1), intensifierLoc(-1), tcOffsetLoc(-1) {}

void ShaderProgram::linkProgram() {
  glLinkProgram(program_id);
  GLint length = 0;
  glGetProgramiv(program_id, GL_INFO_LOG_LENGTH, &length);
  if (length > 1) {
    std::vector<GLchar> log(static_cast<size_t>(length), '\0');
    glGetProgramInfoLog(program_id, length, nullptr, log.data());
    // No newline is added here; the log text supplies its own line end, if any.
    std::cerr << "Link message :" << log.data();
  }
  std::cout << "Program_id = " << program_id << std::endl;
}

// One cached location: the member that holds it and the name asked for.
struct NamedLocation {
  // A pointer to member, so one table entry can name the same field in any ShaderProgram.
  GLint ShaderProgram::*location;
  const char* name;
};

// Both tables are in query order.
static const NamedLocation attributeLocations[] = {
    {&ShaderProgram::vertexInLoc, "vertex_in"},     {&ShaderProgram::normalInLoc, "normal_in"},
    {&ShaderProgram::colorInLoc, "color_in"},       {&ShaderProgram::texCoordInLoc, "texCoord_in"},
    {&ShaderProgram::mincurvInLoc, "mincurv_in"},   {&ShaderProgram::maxcurvInLoc, "maxcurv_in"},
    {&ShaderProgram::mindirInLoc, "mindir_in"},     {&ShaderProgram::maxdirInLoc, "maxdir_in"},
};

static const NamedLocation uniformLocations[] = {
    {&ShaderProgram::projectionMatrixLoc, "projectionMatrix"},
    {&ShaderProgram::viewMatrixLoc, "viewMatrix"},
    {&ShaderProgram::lightDirectionLoc, "light_direction"},
    {&ShaderProgram::qmFactorLoc, "qmFactor"},
    {&ShaderProgram::intensifierLoc, "intensifier"},
    {&ShaderProgram::tcOffsetLoc, "tc_offset"},
    {&ShaderProgram::globalColorLoc, "globalColor"},
    {&ShaderProgram::tex0Loc, "tex0"},
};

// Asks query for every name of table with program current; none afterwards.
template <typename Query, std::size_t count>
static void fillLocations(ShaderProgram& program, const NamedLocation (&table)[count], Query query) {
  glUseProgram(program.program_id);
  // Each query result is stored through the entry's member pointer, e.g. "vertex_in" lands in
  // program.vertexInLoc.
  for (const NamedLocation& entry : table) program.*entry.location = query(program.program_id, entry.name);
  glUseProgram(0);
}

void ShaderProgram::getAttribLocations() { fillLocations(*this, attributeLocations, glGetAttribLocation); }

void ShaderProgram::getUniformLocations() { fillLocations(*this, uniformLocations, glGetUniformLocation); }

static void deleteShader(Shader* shader) {
  glDeleteShader(shader->id);
  delete shader;
}

// Shaders are created before the program, so a failed source leaves no program object to delete.
ShaderProgram* buildProgram(std::string vertexFileName, std::string fragmentFileName) {
  Shader* vertex = new Shader(GL_VERTEX_SHADER);
  if (!vertex->loadSource(vertexFileName)) {
    deleteShader(vertex);
    return nullptr;
  }
  Shader* fragment = new Shader(GL_FRAGMENT_SHADER);
  if (!fragment->loadSource(fragmentFileName)) {
    // Both shaders are deleted when the second fails, since no program owns the first yet.
    deleteShader(vertex);
    deleteShader(fragment);
    return nullptr;
  }
  ShaderProgram* program = new ShaderProgram();
  // From here the program holds both Shader objects; buildProgram keeps no other pointer to them.
  program->vertexShader = vertex;
  glAttachShader(program->program_id, vertex->id);
  checkGLError("attachment error for vertex shader");
  program->fragmentShader = fragment;
  glAttachShader(program->program_id, fragment->id);
  checkGLError("attachment error for fragment shader");
  program->linkProgram();
  return program;
}

ProgramSources programSources(const std::string& name) {
#ifdef _WIN32
  const std::string folder = "shaders\\";
#else
  const std::string folder = "shaders/";
#endif
  // For name "PhongShader" this gives "shaders/PhongShader.vert" and "shaders/PhongShader.frag",
  // with a backslash on Windows.
  return {folder + name + ".vert", folder + name + ".frag"};
}

static ShaderProgram* buildNamedProgram(const char* name) {
  const ProgramSources sources = programSources(name);
  return buildProgram(sources.vertex, sources.fragment);
}

ShaderProgram* createPhongProgram() { return buildNamedProgram(phongProgramName); }
ShaderProgram* createQuillmarkProgram() { return buildNamedProgram(quillmarkProgramName); }
ShaderProgram* createQuillmarkTextureProgram() { return buildNamedProgram(quillmarkTextureProgramName); }
ShaderProgram* createStdTextureProgram() { return buildNamedProgram(stdTextureProgramName); }
