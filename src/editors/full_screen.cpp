#include "editors/full_screen.h"

#include "core/console_utils.h"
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

void FullScreenEdit(EditorTarget target) {
  Kit = KitState{};
  TextBackground(BackColor);
  TextColor(NormalColor);
  ClearWholeScreen();
  GotoXY(kCreditColumn, kScreenHeight);
  WriteInRow(kCreditLine);
  DrawFramedWindow(MenuWindow, EditorFrame);
  DrawTextBand();
  DrawFramedWindow(ListWindow, EditorFrame);
  DrawFramedWindow(EditLine, EditorFrame);
  if (target == EditorTarget::Room) RoomEditor();
  else if (target == EditorTarget::Mobile) MobileEditor();
  ClearWholeScreen();
  NormalCursor();
  if (!ColorsOn) {
    TextBackground(0);
    TextColor(7);
    ClrScr();
  }
  Kit = KitState{};
}

}  // namespace rk
