/*
 * Runs a bar over a record's six extras and one buffer row, and edits, copies, pastes, cuts or
 * erases what lies under it. RowExtra turns a list row into the extra behind it, so drawing and
 * preview treat record and buffer alike. ExtraEditor hands RunList a set of callbacks that share
 * the row in `current`; keys change the extras directly, and settle draws the rows from them
 * again. The buffer belongs to the run, not to the record, so it outlasts this list.
 */
#include "editors/extra_editor.h"

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "widgets/field_editor.h"

namespace rk {

const PickList ExtraList = {"     Extras", "Extra #1", "Extra #2", "Extra #3", "Extra #4",
                            "Extra #5",    "Extra #6", "*",        "<BUFFER>", ""};

namespace {

constexpr int kBufferRow = 8;
using namespace key;

std::string MarkField(bool set) { return set ? std::string("  \xFE  ") : std::string(5, ' '); }

// Slot i (0..5) of the record; the list always has six.
ExtraDesc& Slot(std::vector<ExtraDesc>& extras, int i) {
  // A longer list keeps its size. Growing can move the elements and so end older references; once
  // there are six, later calls leave references good.
  if (extras.size() < static_cast<size_t>(kExtraSlots)) extras.resize(kExtraSlots);
  return extras[static_cast<size_t>(i)];
}

// Rows 1..6 are slots 0..5. Row 7 must not come here: it would ask for slot 6, one past the six
// that Slot provides.
ExtraDesc& RowExtra(EditorRun& run, std::vector<ExtraDesc>& extras, int row) {
  return row == kBufferRow ? run.buffers.extra : Slot(extras, row - 1);
}


void EraseExtra(ExtraDesc& x) {
  x.keywords.clear();
  ClearText(x.description);
}

}  // namespace

// Without a blank, find gives npos and substr takes the whole text. "sword blade" gives "sword"; a
// leading blank gives "".
std::string FirstKeyword(const std::string& keywords) {
  return Cut(keywords.substr(0, keywords.find(' ')), 14);
}

void ShowExtraList(EditorRun& run, std::vector<ExtraDesc>& extras) {
  SelectWindow(run.kit, ListWindow);
  ClrScr();
  TextColor(NormalColor);
  WriteLn(ExtraList[0]);
  Write(std::string(31, '\xC4'));
  TextColor(HighColor);
  for (int row = 1; row <= 6; ++row) DrawExtraRow(run, extras, row);
  SelectWindow(run.kit, run.kit.previousWindow);
}

// Writes 5 + 10 + 15 = 30 columns in whichever window is selected, so the ListWindow must be
// selected first. The plain background also wipes the bar off this row; where the bar is still
// needed, MoveListBar with step 0 follows.
void DrawExtraRow(EditorRun& run, std::vector<ExtraDesc>& extras, int row) {
  const ExtraDesc& x = RowExtra(run, extras, row);
  GotoXY(1, row + 2);
  TextBackground(BackColor);
  TextColor(NormalColor);
  Write(MarkField(!x.keywords.empty()));
  TextColor(HighColor);
  Write(PadRight(ExtraList[row], 10));
  Write(PadRight(FirstKeyword(x.keywords), 15));
}

void PreviewExtra(KitState& kit, const std::string& keywords, const TextBlock& description) {
  if (!keywords.empty()) {
    ShowBlockField(kit, description);
    ShowStringField(kit, keywords);
  } else {
    ClearWindow(kit, TextWindow);
    ClearWindow(kit, EditLine);
    SelectWindow(kit, ListWindow);
  }
}

void EditExtra(EditorRun& run, std::vector<ExtraDesc>& extras, int current, std::string& keywords, TextBlock& description) {
  KitState& kit = run.kit;
  GotoXY(6, current + 2);
  TextColor(InputColor);
  TextBackground(BackColor);
  Write(ExtraList[current]);
  EditLineField(kit, keywords, true, TextKind::Keywords);
  SelectWindow(kit, TextWindow);
  // An extra without keywords counts as empty, so its description goes too.
  if (keywords.empty()) {
    ClearText(description);
    ClrScr();
  } else {
    EditBlockField(kit, description, TextKind::ExtraText);
    ShowBlockField(kit, description);
  }
  SelectWindow(kit, ListWindow);
  DrawExtraRow(run, extras, current);
  MoveListBar(ExtraList, current, 0);
}

void ExtraEditor(EditorRun& run, std::vector<ExtraDesc>& extras) {
  KitState& kit = run.kit;
  ExtraDesc& buffer = run.buffers.extra;
  int current = 1;
  SelectWindow(kit, ListWindow);
  DrawExtraRow(run, extras, kBufferRow);
  MoveListBar(ExtraList, current, 0);
  PreviewExtra(kit, Slot(extras, 0).keywords, Slot(extras, 0).description);
  ListLoop loop;
  loop.move = [&current](int step, int) { MoveListBar(ExtraList, current, step); };
  loop.preview = [&] {
    const ExtraDesc& x = RowExtra(run, extras, current);
    PreviewExtra(kit, x.keywords, x.description);
  };
  // Every ordinary key is the list's (those it does not know change
  // nothing); the other extended keys are not.
  auto act = [&](int key) {
    if (key >= kExtendedBase) return false;
    if (current == kBufferRow) {
      if (key == kEnter) {
        EditExtra(run, extras, current, buffer.keywords, buffer.description);
      } else if (key == kCtrlE) {
        EraseExtra(buffer);
        PreviewExtra(kit, buffer.keywords, buffer.description);
      }
      return true;
    }
    ExtraDesc& x = Slot(extras, current - 1);
    switch (key) {
      case kEnter:
        EditExtra(run, extras, current, x.keywords, x.description);
        break;
      case kCtrlC:
        buffer = x;
        break;
      case kCtrlP:
        x = buffer;
        PreviewExtra(kit, buffer.keywords, buffer.description);
        break;
      case kCtrlX:
      case kCtrlE:
        // Cut fills the buffer before x is erased; the other order would store an empty extra.
        if (key == kCtrlX) buffer = x;
        EraseExtra(x);
        PreviewExtra(kit, x.keywords, x.description);
        break;
    }
    return true;
  };
  loop.enter = [&act] { act(kEnter); };
  loop.other = act;
  loop.settle = [&] {
    if (kit.currentWindow != ListWindow) SelectWindow(kit, ListWindow);
    // Copy and cut on a record row change the buffer, so its row is drawn again as well.
    if (current != kBufferRow) DrawExtraRow(run, extras, kBufferRow);
    DrawExtraRow(run, extras, current);
    MoveListBar(ExtraList, current, 0);
  };
  RunList(loop);
  ClearSideWindows(kit);
  // Draws rows 1..6 on a cleared window, which takes away the bar and the buffer row.
  ShowExtraList(run, extras);
  SelectWindow(kit, MenuWindow);
}

}  // namespace rk
