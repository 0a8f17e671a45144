#include "editors/extra_editor.h"

#include "core/console_utils.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList ExtraList = {"     Extras", "Extra #1", "Extra #2", "Extra #3", "Extra #4",
                            "Extra #5",    "Extra #6", "*",        "<BUFFER>", ""};

namespace {

constexpr int kBufferRow = 8;
using namespace key;

std::string MarkField(bool set) { return set ? std::string("  \xFE  ") : std::string(5, ' '); }

// Slot i (0..5) of the current location; a record always has six.
ExtraDesc& Slot(int i) {
  if (CurrentRoom.extras.size() < static_cast<size_t>(kExtraSlots))
    CurrentRoom.extras.resize(kExtraSlots);
  return CurrentRoom.extras[i];
}

ExtraDesc& RowExtra(int row) { return row == kBufferRow ? DefExtra : Slot(row - 1); }


void EraseExtra(ExtraDesc& x) {
  x.keywords.clear();
  ClearText(x.description);
}

}  // namespace

std::string FirstKeyword(const std::string& keywords) {
  return Cut(keywords.substr(0, keywords.find(' ')), 14);
}

void ShowExtraList() {
  SelectWindow(ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(ExtraList[0]);
  Write(std::string(31, '\xC4'));
  TextColor(HighColor);
  for (int row = 1; row <= 6; ++row) DrawExtraRow(row);
  SelectWindow(Kit.previousWindow);
}

void DrawExtraRow(int row) {
  const ExtraDesc& x = RowExtra(row);
  GotoXY(1, row + 2);
  TextBackground(BackColor);
  TextColor(NormalColor);
  Write(MarkField(!x.keywords.empty()));
  TextColor(HighColor);
  Write(PadRight(ExtraList[row], 10));
  Write(PadRight(FirstKeyword(x.keywords), 15));
}

void PreviewExtra(const std::string& keywords, const TextBlock& description) {
  if (!keywords.empty()) {
    ShowBlockField(description);
    ShowStringField(keywords);
  } else {
    ClearWindow(TextWindow);
    ClearWindow(EditLine);
    SelectWindow(ListWindow);
  }
}

void EditExtra(int current, std::string& keywords, TextBlock& description) {
  GotoXY(6, current + 2);
  TextColor(InputColor);
  TextBackground(BackColor);
  Write(ExtraList[current]);
  {
    EditedText kind(TextKind::Keywords);
    EditLineField(keywords, true);
  }
  SelectWindow(TextWindow);
  if (keywords.empty()) {
    ClearText(description);
    ClrScr();
  } else {
    EditedText kind(TextKind::ExtraText);
    EditBlockField(description);
    ShowBlockField(description);
  }
  SelectWindow(ListWindow);
  DrawExtraRow(current);
  MoveListBar(ExtraList, current, 0);
}

void ExtraEditor() {
  int current = 1;
  SelectWindow(ListWindow);
  DrawExtraRow(kBufferRow);
  MoveListBar(ExtraList, current, 0);
  PreviewExtra(Slot(0).keywords, Slot(0).description);
  for (;;) {
    int key = ReadKey();
    if (key == kEsc) break;
    if (key == 0) {
      int code = ReadKey();
      if (code == scan::kDown || code == scan::kUp) {
        MoveListBar(ExtraList, current, code == scan::kDown ? +1 : -1);
        const ExtraDesc& x = RowExtra(current);
        PreviewExtra(x.keywords, x.description);
      }
      continue;
    }
    if (current == kBufferRow) {
      if (key == kEnter) {
        EditExtra(current, DefExtra.keywords, DefExtra.description);
      } else if (key == kCtrlE) {
        EraseExtra(DefExtra);
        PreviewExtra(DefExtra.keywords, DefExtra.description);
      }
    } else {
      ExtraDesc& x = Slot(current - 1);
      switch (key) {
        case kEnter:
          EditExtra(current, x.keywords, x.description);
          break;
        case kCtrlC:
          DefExtra = x;
          break;
        case kCtrlP:
          x = DefExtra;
          PreviewExtra(DefExtra.keywords, DefExtra.description);
          break;
        case kCtrlX:
        case kCtrlE:
          if (key == kCtrlX) DefExtra = x;
          EraseExtra(x);
          PreviewExtra(x.keywords, x.description);
          break;
      }
    }
    if (Kit.currentWindow != ListWindow) SelectWindow(ListWindow);
    if (current != kBufferRow) DrawExtraRow(kBufferRow);
    DrawExtraRow(current);
    MoveListBar(ExtraList, current, 0);
  }
  ClearSideWindows();
  ShowExtraList();
  SelectWindow(MenuWindow);
}

}  // namespace rk
