// A slow disk for a test run: loaded with LD_PRELOAD, it makes every fsync and fdatasync wait
// MEMEFINDER_SLOW_FSYNC_MS milliseconds (30 when unset) before the real call, as an ordinary
// virtual disk or a busy one does.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <time.h>

static void WaitLikeASlowDisk(void) {
  const char* text = getenv("MEMEFINDER_SLOW_FSYNC_MS");
  const long ms = text ? atol(text) : 30;
  struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  WaitLikeASlowDisk();
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  WaitLikeASlowDisk();
  return real(fd);
}
