// The entry of the full-screen editors: draws the editor screen, runs the
// location or the mobile editor on a working copy of the current record,
// hands the copy back through the session's one place of change, and gives
// the ordinary console back.
#pragma once

#include "core/settings.h"
#include "editors/editor_run.h"
#include "files/session.h"

namespace rk {

// The credit line on row 25 from column 23 (40 characters).
extern const char* const kCreditLine;

// The editors' screen: the windows framed, the text band, the credit line.
void DrawEditorScreen(EditorRun& run);

// Every use of an editor counts as a change of its record. The run is the
// caller's (its state can be looked at afterwards), or one of its own.
void FullScreenEdit(Session& s, EditorTarget target, EditorRun& run);
void FullScreenEdit(Session& s, EditorTarget target);

}  // namespace rk
