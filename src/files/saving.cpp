#include "files/saving.h"

#include "core/console_utils.h"
#include "core/text_utils.h"
#include "files/data_files.h"
#include "files/indexes.h"
#include "files/mobile_writer.h"
#include "files/record_rewrite.h"
#include "files/records.h"
#include "files/room_writer.h"
#include "platform/console.h"

namespace rk {

namespace {

bool RoomInFile() { return FindRecordSlot(RoomIndex, TotalLocs, CurrentRoom.vnum).existing; }
bool MobileInFile() { return FindRecordSlot(MobIndex, TotalMobs, CurrentMobile.vnum).existing; }
bool RoomReplacesOther() { return CurrentRoom.vnum != CurrentRoom.savedAs && RoomInFile(); }
bool MobileReplacesOther() { return CurrentMobile.vnum != CurrentMobile.savedAs && MobileInFile(); }
Vnum RoomVnum() { return CurrentRoom.vnum; }
Vnum MobileVnum() { return CurrentMobile.vnum; }

// The question before a changed or purged record is replaced. A save that
// would replace another record asks as SAVE does, keeping that record unless
// told otherwise. A save that fails or is not made asks again, so the
// changes are given up only on a "no".
void OfferSave(const RecordKind& k) {
  if (!k.saved || k.purged) {
    const bool changed = !k.saved;
    for (;;) {
      if (!AskYesNo(changed ? k.notSavedQuestion : k.purgedQuestion, changed)) {
        WriteLn("Nothing done.");
        break;
      }
      if (!MayReplace(k)) continue;
      if (k.save()) break;
    }
    CompactNewline();
  }
  k.saved = true;
  k.purged = false;
}

}  // namespace

bool MayReplace(const RecordKind& k) {
  if (!k.replacesOther()) return true;
  WriteLn(k.erase);
  return AskYesNo("Are you sure you want to do this?", false);
}

RecordKind RoomKind() {
  return {RSaved,
          RPurged,
          SaveRoom,
          PurgeRoom,
          RoomInFile,
          RoomReplacesOther,
          RoomVnum,
          "Re-saving location. Be careful next time! :)",
          "No need to save. You haven't changed this location.",
          "This will create a NEW location in the worldfile.",
          "This will ERASE the old location.",
          "Saving Location ",
          "Location NOT found!",
          "Location is purged already. Type SAVE to Re-save it.",
          "You are about to purge location ",
          " completely from the worldfile.",
          "Room purged.",
          "Location not saved. Save it now?",
          "Location has been purged. Re-save it now?",
          TotalLocs,
          "This is the last location of the worldfile: a world needs one room to stand in."};
}

RecordKind MobileKind() {
  return {MSaved,
          MPurged,
          SaveMobile,
          PurgeMobile,
          MobileInFile,
          MobileReplacesOther,
          MobileVnum,
          "Re-saving mobile. Be careful next time! :)",
          "No need to save. You haven't changed this mobile.",
          "This will create a NEW mobile in the mobilefile.",
          "This will ERASE the old mobile.",
          "Saving Mobile ",
          "Mobile NOT found!",
          "Mobile is purged already. Type SAVE to Re-save it.",
          "You are about to purge mobile ",
          " completely from the mobilefile.",
          "Mobile purged.",
          "Mobile not saved. Save it now?",
          "Mobile has been purged. Re-save it now?",
          TotalMobs,
          nullptr};
}

bool SaveRoom() {
  const Vnum v = CurrentRoom.vnum;
  if (v == -1) {
    // A "#-1" head ends the table of a world file: nothing behind it is read.
    CompactNewline();
    WriteLn("Save failed: a location numbered -1 would end the worldfile.");
    return false;
  }
  if (SaveRecord(WorldData, "BACKUP.WLD", RoomIndex, TotalLocs, v,
                 [](const std::string& lineEnd) { return WriteRoomRecord(CurrentRoom, lineEnd); }) == 0)
    return false;
  CurrentRoom.savedAs = v;
  return true;
}

bool SaveMobile() {
  const Vnum v = CurrentMobile.vnum;
  if (v == -1) {
    // A "#-1" head ends the table of a mobile file: nothing behind it is read.
    CompactNewline();
    WriteLn("Save failed: a mobile numbered -1 would end the mobilefile.");
    return false;
  }
  // A changed number the record's layout holds where the writer cannot
  // tell would otherwise be dropped without a word.
  if (const std::string problem = MobileWriteProblem(CurrentMobile); !problem.empty()) {
    CompactNewline();
    WriteLn("Save failed: " + problem + ".");
    return false;
  }
  int i = SaveRecord(MobData, "BACKUP.MOB", MobIndex, TotalMobs, v, [](const std::string& lineEnd) {
    return WriteMobileRecord(CurrentMobile, lineEnd);
  });
  if (i == 0) return false;
  MobIndex[i].name = Cut(Upper(CurrentMobile.keywords), kMobIndexNameCap);
  CurrentMobile.savedAs = v;
  return true;
}

bool PurgeRoom() {
  RecordSlot s = FindRecordSlot(RoomIndex, TotalLocs, CurrentRoom.vnum);
  if (!s.existing || !PurgeRecord(WorldData, "BACKUP.WLD", RoomIndex, TotalLocs, s)) return false;
  CurrentRoom.savedAs = kNoRecord;
  return true;
}

bool PurgeMobile() {
  RecordSlot s = FindRecordSlot(MobIndex, TotalMobs, CurrentMobile.vnum);
  if (!s.existing || !PurgeRecord(MobData, "BACKUP.MOB", MobIndex, TotalMobs, s)) return false;
  CurrentMobile.savedAs = kNoRecord;
  return true;
}

void OfferSaveRoom() { OfferSave(RoomKind()); }
void OfferSaveMobile() { OfferSave(MobileKind()); }

}  // namespace rk
