#include "editors/full_screen.h"

#include "core/console_utils.h"
#include "editors/editor_run.h"
#include "editors/mobile_editor.h"
#include "editors/room_editor.h"
#include "platform/console.h"
#include "widgets/screen_kit.h"

namespace rk {

namespace {
constexpr char kCredit[] = " Roomkit V0.50 by the Roomkit developers";
static_assert(sizeof(kCredit) - 1 == 40, "the credit line is 40 characters");
constexpr int kCreditColumn = 23;
}  // namespace

const char* const kCreditLine = kCredit;

void FullScreenEdit(Session& s, EditorTarget target) {
  EditorRun run{KitState{}, s.buffers, s.settings.offset, ExitCursor{}};
  FullScreenEdit(s, target, run);
}

void FullScreenEdit(Session& s, EditorTarget target, EditorRun& run) {
  TextBackground(BackColor);
  TextColor(NormalColor);
  ClearWholeScreen();
  GotoXY(kCreditColumn, kScreenHeight);
  WriteInRow(kCreditLine);
  DrawFramedWindow(run.kit, MenuWindow, EditorFrame);
  DrawTextBand(run.kit);
  DrawFramedWindow(run.kit, ListWindow, EditorFrame);
  DrawFramedWindow(run.kit, EditLine, EditorFrame);
  // The working copy is handed over when the editor ends, also when the
  // input ends inside it (the run then stops without writing anything).
  if (target == EditorTarget::Room) {
    Room draft = s.room;
    const auto handOver = [&s, &draft] { ChangeRoom(s, [&draft](Room& r) { r = std::move(draft); }); };
    try {
      RoomEditor(run, draft);
    } catch (...) {
      handOver();
      throw;
    }
    handOver();
  } else if (target == EditorTarget::Mobile) {
    Mobile draft = s.mobile;
    const auto handOver = [&s, &draft] { ChangeMobile(s, [&draft](Mobile& m) { m = std::move(draft); }); };
    try {
      MobileEditor(run, draft);
    } catch (...) {
      handOver();
      throw;
    }
    handOver();
  }
  ClearWholeScreen();
  NormalCursor();
  if (!ColorsShown()) {
    TextBackground(0);
    TextColor(7);
    ClrScr();
  }
}

}  // namespace rk
