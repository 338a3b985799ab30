#ifndef QUILLMARK_TESTS_SUPPORT_HANGGUARD_H
#define QUILLMARK_TESTS_SUPPORT_HANGGUARD_H

#include <unistd.h>

// Ends the process (SIGALRM) when the scope is not left within ten seconds,
// so a call that blocks fails the test instead of stalling the suite.
struct HangGuard {
  HangGuard() { alarm(10); }
  ~HangGuard() { alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

#endif
