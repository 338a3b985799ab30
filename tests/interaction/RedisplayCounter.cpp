#include "tests/interaction/RedisplayCounter.h"

#include <GL/freeglut.h>

int redisplayRequests = 0;

// Takes precedence over freeglut's definition for the viewer library linked
// into this executable.
void glutPostRedisplay(void) { ++redisplayRequests; }
