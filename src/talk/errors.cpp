/*
 * Puts file failures into words, then throws them as FatalError or prints them.
 */
#include "talk/errors.h"

#include "platform/console.h"
#include "platform/files.h"

namespace rk {

// An err of 0 becomes code 1, since exit status 0 means success.
void FatalFileError(const std::string& what, int err) {
  throw FatalError(what + ": " + FailureText(err), err == 0 ? 1 : err);
}

void EndIfLost(const FileFailure& lost) {
  if (!lost.status) FatalFileError(lost.file, lost.status.err);
}

void ReportFileFailure(const std::string& what, int err) {
  WriteLn(what + FailureText(err) + ".");
}

}  // namespace rk
