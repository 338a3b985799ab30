/*
 * Builds the right-button menu from the tables of app/MenuEntries.h and dispatches the choices.
 * createSubMenu makes one submenu per table, and the top-level menu then links them in its own
 * order. menuSelect passes each id to selectEntry, which tries it against every table in turn. An
 * id found in no table only causes a redraw.
 */
#include "app/Menus.h"

#include "app/CameraSettings.h"
#include "app/Framing.h"
#include "app/MenuEntries.h"
#include "app/ProgramSwitch.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "mesh/Model.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <iostream>

// The entry of table that carries id; null when none does.
template <typename Entry, std::size_t count>
static const Entry* findEntry(const Entry (&table)[count], int id) {
  // A linear scan that returns the first match.
  for (const Entry& entry : table)
    if (entry.id == id) return &entry;
  return nullptr;
}

// A submenu of table's entries, handled by menuSelect; its handle.
template <typename Entry, std::size_t count>
static int createSubMenu(const Entry (&table)[count]) {
  // glutCreateMenu makes the new menu current, so it must be filled with entries before the next
  // menu is created.
  const int menu = glutCreateMenu(menuSelect);
  for (const Entry& entry : table) glutAddMenuEntry(entry.label, entry.id);
  return menu;
}

void createMenus() {
  const int meshColorMenu = createSubMenu(meshColorEntries);
  const int backgroundMenu = createSubMenu(backgroundEntries);
  const int thresholdMenu = createSubMenu(thresholdEntries);
  const int intensityMenu = createSubMenu(intensityEntries);
  const int thicknessMenu = createSubMenu(thicknessEntries);
  const int displayMenu = createSubMenu(displayEntries);
  const int modelMenu = createSubMenu(modelEntries);
  const int cameraMenu = createSubMenu(cameraEntries);
  // The top-level menu is created last so that it is current for glutAddSubMenu and
  // glutAttachMenu. Its submenus must already exist when it is linked.
  glutCreateMenu(menuSelect);
  glutAddSubMenu("Ouvrir un mod\xe8le", modelMenu);
  glutAddSubMenu("Gestion de la camera", cameraMenu);
  glutAddSubMenu("Couleur du fond", backgroundMenu);
  glutAddSubMenu("Couleur du maillage", meshColorMenu);
  glutAddSubMenu("Modifier le tau", thresholdMenu);
  glutAddSubMenu("Modifier l'intensit\xe9", intensityMenu);
  glutAddSubMenu("Epaisseur des contours", thicknessMenu);
  glutAddSubMenu("Options d'affichage", displayMenu);
  glutAttachMenu(GLUT_RIGHT_BUTTON);
}

// A new current model from path, the camera dialogue and a new scene.
static void loadMenuModel(const char* path) {
  // currentModel points at the new Model before the old one is deleted, so it never holds a freed
  // pointer.
  Model* replaced = currentModel;
  currentModel = new Model();
  delete replaced;
  loadModel(path);
  // The camera dialogue must run before initScene, because initScene ends in fitModelToView, which
  // reads cameraFileLoaded and cameraPose.
  loadCameraSettings();
  initScene();
}

// Each mode sets the model-pass flag and, except for showLinesId, also sets the screen-pass flag.
// detectContoursId leaves showLines as it was.
static void selectDisplay(int id) {
  switch (id) {
    case showLinesId:
      switchModelPassProgram(false);
      showLines = true;
      break;
    case showModelId:
      switchModelPassProgram(false);
      showLines = false;
      switchScreenPassProgram(false);
      break;
    case showQuillmarkId:
      switchModelPassProgram(true);
      showLines = false;
      switchScreenPassProgram(false);
      break;
    case detectContoursId:
      switchModelPassProgram(true);
      switchScreenPassProgram(true);
      break;
  }
}

static void selectCamera(int id) {
  // loadCameraSettings clears cameraFileLoaded first, so declining the dialogue also gives the
  // default camera. Either way, fitModelToView resets the model matrix and discards any rotations.
  if (id == openCameraFileId)
    loadCameraSettings();
  else
    cameraFileLoaded = false;
  fitModelToView();
}

static void selectEntry(int id) {
  if (const ColorEntry* entry = findEntry(meshColorEntries, id)) meshColor = entry->color;
  if (const ColorEntry* entry = findEntry(backgroundEntries, id)) backgroundColor = entry->color;
  if (const ValueEntry* entry = findEntry(thresholdEntries, id)) tau = entry->value;
  if (const ValueEntry* entry = findEntry(intensityEntries, id)) intensity = entry->value;
  if (const ValueEntry* entry = findEntry(thicknessEntries, id)) contourThickness = entry->value;
  if (findEntry(displayEntries, id)) selectDisplay(id);
  if (const ModelEntry* entry = findEntry(modelEntries, id)) loadMenuModel(entry->path);
  if (findEntry(cameraEntries, id)) selectCamera(id);
}

void menuSelect(int id) {
  std::cout << ">> Select menu item" << std::endl;
  selectEntry(id);
  glutPostRedisplay();
}
