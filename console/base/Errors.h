#pragma once
// Numeric error codes raised by console, printer, file and arithmetic operations. They travel as a
// BasicError exception to the top-level loop, which hands them to the running subsystem's handler.
#include <stdexcept>
#include <string>

namespace supl {

enum ErrorCode : int {
  kErrIllegalFunctionCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrDivisionByZero = 11,
  kErrDeviceTimeout = 24,
  kErrDeviceFault = 25,
  kErrOutOfPaper = 27,
  kErrFileNotFound = 53,
  kErrDeviceIo = 57,
  kErrFileAlreadyExists = 58,
  kErrDiskFull = 61,
  kErrBadRecordNumber = 63,
  kErrBadFileName = 64,
  kErrPermissionDenied = 70,  // the data directory is locked by another program
  kErrRenameAcrossDisks = 74,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

class BasicError : public std::runtime_error {
 public:
  explicit BasicError(int code) : std::runtime_error("error " + std::to_string(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

[[noreturn]] inline void RaiseError(int code) { throw BasicError(code); }

}  // namespace supl
