#include "talk/errors.h"

#include "platform/console.h"
#include "platform/files.h"

namespace rk {

void FatalFileError(const std::string& what, int err) {
  throw FatalError(what + ": " + FailureText(err), err == 0 ? 1 : err);
}

void ReportFileFailure(const std::string& what, int err) {
  WriteLn(what + FailureText(err) + ".");
}

}  // namespace rk
