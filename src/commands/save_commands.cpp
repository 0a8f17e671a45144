#include "commands/save_commands.h"

#include "core/console_utils.h"
#include "core/settings.h"
#include "core/word_reader.h"
#include "files/indexes.h"
#include "files/records.h"
#include "files/saving.h"
#include "platform/console.h"
#include "walk/reading.h"
#include "walk/room_display.h"

namespace rk {

namespace {

enum class Target { None, Room, Mobile };

// The target of SAVE, RESTORE and PURGE: R... the location, M... the
// mobile, nothing the default editor's record.
Target ChooseTarget(const char* refusal) {
  std::string w = NextWord();
  if (w.empty()) {
    if (DefaultEditor == EditorTarget::Room) return Target::Room;
    if (DefaultEditor == EditorTarget::Mobile) return Target::Mobile;
    return Target::None;
  }
  if (w[0] == 'R') return Target::Room;
  if (w[0] == 'M') return Target::Mobile;
  WriteLn(refusal);
  return Target::None;
}

void WriteNumberLine(const std::string& before, int vnum, const std::string& after) {
  WriteLabelled({before, std::to_string(vnum), after});
}

void SaveOne(const RecordKind& k) {
  if (k.saved) {
    if (k.purged) {
      WriteLn(k.resaving);
      if (MayReplace(k) && k.save()) k.purged = false;
    } else {
      WriteLn(k.noNeed);
    }
    return;
  }
  WriteLn(k.inFile() ? k.erase : k.createNew);
  // The old record is kept unless the builder says so when it is another
  // one than the record in memory stands for.
  if (!AskYesNo("Are you sure you want to do this?", !k.replacesOther())) return;
  WriteNumberLine(k.saving, k.vnum(), " to disk.");
  // A failed save keeps the record counted as unsaved.
  if (k.save()) {
    k.saved = true;
    k.purged = false;
  }
}

void PurgeOne(const RecordKind& k) {
  if (k.purged) {
    WriteLn(k.purgedAlready);
    return;
  }
  if (!k.inFile()) {
    // Never saved: there is nothing in the file to remove.
    WriteLn(k.notFound);
    WriteLn("Nothing done.");
    return;
  }
  if (k.lastKept && k.total <= 1) {
    WriteLn(k.lastKept);
    return;
  }
  WriteNumberLine(k.aboutToPurge, k.vnum(), k.fromFile);
  if (!AskYesNo("Are you sure you want to do this?", false)) {
    WriteLn("Nothing Done.");
    return;
  }
  if (!k.purge()) return;
  WriteLn(k.purgedDone);
  k.purged = true;
  k.saved = true;
}

}  // namespace

void SaveCommand() {
  switch (ChooseTarget("Save what???")) {
    case Target::Room:
      SaveOne(RoomKind());
      break;
    case Target::Mobile:
      SaveOne(MobileKind());
      break;
    case Target::None:
      break;
  }
}

void RestoreCommand() {
  Target t = ChooseTarget("Restore what???");
  if (t == Target::None) return;
  const bool room = t == Target::Room;
  if (room ? RSaved : MSaved) {
    WriteLn(room ? "Loaction hasn't been modified." : "Mobile hasn't been modified.");
    WriteLn("Nothing done.");
    return;
  }
  if (!AskYesNo("This will discard any modifications. Go ahead?", true)) {
    WriteLn("Nothing done.");
    return;
  }
  if (room) {
    if (!FindRoom(CurrentRoom.vnum)) {
      WriteLn("Location NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    RSaved = true;
    ReadRoom();
    WriteLn("Loaction restored.");
  } else {
    if (!FindMobile(CurrentMobile.vnum)) {
      WriteLn("Mobile NOT found!");
      WriteLn("Nothing done.");
      return;
    }
    MSaved = true;
    ReadMobile();
    WriteLn("Mobile restored.");
  }
  CompactNewline();
  ShowRoom();
}

void PurgeCommand() {
  switch (ChooseTarget("Purge what??")) {
    case Target::Room:
      PurgeOne(RoomKind());
      break;
    case Target::Mobile:
      PurgeOne(MobileKind());
      break;
    case Target::None:
      break;
  }
}

}  // namespace rk
