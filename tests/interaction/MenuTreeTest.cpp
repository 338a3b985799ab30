#include "app/Menus.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The test executable defines the four menu calls itself: the viewer's
// calls land here and are written down as text lines.
static std::vector<std::string> menuCalls;
static int menusCreated = 0;
static bool everyHandlerIsMenuSelect = true;

int glutCreateMenu(void (*callback)(int)) {
  if (callback != menuSelect) everyHandlerIsMenuSelect = false;
  ++menusCreated;
  menuCalls.push_back("menu " + std::to_string(menusCreated));
  return menusCreated;
}

void glutAddMenuEntry(const char* label, int value) {
  menuCalls.push_back(std::string("entry ") + label + " = " + std::to_string(value));
}

void glutAddSubMenu(const char* label, int subMenu) {
  menuCalls.push_back(std::string("cascade ") + label + " -> " + std::to_string(subMenu));
}

void glutAttachMenu(int button) { menuCalls.push_back("attach " + std::to_string(button)); }

TEST(MenuTree, EightSubmenusThenTheMainMenuOnTheRightButton) {
  createMenus();
  const std::vector<std::string> expected = {
      "menu 1",
      "entry Rouge = 1", "entry Vert = 2", "entry Bleu = 3", "entry Jaune = 4", "entry Gris clair = 5",
      "menu 2",
      "entry Blanc = 6", "entry Noir = 7", "entry Gris = 8",
      "menu 3",
      "entry -2.9 = 9", "entry -4 = 10", "entry -5.9 = 11", "entry -6.4 = 12", "entry -7.1 = 13",
      "entry -7.9 = 27", "entry -9.5 = 28", "entry -10.5 = 29", "entry -12.5 = 36",
      "menu 4",
      "entry 0 = 30", "entry 0.5 = 31", "entry 1.0 = 32", "entry 2.0 = 33", "entry 5.0 = 34", "entry 7.0 = 35",
      "menu 5",
      "entry 1 = 39", "entry 2 = 40", "entry 4 = 41", "entry 10 = 42",
      "menu 6",
      "entry Afficher les lignes du mod\xe8le = 14", "entry Afficher le mod\xe8le = 16",
      "entry Afficher les Quillmark = 17", "entry Detecter les contours = 18",
      "menu 7",
      "entry Dragon = 19", "entry Boite = 20", "entry Ange = 21", "entry Cube arrondi = 22",
      "entry Nappe de table = 23", "entry Chameau = 24", "entry Visage = 25",
      "entry Ange d\xe9" "capit\xe9 = 26", "entry Mains = 37", "entry Dragon chinois = 38", "entry Masque = 43",
      "menu 8",
      "entry Ouvrir une configuration = 44", "entry Par defaut = 45",
      "menu 9",
      "cascade Ouvrir un mod\xe8le -> 7", "cascade Gestion de la camera -> 8", "cascade Couleur du fond -> 2",
      "cascade Couleur du maillage -> 1", "cascade Modifier le tau -> 3", "cascade Modifier l'intensit\xe9 -> 4",
      "cascade Epaisseur des contours -> 5", "cascade Options d'affichage -> 6",
      "attach 2",
  };
  EXPECT_EQ(menuCalls, expected);
  EXPECT_TRUE(everyHandlerIsMenuSelect);
  EXPECT_EQ(GLUT_RIGHT_BUTTON, 2);
}
