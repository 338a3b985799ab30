#include "app/Menus.h"

#include "app/CameraSettings.h"
#include "app/Framing.h"
#include "app/ProgramSwitch.h"
#include "app/Scene.h"
#include "app/ViewerState.h"
#include "mesh/Model.h"

#include <GL/freeglut.h>

#include <cstddef>
#include <iostream>

// Labels are Windows-1252 bytes.
struct ColorEntry {
  const char* label;
  int id;
  glm::vec4 color;
};

struct ValueEntry {
  const char* label;
  int id;
  float value;
};

struct ModelEntry {
  const char* label;
  int id;
  const char* path;
};

struct PlainEntry {
  const char* label;
  int id;
};

static const ColorEntry meshColorEntries[] = {
    {"Rouge", 1, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)},
    {"Vert", 2, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)},
    {"Bleu", 3, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)},
    {"Jaune", 4, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f)},
    {"Gris clair", 5, glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)},
};

static const ColorEntry backgroundEntries[] = {
    {"Blanc", 6, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)},
    {"Noir", 7, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
    {"Gris", 8, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f)},
};

static const ValueEntry thresholdEntries[] = {
    {"-2.9", 9, -2.9f},  {"-4", 10, -4.0f},   {"-5.9", 11, -5.9f},
    {"-6.4", 12, -6.4f}, {"-7.1", 13, -7.1f}, {"-7.9", 27, -7.9f},
    {"-9.5", 28, -9.5f}, {"-10.5", 29, -10.5f}, {"-12.5", 36, -12.5f},
};

static const ValueEntry intensityEntries[] = {
    {"0", 30, 0.0f},   {"0.5", 31, 0.5f}, {"1.0", 32, 1.0f},
    {"2.0", 33, 2.0f}, {"5.0", 34, 5.0f}, {"7.0", 35, 7.0f},
};

static const ValueEntry thicknessEntries[] = {
    {"1", 39, 1.0f}, {"2", 40, 2.0f}, {"4", 41, 4.0f}, {"10", 42, 10.0f},
};

enum DisplayId { showLinesId = 14, showModelId = 16, showQuillmarkId = 17, detectContoursId = 18 };
enum CameraId { openCameraFileId = 44, defaultCameraId = 45 };

static const PlainEntry displayEntries[] = {
    {"Afficher les lignes du mod\xe8le", showLinesId},
    {"Afficher le mod\xe8le", showModelId},
    {"Afficher les Quillmark", showQuillmarkId},
    {"Detecter les contours", detectContoursId},
};

static const ModelEntry modelEntries[] = {
    {"Dragon", 19, "models/Gong12_decim0.10.off"},
    {"Boite", 20, "models/box.off"},
    {"Ange", 21, "models/angel_118k.off"},
    {"Cube arrondi", 22, "models/roundedcube.off"},
    {"Nappe de table", 23, "models/tablecloth.off"},
    {"Chameau", 24, "models/camel.off.txt"},
    {"Visage", 25, "models/igea.off"},
    {"Ange d\xe9"
     "capit\xe9",
     26, "models/victoire_fixed.off"},
    {"Mains", 37, "models/hand.off"},
    {"Dragon chinois", 38, "models/dragon_ch.off"},
    {"Masque", 43, "models/Mask.off"},
};

static const PlainEntry cameraEntries[] = {
    {"Ouvrir une configuration", openCameraFileId},
    {"Par defaut", defaultCameraId},
};

// The entry of table that carries id; null when none does.
template <typename Entry, std::size_t count>
static const Entry* findEntry(const Entry (&table)[count], int id) {
  for (const Entry& entry : table)
    if (entry.id == id) return &entry;
  return nullptr;
}

// A submenu of table's entries, handled by menuSelect; its handle.
template <typename Entry, std::size_t count>
static int createSubMenu(const Entry (&table)[count]) {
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
  Model* replaced = currentModel;
  currentModel = new Model();
  delete replaced;
  loadModel(path);
  loadCameraSettings();
  initScene();
}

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
