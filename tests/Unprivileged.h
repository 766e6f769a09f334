#pragma once
// File modes mean nothing to root, who runs these tests on some machines: a check of what a
// read-only file or directory does is run as "nobody" then, in a child process of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace supl::testing {

// Whether the check holds when run without privilege. The files it uses must be reachable by all.
inline bool HoldsWithoutPrivilege(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr unsigned kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace supl::testing
