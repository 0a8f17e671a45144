/*
 * Carries out SAVE, RESTORE and PURGE on the current location or mobile, and asks about unsaved
 * work before a record is replaced. SAVE and PURGE run one routine for both kinds, handed a
 * RecordKind that bundles the kind's messages, file operations and marks. Two marks steer the
 * flow: saved is false while changes are not yet in the file, and a record just purged has both
 * saved and purged true, which lets a plain SAVE put it back. SAVE and PURGE set the marks once
 * the file operation has succeeded, so a failure leaves the command repeatable.
 */
#include "files/save_commands.h"

#include "files/indexes.h"
#include "files/mobile_reader.h"
#include "files/mobile_writer.h"
#include "files/record_rewrite.h"
#include "files/records.h"
#include "files/room_reader.h"
#include "files/room_writer.h"
#include "platform/console.h"
#include "shell/console_utils.h"
#include "shell/lifecycle.h"
#include "shell/parser.h"
#include "shell/settings.h"
#include "walk/room_display.h"

namespace rk {

namespace {

enum class Target { None, Room, Mobile };

// The target of SAVE, RESTORE and PURGE: R... the location, M... the
// mobile, nothing the default editor's record.
Target ChooseTarget(const char* refusal) {
  // The first letter alone decides, and it must be a capital: "R" and "ROOM" both give the
  // location. Without a word, a DefaultEditor other than 1 or 2 gives None with no refusal
  // written.
  std::string w = NextWord();
  if (w.empty()) {
    if (DefaultEditor == 1) return Target::Room;
    if (DefaultEditor == 2) return Target::Mobile;
    return Target::None;
  }
  if (w[0] == 'R') return Target::Room;
  if (w[0] == 'M') return Target::Mobile;
  WriteLn(refusal);
  return Target::None;
}

// Colours the number alone, so the texts bring their own blanks: "Saving Location ", 3001 and " to
// disk." give "Saving Location 3001 to disk."
void WriteNumberLine(const std::string& before, int vnum, const std::string& after) {
  Write(before);
  SetColor(HighColor);
  Write(std::to_string(vnum));
  SetColor(NormalColor);
  WriteLn(after);
}

bool RoomInFile() { return FindRecordSlot(RoomIndex, TotalLocs, CurrentRoom.vnum).existing; }
bool MobileInFile() { return FindRecordSlot(MobIndex, TotalMobs, CurrentMobile.vnum).existing; }

// The texts and operations that differ between the location and the mobile.
struct RecordKind {
  // References to the global marks, so the routines can set them through a const RecordKind.
  bool& saved;
  bool& purged;
  bool (*save)();
  bool (*purge)();
  bool (*inFile)();
  int16_t (*vnum)();
  const char* resaving;
  const char* noNeed;
  const char* createNew;
  const char* erase;
  const char* saving;
  const char* notFound;
  const char* purgedAlready;
  const char* aboutToPurge;
  const char* fromFile;
  const char* purgedDone;
  const char* notSavedQuestion;
  const char* purgedQuestion;
};

int16_t RoomVnum() { return CurrentRoom.vnum; }
int16_t MobileVnum() { return CurrentMobile.vnum; }

// The values fill RecordKind by position. Most are plain strings, so two in the wrong order would
// still compile and show the wrong message; a new field needs its value at the same place in
// MobileKind too.
RecordKind RoomKind() {
  return {RSaved,
          RPurged,
          SaveRoom,
          PurgeRoom,
          RoomInFile,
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
          "Location has been purged. Re-save it now?"};
}

RecordKind MobileKind() {
  return {MSaved,
          MPurged,
          SaveMobile,
          PurgeMobile,
          MobileInFile,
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
          "Mobile has been purged. Re-save it now?"};
}

// Saved and purged means the record is gone from the file but unchanged in memory: it is written
// back without a question. If that write fails, purged stays true and SAVE can be tried again.
void SaveOne(const RecordKind& k) {
  if (k.saved) {
    if (k.purged) {
      WriteLn(k.resaving);
      if (k.save()) k.purged = false;
    } else {
      WriteLn(k.noNeed);
    }
    return;
  }
  // The file is asked, not the purged mark: a record purged and then changed is no longer found,
  // so it is announced as new.
  WriteLn(k.inFile() ? k.erase : k.createNew);
  if (!AskYesNo("Are you sure you want to do this?", true)) return;
  WriteNumberLine(k.saving, k.vnum(), " to disk.");
  // A failed save keeps the record counted as unsaved.
  if (k.save()) {
    k.saved = true;
    k.purged = false;
  }
}

// Needs the record to be in the file; a refusal, a "no" or a failed purge leaves both marks as
// they were.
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
  WriteNumberLine(k.aboutToPurge, k.vnum(), k.fromFile);
  if (!AskYesNo("Are you sure you want to do this?", false)) {
    WriteLn("Nothing Done.");
    return;
  }
  if (!k.purge()) return;
  WriteLn(k.purgedDone);
  k.purged = true;
  // Changes pending at the purge stop counting as unsaved. The pair saved and purged sends the
  // next SAVE to the re-saving branch and makes OfferSave ask.
  k.saved = true;
}

// The question before a changed or purged record is replaced. A save that
// fails asks again, so the changes are given up only on a "no".
void OfferSave(const RecordKind& k) {
  if (!k.saved || k.purged) {
    // Taken once before the loop, so a repeated question keeps its wording. A record both changed
    // and purged gets the "not saved" question.
    const bool changed = !k.saved;
    for (;;) {
      if (!AskYesNo(changed ? k.notSavedQuestion : k.purgedQuestion, changed)) {
        WriteLn("Nothing done.");
        break;
      }
      if (k.save()) break;
    }
    CompactNewline();
  }
  // Reached after a "no" as well: the record is about to be replaced, and the marks start clean
  // for the next one.
  k.saved = true;
  k.purged = false;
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
  // A record purged and not changed since counts as saved, so it is turned away here; SAVE is what
  // brings it back.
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
    // The lookup comes before the mark is touched: when the file does not hold the number, the
    // changes in memory stay and still count as unsaved.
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

// Looks the slot up itself instead of relying on PurgeOne's check, so a call for a number the file
// lacks returns false before any rewriting.
bool PurgeRoom() {
  RecordSlot s = FindRecordSlot(RoomIndex, TotalLocs, CurrentRoom.vnum);
  if (!s.existing) return false;
  return PurgeRecord(WorldData, "BACKUP.WLD", RoomIndex, TotalLocs, s);
}

bool PurgeMobile() {
  RecordSlot s = FindRecordSlot(MobIndex, TotalMobs, CurrentMobile.vnum);
  if (!s.existing) return false;
  return PurgeRecord(MobData, "BACKUP.MOB", MobIndex, TotalMobs, s);
}

void OfferSaveRoom() { OfferSave(RoomKind()); }
void OfferSaveMobile() { OfferSave(MobileKind()); }

}  // namespace rk
