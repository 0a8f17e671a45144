#include "walk/player_commands.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "files/indexes.h"
#include "walk/reading.h"
#include "files/records.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "core/console_utils.h"
#include "core/word_reader.h"
#include "core/text_utils.h"

namespace rk {

namespace {

constexpr int kShowPaceMs = 40;

// One line of the mobile list: "<vnum>: " and the name in HighColor.
void WriteMobileEntry(const MobIndexEntry& e) { WriteLabelled({std::to_string(e.vnum) + ": ", e.name}); }


std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A part of a dice text: its number, or 0 when it is missing or not a number.
int DicePart(std::string text) {
  TrimBlanks(text);
  return ParseNumber16(text).value_or(0);
}

}  // namespace

int FindMobileByName(const std::string& word) {
  for (int i = 1; i <= TotalMobs; ++i) {
    if (WordInList(MobIndex[i].name, word)) return MobIndex[i].vnum;
  }
  return -1;
}

void ShowCommand() {
  const std::string word = NextWord();
  if (LastGroup == kNoWord) {
    // Paced so it can be read and stopped; the key that stops it is left
    // waiting for the next command line.
    for (int i = 1; i <= TotalMobs; ++i) {
      Delay(kShowPaceMs);
      WriteMobileEntry(MobIndex[i]);
      if (KeyPressed()) break;
    }
    return;
  }
  int found = 0;
  for (int i = 1; i <= TotalMobs; ++i) {
    if (WordInList(MobIndex[i].name, word)) {
      WriteMobileEntry(MobIndex[i]);
      ++found;
    }
  }
  if (found == 0) WriteLn("No matching mobiles.");
  else if (found == 1) WriteLn("1 mobile found.");
  else WriteLn(std::to_string(found) + " mobiles found.");
}

void SwitchCommand() {
  const std::string word = NextWord();
  if (LastGroup == kNoWord) {
    WriteLn("Who do you want to switch to??");
    return;
  }
  int vnum;
  if (std::optional<Vnum> n = ParseNumber32(word)) {
    Vnum v = *n;
    AddOffset(v);
    vnum = v;
  } else {
    vnum = FindMobileByName(word);
  }
  if (vnum == -1 || !FindMobile(vnum)) {
    WriteLn("Unknown mobile.");
    return;
  }
  ReadMobile();
  Write("Ok, you are now ");
  WriteHigh(CurrentMobile.shortDesc);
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

void ScoreCommand() {
  const Mobile& m = CurrentMobile;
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

void TimeCommand() {
  const ClockTime t = TimeOfDay();
  SetColor(NormalColor);
  Write("Current time: ");
  SetColor(HighColor);
  WriteLn(TwoDigits(t.hours) + ":" + TwoDigits(t.minutes) + ":" + TwoDigits(t.seconds));
  SetColor(NormalColor);
}

void BounceCommand() { WriteLn("You bounce around for a while."); }

void SmileCommand() { WriteLn("You smile happily."); }

void InventoryCommand() {
  WriteLn("Uhm, let's see...");
  CompactNewline();
  WriteLn("You are carrying:");
  WriteLn("nothing. :(");
}

void ObjectCommand() { WriteLn("Object-routines are not implemented yet. Go away!"); }

}  // namespace rk
