#ifndef QUILLMARK_APP_MENUS_H
#define QUILLMARK_APP_MENUS_H

// Builds the right-button menu tree of the current window.
void createMenus();
// The handler of every menu entry.
void menuSelect(int id);

#endif
