#pragma once
// The error code an operation raises; 0 when it raises none.
#include "console/base/Errors.h"

namespace supl::testing {

int ErrorOf(const auto& operation) {
  try {
    operation();
  } catch (const BasicError& error) {
    return error.code();
  }
  return 0;
}

}  // namespace supl::testing
