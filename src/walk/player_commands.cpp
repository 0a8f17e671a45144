#include "walk/player_commands.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string_view>

#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "formats/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "files/object_files.h"
#include "formats/object_reader.h"
#include "formats/object_tables.h"
#include "walk/reading.h"

namespace rk {

namespace {

constexpr int kShowPaceMs = 40;

// What SHOW writes behind a record's name: an object's type.
using NameTail = std::function<std::string(Vnum)>;

// One line of the mobile (or object) list: "<vnum>: " and the name in
// HighColor, and what `tail` gives (empty: nothing).
void WriteMobileEntry(const RecordFile& f, int i, const NameTail& tail) {
  const Vnum v = f.index[static_cast<size_t>(i)].vnum;
  const std::string head = std::to_string(v) + ": ";
  if (!tail) WriteLabelled({head, IndexName(f, i)});
  else WriteLabelled({head, IndexName(f, i), tail(v)});
}


std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A part of a dice text: its number, or 0 when it is missing or not a number.
int DicePart(std::string text) {
  TrimBlanks(text);
  return ParseNumber16(text).value_or(0);
}

}  // namespace

int FindMobileByName(World& world, const std::string& word) {
  for (const RecordFile& f : FilesOf(world, RecordType::Mobile)) {
    for (int i = 1; i <= f.total; ++i) {
      if (WordInList(IndexName(f, i), word)) return f.index[static_cast<size_t>(i)].vnum;
    }
  }
  return -1;
}

int FindObjectByName(World& world, const std::string& word) {
  for (RecordFile& f : FilesOf(world, RecordType::Object)) {
    if (!ReadObjectNames(f)) continue;
    for (int i = 1; i <= f.total; ++i)
      if (WordInList(IndexName(f, i), word)) return f.index[static_cast<size_t>(i)].vnum;
  }
  return -1;
}

bool IsObjectsWord(const std::string& word) {
  return word.size() >= 3 && std::string_view("OBJECTS").substr(0, word.size()) == word;
}

namespace {

// SHOW's listing of the records of `files` (mobiles or objects): all of
// them, paced, without a word; else those whose index name holds the word,
// and how many. A screen at a time where someone reads it.
void ListRecords(const std::vector<RecordFile>& files, const std::string& word, bool all, const std::string& what,
                 const NameTail& tail, Pager& pager) {
  if (all) {
    // Paced so it can be read and stopped; the key that stops it is left
    // waiting for the next command line.
    for (const RecordFile& f : files) {
      for (int i = 1; i <= f.total; ++i) {
        if (!MoreLines(pager)) return;
        Delay(kShowPaceMs);
        WriteMobileEntry(f, i, tail);
        if (KeyPressed()) return;
      }
    }
    return;
  }
  int found = 0;
  for (const RecordFile& f : files) {
    for (int i = 1; i <= f.total; ++i) {
      if (WordInList(IndexName(f, i), word)) {
        if (!MoreLines(pager)) return;
        WriteMobileEntry(f, i, tail);
        ++found;
      }
    }
  }
  if (found == 0) WriteLn("No matching " + what + "s.");
  else if (found == 1) WriteLn("1 " + what + " found.");
  else WriteLn(std::to_string(found) + " " + what + "s found.");
}

}  // namespace

void ShowCommand(Session& s, Words& w) {
  std::string word = NextWord(w);
  RecordType type = RecordType::Mobile;
  if (IsObjectsWord(word)) {
    // SHOW OBJECTS [<word>]: the objects, as SHOW lists the mobiles.
    type = RecordType::Object;
    word = NextWord(w);
    for (RecordFile& f : FilesOf(s.world, type)) {
      if (Status st = ReadObjectNames(f); !st) {
        WriteLn(f.name + " cannot be read: " + ErrorText(st.err) + ".");
        return;
      }
    }
    if (w.group == kNoWord && RecordCount(s.world, type) == 0) {
      WriteLn("The world has no objects.");
      return;
    }
  }
  const bool all = w.group == kNoWord;
  // An object's type, as its family names it; the record is found as any
  // other is, so that a world of many files stays within its open files.
  NameTail tail;
  if (type == RecordType::Object)
    tail = [&s, family = s.world.family](Vnum v) {
      const std::optional<ObjectRecord> o = RecordOrEnd(FindObject(s.world, v));
      return o ? " (" + ItemTypeName(ObjectTablesOf(ObjectNamesFamily(family, o->layout)), o->type) + ")" : std::string();
    };
  PagedListing([&](Pager& pager) {
    ListRecords(FilesOf(s.world, type), word, all, tail ? "object" : "mobile", tail, pager);
  });
}

namespace {

// SWITCH OBJECT <Object#/word>: the current object.
void SwitchObject(Session& s, Words& w) {
  const std::string word = NextWord(w);
  if (w.group == kNoWord) {
    WriteLn("Which object? (SWITCH OBJECT <Object#/word>)");
    return;
  }
  Vnum vnum = -1;
  if (std::optional<Vnum> n = ParseNumber32(word)) {
    vnum = *n;
    AddOffset(s.settings.offset, vnum);
  } else {
    vnum = FindObjectByName(s.world, word);
  }
  if (vnum == -1 || !FindObjectNumber(s, vnum)) {
    WriteLn("Unknown object.");
    return;
  }
  ReadObject(s, vnum);
  Write("Ok, the current object is ");
  WriteHigh(s.object.shortDesc);
  WriteLn(".");
}

}  // namespace

void SwitchCommand(Session& s, Words& w) {
  const std::string word = NextWord(w);
  if (w.group == kNoWord) {
    WriteLn("Who do you want to switch to??");
    return;
  }
  if (IsObjectsWord(word)) {
    SwitchObject(s, w);
    return;
  }
  int vnum;
  if (std::optional<Vnum> n = ParseNumber32(word)) {
    Vnum v = *n;
    AddOffset(s.settings.offset, v);
    vnum = v;
  } else {
    vnum = FindMobileByName(s.world, word);
  }
  if (vnum == -1 || !FindMobile(s, vnum)) {
    WriteLn("Unknown mobile.");
    return;
  }
  ReadMobile(s, vnum);
  Write("Ok, you are now ");
  WriteHigh(s.mobile.shortDesc);
  WriteLn(".");
}

// count D sides + bonus. A part that is missing or not a number counts as 0,
// and sides below 1 roll 1 each time, so any text gives a defined result.
int RollDice(const std::string& hitDice) {
  Randomize();
  const std::string dice = Upper(hitDice);
  std::string countText, sidesText, bonusText;
  int pos = 1;
  FieldStatus st = kFieldMore;
  ExtractField(dice, countText, pos, 'D', st);
  ExtractField(dice, sidesText, pos, '+', st);
  ExtractField(dice, bonusText, pos, ' ', st);
  const int count = DicePart(countText);  // at most 32767 rolls
  const int sides = std::max(1, DicePart(sidesText));
  long long total = DicePart(bonusText);
  for (int i = 0; i < count; ++i) total += 1 + Random(sides);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void ScoreCommand(Session& s, Words&) {
  const Mobile& m = s.mobile;
  Write("You have ");
  WriteHigh(std::to_string(RollDice(m.hitDice)));
  Write("(");
  WriteHigh(m.hitDice);
  Write(") hit, ");
  WriteHigh("100");
  Write("(");
  WriteHigh("100");
  Write(") mana and ");
  WriteHigh("50");
  Write("(");
  WriteHigh("50");
  WriteLn(") movement points.");

  Write("You have scored ");
  WriteHigh(std::to_string(m.exp));
  Write(" exp and have ");
  WriteHigh(std::to_string(m.gold));
  WriteLn(" gold coins.");

  Write("You have been playing for ");
  WriteHigh("8");
  Write(" days and ");
  WriteHigh("3");
  WriteLn(" hours.");

  Write("This ranks you as ");
  WriteHigh(m.shortDesc);
  Write(" the ");
  WriteHigh("Mobile");
  Write(" (");
  WriteHigh("level " + std::to_string(m.level));
  WriteLn(").");

  WriteLn("You are standing.");
}

void TimeCommand(Session&, Words&) {
  const ClockTime t = TimeOfDay();
  SetColor(NormalColor);
  Write("Current time: ");
  SetColor(HighColor);
  WriteLn(TwoDigits(t.hours) + ":" + TwoDigits(t.minutes) + ":" + TwoDigits(t.seconds));
  SetColor(NormalColor);
}

void BounceCommand(Session&, Words&) { WriteLn("You bounce around for a while."); }

void SmileCommand(Session&, Words&) { WriteLn("You smile happily."); }

void InventoryCommand(Session& s, Words&) {
  WriteLn("Uhm, let's see...");
  CompactNewline(s.settings);
  WriteLn("You are carrying:");
  WriteLn("nothing. :(");
}

void ObjectCommand(Session&, Words&) { WriteLn("Object-routines are not implemented yet. Go away!"); }

}  // namespace rk
