#ifndef QUILLMARK_GPU_SHADER_H
#define QUILLMARK_GPU_SHADER_H

#include <GL/glew.h>

#include <string>

// One GLSL shader object.
struct Shader {
  GLuint id;

  // glCreateShader(type); prints "Create shader id : <id>".
  explicit Shader(GLenum type);
  // Reads and compiles fileName; false when the shader object or the source
  // is missing, true otherwise, compiled or not (the log is printed).
  bool loadSource(std::string fileName);
  // Prints "<message> : <log>" on standard error when the info log is not empty.
  void printShaderLog(std::string message);
};

// One linked program with the cached locations of the shader contract's names.
struct ShaderProgram {
  GLuint program_id;
  Shader* vertexShader;
  Shader* fragmentShader;
  GLint vertexInLoc;
  GLint normalInLoc;
  GLint colorInLoc;
  GLint texCoordInLoc;
  GLint mindirInLoc;
  GLint maxdirInLoc;
  GLint mincurvInLoc;
  GLint maxcurvInLoc;
  GLint projectionMatrixLoc;
  GLint viewMatrixLoc;
  GLint lightDirectionLoc;
  GLint qmFactorLoc;
  GLint globalColorLoc;
  GLint tex0Loc;
  GLint intensifierLoc;
  GLint tcOffsetLoc;

  // glCreateProgram; no shaders yet, every location -1.
  ShaderProgram();
  // Links; prints the link log (standard error) and "Program_id = <id>".
  void linkProgram();
  // Fill the eight attribute and the eight uniform locations (-1 for a name
  // the program lacks); no program is current afterwards.
  void getAttribLocations();
  void getUniformLocations();
};

// The whole text of fileName up to its first NUL byte; empty when unreadable.
// Only a regular file (also through symbolic links) of at most 1 MiB is
// read: anything else is reported like a file that cannot be opened, with a
// line on standard error saying why.
std::string readShaderFile(std::string fileName);

// Compiles both sources and links them into a new program; prints the shader
// ids, logs and "Program_id = <id>". Null, with both shaders deleted and no
// program made, when a source cannot be loaded.
ShaderProgram* buildProgram(std::string vertexFileName, std::string fragmentFileName);

// The name of each program; its sources are shaders/<name>.vert and .frag.
const char* const phongProgramName = "PhongShader";
const char* const quillmarkProgramName = "QuillmarkShader";
const char* const quillmarkTextureProgramName = "QuillmarkTextureShader";
const char* const stdTextureProgramName = "stdTextureShader";

// The two source paths of the program called name, as the builders open
// them: "shaders/<name>.vert" and ".frag", with the platform's separator.
struct ProgramSources {
  std::string vertex;
  std::string fragment;
};
ProgramSources programSources(const std::string& name);

// Each builds its named program from its two sources; null when a source
// cannot be loaded.
ShaderProgram* createPhongProgram();
ShaderProgram* createQuillmarkProgram();
ShaderProgram* createQuillmarkTextureProgram();
ShaderProgram* createStdTextureProgram();

#endif
