#ifndef QUILLMARK_TESTS_INTERACTION_REDISPLAYCOUNTER_H
#define QUILLMARK_TESTS_INTERACTION_REDISPLAYCOUNTER_H

// Number of glutPostRedisplay calls so far. The test executable defines
// glutPostRedisplay itself, so the viewer's calls land here and no frame is
// queued.
extern int redisplayRequests;

#endif
