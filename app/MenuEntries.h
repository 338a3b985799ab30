/*
 * Constant tables that feed both the building of the right-button menu and the handling of each
 * choice. Every entry pairs a label with the id the handler receives, and some pair it with the
 * colour, value or model path that the choice commits. Menus.cpp searches every table for a chosen
 * id, so an id shared by two tables would apply both entries. Ids follow neither table order nor
 * position.
 */
#ifndef QUILLMARK_APP_MENUENTRIES_H
#define QUILLMARK_APP_MENUENTRIES_H

#include <glm/glm.hpp>

// The entries of the eight submenus, in menu order: label (Windows-1252
// bytes), the id menuSelect receives, and what the entry sets or opens.

struct ColorEntry {
  // Passed to glutAddMenuEntry unchanged.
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
  // Passed to loadModel as written.
  const char* path;
};

struct PlainEntry {
  const char* label;
  int id;
};

// Copied into meshColor, which the model pass sends as its global colour.
inline const ColorEntry meshColorEntries[] = {
    {"Rouge", 1, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)},
    {"Vert", 2, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)},
    {"Bleu", 3, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)},
    {"Jaune", 4, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f)},
    {"Gris clair", 5, glm::vec4(0.7f, 0.7f, 0.7f, 1.0f)},
};

inline const ColorEntry backgroundEntries[] = {
    {"Blanc", 6, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f)},
    {"Noir", 7, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)},
    {"Gris", 8, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f)},
};

// Copied into tau, which the model pass sends only while the Quillmark program draws.
inline const ValueEntry thresholdEntries[] = {
    {"-2.9", 9, -2.9f},  {"-4", 10, -4.0f},   {"-5.9", 11, -5.9f},
    {"-6.4", 12, -6.4f}, {"-7.1", 13, -7.1f}, {"-7.9", 27, -7.9f},
    {"-9.5", 28, -9.5f}, {"-10.5", 29, -10.5f}, {"-12.5", 36, -12.5f},
};

// Copied into intensity, which the screen pass sends only with the contour program.
inline const ValueEntry intensityEntries[] = {
    {"0", 30, 0.0f},   {"0.5", 31, 0.5f}, {"1.0", 32, 1.0f},
    {"2.0", 33, 2.0f}, {"5.0", 34, 5.0f}, {"7.0", 35, 7.0f},
};

// Multiplied into the texel offsets over the window size: thickness 2 at width 800 gives dx =
// 0.0025.
inline const ValueEntry thicknessEntries[] = {
    {"1", 39, 1.0f}, {"2", 40, 2.0f}, {"4", 41, 4.0f}, {"10", 42, 10.0f},
};

// These ids are named because selectDisplay and selectCamera switch on them.
enum DisplayId { showLinesId = 14, showModelId = 16, showQuillmarkId = 17, detectContoursId = 18 };
enum CameraId { openCameraFileId = 44, defaultCameraId = 45 };

inline const PlainEntry displayEntries[] = {
    {"Afficher les lignes du mod\xe8le", showLinesId},
    {"Afficher le mod\xe8le", showModelId},
    {"Afficher les Quillmark", showQuillmarkId},
    {"Detecter les contours", detectContoursId},
};

// Splitting a label into two literals ends a hex escape, because an escape followed by a hex
// letter such as c would take that letter in.
inline const ModelEntry modelEntries[] = {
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

inline const PlainEntry cameraEntries[] = {
    {"Ouvrir une configuration", openCameraFileId},
    {"Par defaut", defaultCameraId},
};

#endif
