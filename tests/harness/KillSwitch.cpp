/*
 * Functions with C linkage take the C library's names, so the program's calls bind to them. Each
 * finds the next definition of its name, goes through one shared counter, then forwards its
 * arguments and returns the result. Until the switch is armed, calls are forwarded uncounted.
 */
#include "tests/harness/KillSwitch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

namespace supl::testing {
namespace {

std::atomic<bool> armed{false};
std::atomic<long> counted{0};
std::atomic<long> killAt{0};

// Every file-changing call passes here first.
void Step() {
  if (!armed) return;
  // The atomic increment gives each call its own number, even across threads, so just one can
  // match.
  const long n = ++counted;
  // Numbers start at 1: with killAt 3, two calls go through and the third dies unforwarded.
  // SIGKILL can't be caught, so no destructor or buffer flush runs.
  if (n == killAt) ::kill(::getpid(), SIGKILL);
}

template <typename Function>
Function* Next(const char* name) {
  // RTLD_NEXT skips this object; finding the wrapper itself would recurse endlessly.
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void ArmKillSwitch(long n) {
  counted = 0;
  killAt = n;
  // Set last, so the first arming exposes no stale count or limit.
  armed = true;
}

long CountedFileCalls() { return counted; }

}  // namespace supl::testing

using supl::testing::Next;
using supl::testing::Step;

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static auto* next = Next<ssize_t(int, const void*, size_t)>("write");
  Step();
  return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static auto* next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
  Step();
  return next(fd, data, size, offset);
}

int fsync(int fd) {
  static auto* next = Next<int(int)>("fsync");
  Step();
  return next(fd);
}

int rename(const char* from, const char* to) {
  static auto* next = Next<int(const char*, const char*)>("rename");
  Step();
  return next(from, to);
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to, unsigned int flags) {
  static auto* next = Next<int(int, const char*, int, const char*, unsigned int)>("renameat2");
  Step();
  return next(fromDirectory, from, toDirectory, to, flags);
}

int link(const char* from, const char* to) {
  static auto* next = Next<int(const char*, const char*)>("link");
  Step();
  return next(from, to);
}

int unlink(const char* path) {
  static auto* next = Next<int(const char*)>("unlink");
  Step();
  return next(path);
}

int mkdir(const char* path, mode_t mode) {
  static auto* next = Next<int(const char*, mode_t)>("mkdir");
  Step();
  return next(path, mode);
}

int ftruncate(int fd, off_t length) {
  static auto* next = Next<int(int, off_t)>("ftruncate");
  // Counted before the outcome is known, so failing calls count too.
  Step();
  return next(fd, length);
}

}  // extern "C"
