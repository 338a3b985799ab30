#ifndef QUILLMARK_APP_INPUT_H
#define QUILLMARK_APP_INPUT_H

// freeglut input callbacks of the viewer window.
void mouseWheel(int wheel, int direction, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void keyboard(unsigned char key, int x, int y);

#endif
