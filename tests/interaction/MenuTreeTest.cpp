/*
 * Checks the menu tree the viewer builds by replacing the four GLUT menu calls with versions that
 * record each call as a line of text, then comparing the whole record after one createMenus call.
 * glutCreateMenu numbers menus from 1 in creation order and notes whether any callback differs
 * from menuSelect. glutAddMenuEntry adds whatever effectOf finds for the entry's id in the six
 * entry tables. The expected list therefore fixes every label, id, table value, submenu number and
 * the final attach. The recorded state is static and never cleared, so createMenus may run only
 * once in this process for the comparison to hold.
 */
#include "app/MenuEntries.h"
#include "app/Menus.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// What the menu's own tables give the entry id: " : colour r g b a",
// " : value v" or " : file path"; nothing for the display and camera entries.
template <typename Entry, std::size_t count, typename Print>
static void describe(const Entry (&table)[count], int id, std::ostringstream& text, Print print) {
  // Every matching entry prints, so an id found twice in one table, or in two tables, adds two
  // suffixes, and the expected transcript would no longer match.
  for (const Entry& entry : table)
    if (entry.id == id) print(entry, text);
}

// An id found in no table gets an empty suffix, which is why the display entries (14 to 18) and
// the configuration entries (44, 45) end right after their id.
static std::string effectOf(int id) {
  std::ostringstream text;
  // Colour channels print at the stream's default precision, so 0.7 prints as "0.7" and 1.0 prints
  // as "1".
  auto colour = [](const ColorEntry& e, std::ostringstream& out) {
    out << " : colour " << e.color.r << " " << e.color.g << " " << e.color.b << " " << e.color.a;
  };
  // The same default formatting turns the value 1.0 into "1", giving "entry 1.0 = 32 : value 1":
  // the label keeps its own text, but the value does not.
  auto value = [](const ValueEntry& e, std::ostringstream& out) { out << " : value " << e.value; };
  auto file = [](const ModelEntry& e, std::ostringstream& out) { out << " : file " << e.path; };
  // The tables are searched in this fixed order, which only matters when one id appears in more
  // than one table.
  describe(meshColorEntries, id, text, colour);
  describe(backgroundEntries, id, text, colour);
  describe(thresholdEntries, id, text, value);
  describe(intensityEntries, id, text, value);
  describe(thicknessEntries, id, text, value);
  describe(modelEntries, id, text, file);
  return text.str();
}

// The test executable defines the four menu calls itself: the viewer's
// calls land here and are written down as text lines, each entry with what
// its table entry sets or opens.
static std::vector<std::string> menuCalls;
// Serves as both the count and the id handed back, so "cascade ... -> 7" in the transcript names
// the seventh menu created.
static int menusCreated = 0;
// Starts true, and a single call with any other callback clears it for the rest of the run.
static bool everyHandlerIsMenuSelect = true;

// The returned count is what createMenus later passes to glutAddSubMenu, so the cascade lines show
// which created menu each submenu refers to.
int glutCreateMenu(void (*callback)(int)) {
  if (callback != menuSelect) everyHandlerIsMenuSelect = false;
  ++menusCreated;
  menuCalls.push_back("menu " + std::to_string(menusCreated));
  return menusCreated;
}

void glutAddMenuEntry(const char* label, int value) {
  menuCalls.push_back(std::string("entry ") + label + " = " + std::to_string(value) + effectOf(value));
}

void glutAddSubMenu(const char* label, int subMenu) {
  menuCalls.push_back(std::string("cascade ") + label + " -> " + std::to_string(subMenu));
}

// The button is recorded as a bare number, and the test checks separately that this number is the
// right-button constant.
void glutAttachMenu(int button) { menuCalls.push_back("attach " + std::to_string(button)); }

TEST(MenuTree, EightSubmenusThenTheMainMenuOnTheRightButton) {
  // createMenus runs exactly once here, because menuCalls and menusCreated only ever grow.
  createMenus();
  const std::vector<std::string> expected = {
      "menu 1",
      "entry Rouge = 1 : colour 1 0 0 1", "entry Vert = 2 : colour 0 1 0 1", "entry Bleu = 3 : colour 0 0 1 1",
      "entry Jaune = 4 : colour 1 1 0 1", "entry Gris clair = 5 : colour 0.7 0.7 0.7 1",
      "menu 2",
      "entry Blanc = 6 : colour 1 1 1 1", "entry Noir = 7 : colour 0 0 0 1", "entry Gris = 8 : colour 0.4 0.4 0.4 1",
      "menu 3",
      "entry -2.9 = 9 : value -2.9", "entry -4 = 10 : value -4", "entry -5.9 = 11 : value -5.9",
      "entry -6.4 = 12 : value -6.4", "entry -7.1 = 13 : value -7.1", "entry -7.9 = 27 : value -7.9",
      "entry -9.5 = 28 : value -9.5", "entry -10.5 = 29 : value -10.5", "entry -12.5 = 36 : value -12.5",
      "menu 4",
      "entry 0 = 30 : value 0", "entry 0.5 = 31 : value 0.5", "entry 1.0 = 32 : value 1",
      "entry 2.0 = 33 : value 2", "entry 5.0 = 34 : value 5", "entry 7.0 = 35 : value 7",
      "menu 5",
      "entry 1 = 39 : value 1", "entry 2 = 40 : value 2", "entry 4 = 41 : value 4", "entry 10 = 42 : value 10",
      "menu 6",
      "entry Afficher les lignes du mod\xe8le = 14", "entry Afficher le mod\xe8le = 16",
      "entry Afficher les Quillmark = 17", "entry Detecter les contours = 18",
      "menu 7",
      "entry Dragon = 19 : file models/Gong12_decim0.10.off", "entry Boite = 20 : file models/box.off",
      "entry Ange = 21 : file models/angel_118k.off", "entry Cube arrondi = 22 : file models/roundedcube.off",
      "entry Nappe de table = 23 : file models/tablecloth.off", "entry Chameau = 24 : file models/camel.off.txt",
      "entry Visage = 25 : file models/igea.off",
      "entry Ange d\xe9" "capit\xe9 = 26 : file models/victoire_fixed.off",
      "entry Mains = 37 : file models/hand.off", "entry Dragon chinois = 38 : file models/dragon_ch.off",
      "entry Masque = 43 : file models/Mask.off",
      "menu 8",
      "entry Ouvrir une configuration = 44", "entry Par defaut = 45",
      "menu 9",
      "cascade Ouvrir un mod\xe8le -> 7", "cascade Gestion de la camera -> 8", "cascade Couleur du fond -> 2",
      "cascade Couleur du maillage -> 1", "cascade Modifier le tau -> 3", "cascade Modifier l'intensit\xe9 -> 4",
      "cascade Epaisseur des contours -> 5", "cascade Options d'affichage -> 6",
      "attach 2",
  };
  // Comparing whole vectors makes an extra, missing or reordered call fail the test, and gtest
  // prints both lists.
  EXPECT_EQ(menuCalls, expected);
  EXPECT_TRUE(everyHandlerIsMenuSelect);
  // Ties the recorded "attach 2" to GLUT_RIGHT_BUTTON, so the main menu is shown to be attached to
  // the right mouse button.
  EXPECT_EQ(GLUT_RIGHT_BUTTON, 2);
}
