/*
 * runViewer loads the default model from disk, then opens the window and its context, builds the
 * menus and registers the callbacks. It then loads GL through GLEW, which needs that context,
 * queries the render target limits, builds the shaders and the scene, and enters the main loop. A
 * failure of GLEW or of a shader build returns 1 before the loop starts.
 */
#include "app/Startup.h"

#include "app/Display.h"
#include "app/Input.h"
#include "app/Menus.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "gpu/DriverLibraries.h"
#include "gpu/RenderTarget.h"
#include "mesh/ConsoleLog.h"
#include "mesh/Model.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <iostream>

// One shader program to build: its factory, the global it fills and its name for the error
// message.
struct ProgramBuild {
  ShaderProgram* (*build)();
  ShaderProgram** global;
  const char* name;  // for the message when the build fails
};

static const ProgramBuild programBuilds[] = {
    {createPhongProgram, &phongProgram, phongProgramName},
    {createQuillmarkProgram, &quillmarkProgram, quillmarkProgramName},
    {createQuillmarkTextureProgram, &quillmarkTextureProgram, quillmarkTextureProgramName},
    {createStdTextureProgram, &stdTextureProgram, stdTextureProgramName},
};

bool initShaders() {
  for (const ProgramBuild& entry : programBuilds) {
    ShaderProgram* program = entry.build();
    *entry.global = program;
    if (!program) {
      const ProgramSources sources = programSources(entry.name);
      std::cerr << "Error: cannot build the program from " << sources.vertex << " and "
                << sources.fragment << " (a source file is missing or empty); the viewer stops."
                << std::endl;
      return false;
    }
    // Locations are read right after each build, before anything draws with the program.
    program->getAttribLocations();
    program->getUniformLocations();
  }
  return true;
}

static void openWindow(int* argc, char** argv) {
  glutInit(argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitContextVersion(3, 3);
  glutInitContextFlags(GLUT_DEBUG);
  glutInitWindowSize(windowWidth, windowHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow(windowTitle.c_str());
}

static void registerCallbacks() {
  glutDisplayFunc(display);
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard);
  glutMouseFunc(mouse);
  glutMouseWheelFunc(mouseWheel);
  glutMotionFunc(motion);
}

// Loads the GL entry points and prints the driver report. False when GLEW
// failed or OpenGL 3.3 is missing: nothing of 3.3 may be called then.
static bool initGlew() {
  // Set before glewInit so that it looks up entry points the driver does not list as extensions.
  glewExperimental = GL_TRUE;
  const GLenum status = glewInit();
  if (status != GLEW_OK) {
    std::cerr << "Error: " << glewGetErrorString(status) << std::endl;
    return false;
  }
  if (!GLEW_VERSION_3_3) return false;
  std::cout << "Driver supports OpenGL 3.3" << std::endl;
  std::cout << "Using GLEW " << glewGetString(GLEW_VERSION) << std::endl;
  std::cout << "Vendor: " << glGetString(GL_VENDOR) << std::endl;
  std::cout << "Renderer: " << glGetString(GL_RENDERER) << std::endl;
  std::cout << "Version: " << glGetString(GL_VERSION) << std::endl;
  std::cout << "GLSL: " << glGetString(GL_SHADING_LANGUAGE_VERSION) << std::endl;
  return true;
}

int runViewer(int argc, char** argv) {
  currentModel = new Model();
  loadModel("models/Gong12_decim0.10.off");
  printBanner(std::cout, "--- Init GLEW and compile GLSL Shaders");
  openWindow(&argc, argv);
  keepLoadedLibrariesMapped();
  createMenus();
  registerCallbacks();
  if (!initGlew()) {
    std::cerr << "Error: OpenGL 3.3 is not available; the viewer stops." << std::endl;
    return 1;
  }
  // Runs after GLEW and before initScene, which sizes the render target at windowWidth x
  // windowHeight.
  queryTargetLimits();
  if (!initShaders()) return 1;
  initScene();
  glutMainLoop();
  return 0;
}
