#pragma once
// The harness's own versions of the system calls that change files (write, pwrite, fsync,
// rename, renameat2, link, unlink, mkdir, ftruncate): they pass every call on, but once armed they
// count the calls and the process kills itself with SIGKILL just before the call of the chosen
// number. The program's code and the C++ library reach them in place of the C library's.
namespace supl::testing {

// Counts from here on; kills before call n (from 1), or never for 0.
void ArmKillSwitch(long n);
// The calls counted since the switch was armed.
long CountedFileCalls();

}  // namespace supl::testing
