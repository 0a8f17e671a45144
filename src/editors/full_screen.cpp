/*
 * Sets up the screen, lets one editor change a draft of the session's room, mobile or object, and
 * then restores the console. FullScreenEdit gives the run its family and an otherRecord lookup for
 * the kind being edited, which tells whether another record already holds a typed number. EditCopy
 * makes the draft and passes the result to ChangeRoom, ChangeMobile or ChangeObject.
 */
#include "editors/full_screen.h"

#include "talk/console_utils.h"
#include "talk/errors.h"
#include "editors/editor_run.h"
#include "editors/mobile_editor.h"
#include "editors/object_editor.h"
#include "files/object_files.h"
#include "editors/room_editor.h"
#include "files/world_zones.h"
#include "platform/console.h"
#include "widgets/screen_kit.h"

namespace rk {

namespace {
constexpr char kCredit[] = " Roomkit V0.50 by the Roomkit developers";
static_assert(sizeof(kCredit) - 1 == 40, "the credit line is 40 characters");
// Forty characters from column 23 end at column 62.
constexpr int kCreditColumn = 23;

// Runs the editor on a working copy of `current` and hands the copy over
// when the editor ends, also when the input ends inside it (the run then
// stops without writing anything).
template <typename Record, typename Editor, typename HandOver>
void EditCopy(const Record& current, Editor edit, HandOver handOver) {
  Record draft = current;
  try {
    edit(draft);
  } catch (...) {
    // Handed over before the rethrow, because the draft is destroyed as the exception leaves this
    // function.
    handOver(draft);
    throw;
  }
  // Outside the try, so a handover that throws is not started a second time.
  handOver(draft);
}

}  // namespace

const char* const kCreditLine = kCredit;

// The run starts with a fresh kit state and the session's buffers and offset; the other overload
// fills in family and otherRecord.
void FullScreenEdit(Session& s, EditorTarget target) {
  EditorRun run{KitState{}, s.buffers, s.settings.offset, ExitCursor{}, {}};
  FullScreenEdit(s, target, run);
}

void DrawEditorScreen(EditorRun& run) {
  TextBackground(BackColor);
  TextColor(NormalColor);
  ClearWholeScreen();
  GotoXY(kCreditColumn, kScreenHeight);
  WriteInRow(kCreditLine);
  DrawFramedWindow(run.kit, MenuWindow, EditorFrame);
  DrawTextBand(run.kit);
  DrawFramedWindow(run.kit, ListWindow, EditorFrame);
  DrawFramedWindow(run.kit, EditLine, EditorFrame);
}

void FullScreenEdit(Session& s, EditorTarget target, EditorRun& run) {
  run.family = s.world.family;
  DrawEditorScreen(run);
  if (target == EditorTarget::Room) {
    // `own` is a copy of the number the room was saved under, so typing that number again raises
    // no question even after the draft has taken another. The function stays in the run with a
    // reference to s, which must outlive any later call.
    run.otherRecord = [&s, own = s.room.savedAs](int32_t vnum) -> std::optional<std::string> {
      if (vnum == own) return std::nullopt;
      const std::optional<Room> r = RecordOrEnd(FindRoomRecord(s.world, vnum));
      return r ? std::optional<std::string>(r->name) : std::nullopt;
    };
    EditCopy(s.room, [&run](Room& draft) { RoomEditor(run, draft); },
             [&s](Room& draft) { ChangeRoom(s, [&draft](Room& r) { r = std::move(draft); }); });
  } else if (target == EditorTarget::Mobile) {
    run.otherRecord = [&s, own = s.mobile.savedAs](int32_t vnum) -> std::optional<std::string> {
      if (vnum == own) return std::nullopt;
      const std::optional<Mobile> m = RecordOrEnd(FindMobileRecord(s.world, vnum));
      return m ? std::optional<std::string>(m->shortDesc) : std::nullopt;
    };
    EditCopy(s.mobile, [&run](Mobile& draft) { MobileEditor(run, draft); },
             [&s](Mobile& draft) { ChangeMobile(s, [&draft](Mobile& m) { m = std::move(draft); }); });
  } else if (target == EditorTarget::Object) {
    run.otherRecord = [&s, own = s.object.vnum](int32_t vnum) -> std::optional<std::string> {
      if (vnum == own) return std::nullopt;
      const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, vnum));
      return o ? std::optional<std::string>(o->shortDesc) : std::nullopt;
    };
    // Captured by reference below, which holds because the editor runs inside this call. The
    // tables are those chosen for the object as it stands before the edit.
    ObjectEditorWorld world;
    world.tables = &ObjectTablesOf(s, s.object);
    world.objectName = [&s](int32_t v) {
      const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, v));
      return o ? o->shortDesc : std::string();
    };
    world.triggerName = [&s](int32_t v) { return TriggerNameOf(TriggerNames(s), v); };
    EditCopy(s.object, [&run, &world](ObjectRecord& draft) { ObjectEditor(run, draft, world); },
             [&s](ObjectRecord& draft) { ChangeObject(s, [&draft](ObjectRecord& o) { o = std::move(draft); }); });
  }
  ClearWholeScreen();
  NormalCursor();
  // Sets colors 7 on 0 before a second clear, so that the editors' own colors do not stay in
  // force.
  if (!ColorsShown()) {
    TextBackground(0);
    TextColor(7);
    ClrScr();
  }
}

}  // namespace rk
