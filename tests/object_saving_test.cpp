// SAVE OBJECT on a world of each family (object_support.h): a field changed
// in the editor writes only its lines, in the file's own spelling (numbers
// stay numbers, letters stay letters, a line of thirteen words stays one);
// an object saved unchanged leaves the file byte for byte as it was; new
// objects, purges and restores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_support.h"
#include "walk/reading.h"

namespace rk {
namespace {

using namespace test;
using F = WorldFamily;

std::string Typed(const std::string& text) { return kEnter + kCtrlY + text + kEnter; }
std::string Stat(Vnum vnum);

// Edits object `vnum` with `keys` and saves it; the object file's bytes
// before and after.
struct Saved {
  std::string before, after;
  Strings said;
};
Saved EditAndSave(F family, Vnum vnum, const std::string& keys) {
  Saved r;
  r.before = ReadFile(ObjectFileOf(family));
  RunLine("edit object " + std::to_string(vnum), keys + kLeave, {});
  r.said = RunLine("save object", "y\n", {});
  r.after = ReadFile(ObjectFileOf(family));
  return r;
}

struct Case {
  F family;
  Vnum vnum;
  std::string keys;
  Changed changed;
};

std::string OnValue(int slot, const std::string& keys) {
  return ToObjectItem(kItemValues) + kEnter + Repeat(kDown, slot) + keys + kEsc;
}
std::string OnRow(int item, int row, const std::string& keys) {
  return ToObjectItem(item) + kEnter + Repeat(kDown, row) + keys + kEsc;
}

TEST(ObjectSaving, AChangedFieldWritesOnlyItsLinesInTheFilesSpelling) {
  const std::vector<Case> cases = {
      // Values, by type and family.
      {F::kDiku, 100, OnValue(2, Typed("48")), {{"0 0 24 0"}, {"0 0 48 0"}}},
      {F::kCircle, 101, OnValue(1, Typed("heal")), {{"12 26 -1 0"}, {"12 28 -1 0"}}},
      {F::kTba, 101, OnValue(3, Typed("identify")), {{"12 26 -1 0"}, {"12 26 -1 52"}}},
      {F::kDiku, 103, OnValue(3, Typed("pierce")), {{"0 2 6 3"}, {"0 2 6 8"}}},
      {F::kCircle, 105, OnValue(1, kEnter + Repeat(kDown, 3) + kEnter + kEsc), {{"100 5 110 0"}, {"100 13 110 0"}}},
      {F::kTba, 106, OnValue(2, Typed("wine")), {{"8 8 1 0"}, {"8 8 2 0"}}},
      {F::kDiku, 107, OnValue(3, kEnter), {{"6 0 0 1"}, {"6 0 0 0"}}},
      {F::kTba, 108, OnValue(0, Typed("1000")), {{"250 0 0 0"}, {"1000 0 0 0"}}},
      // The file's last object, whose bytes hold the end marker behind it.
      {F::kCircle, 113, OnValue(2, Typed("milk")), {{"100 90 0 0"}, {"100 90 10 0"}}},
      {F::kDiku, 111, OnValue(0, Typed("4")), {{"3 7 9 11"}, {"4 7 9 11"}}},
      // Flags: a number (and a word "0") stays a number, letters stay letters,
      // four words stay four.
      {F::kDiku, 103, OnRow(kItemWear, 1, kEnter), {{"5 0 8193"}, {"5 0 8195"}}},
      {F::kCircle, 103, OnRow(kItemWear, 1, kEnter), {{"5 0 an"}, {"5 0 abn"}}},
      {F::kTba, 103, OnRow(kItemExtra, 6, kEnter), {{"5 0 0 0 0 an 0 0 0 0 0 0 0"}, {"5 64 0 0 0 an 0 0 0 0 0 0 0"}}},
      {F::kTba, 111, ToObjectItem(kItemType) + kEnter + Repeat(kDown, 12) + kEnter + kEsc,
       {{"8 0 0 0 0 0 0 0 0 0 0 0 0"}, {"12 0 0 0 0 0 0 0 0 0 0 0 0"}}},
      // Weight, cost, rent; tbaMUD's level and timer.
      {F::kDiku, 104, OnRow(kItemCosts, 0, Typed("12")), {{"10 40 4"}, {"12 40 4"}}},
      {F::kTba, 104, OnRow(kItemCosts, 4, Typed("9")), {{"10 40 4 0 0"}, {"10 40 4 0 9"}}},
      // Texts.
      {F::kCircle, 106, ToObjectItem(kItemShort) + kEnter + kCtrlY + "a green bottle" + kEnter,
       {{"a bottle~"}, {"a green bottle~"}}},
      {F::kTba, 110, ToObjectItem(kItemKeywords) + kEnter + kCtrlY + "key tiny" + kEnter,
       {{"key small~"}, {"key tiny~"}}},
      // An affect's modifier, and one added.
      {F::kDiku, 103, OnRow(kItemAffects, 0, Typed("HITROLL 3")), {{"18 2"}, {"18 3"}}},
      {F::kCircle, 104, OnRow(kItemAffects, 0, Typed("ARMOR -1")), {{}, {"A", "17 -1"}}},
      // tbaMUD's triggers.
      {F::kTba, 103, OnRow(kItemTriggers, 1, Typed("191")), {{}, {"T 191"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " object " + std::to_string(c.vnum));
    TempDir dir;
    StartObjectWorld(dir, c.family);
    const Saved r = EditAndSave(c.family, c.vnum, c.keys);
    EXPECT_EQ(ChangedLines(r.before, r.after), c.changed) << TranscriptText();
  }
}

// Every object of each fixture, through the editor and saved unchanged:
// the file stays byte for byte what it was.
TEST(ObjectSaving, SavedUnchangedEveryObjectKeepsTheFileByteForByte) {
  for (F family : {F::kDiku, F::kCircle, F::kTba}) {
    SCOPED_TRACE(FamilyName(family));
    TempDir dir;
    StartObjectWorld(dir, family);
    const std::string original = ReadFile(ObjectFileOf(family));
    for (Vnum v = 100; v <= 113; ++v) {
      if (!FindObjectNumber(S(), v)) continue;
      const Saved r = EditAndSave(family, v, "");
      EXPECT_EQ(r.after, r.before) << v;
    }
    EXPECT_EQ(ReadFile(ObjectFileOf(family)), original);
  }
}

std::string Joined(const Strings& rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}
std::string Stat(Vnum vnum) { return Joined(RunCommand("stat object " + std::to_string(vnum))); }

// A new object goes into the file of the zone that holds its number, in
// number order; a purge takes it out again, and RESTORE reads the record
// back over the changes.
TEST(ObjectSaving, NewObjectsPurgesAndRestores) {
  TempDir dir;
  StartObjectWorld(dir, F::kCircle);
  RunCommand("ocopy 103 112");
  EXPECT_EQ(RunLine("save object", "y\n", {}).at(0), "This will create a NEW object in the objectfile.");
  const std::string file = ReadFile(ObjectFileOf(F::kCircle));
  EXPECT_LT(file.find("#111\n"), file.find("#112\n"));
  EXPECT_LT(file.find("#112\n"), file.find("#113\n"));
  EXPECT_NE(Stat(112).find("Dice count [2], Dice sides [6], Attack [slash]."), std::string::npos);
  EXPECT_EQ(RunLine("purge object", "y\n", {}).back(), "Object purged.");
  EXPECT_EQ(ReadFile(ObjectFileOf(F::kCircle)), ObjectFixture(F::kCircle));  // as it was before the save
  EXPECT_EQ(RunCommand("stat object 112"), Strings{"Unknown object."});
  // Changed and restored.
  RunLine("switch object 106", "n\n", {});
  ChangeObject(S(), [](ObjectRecord& o) { o.shortDesc = "a bent bottle"; });
  RunLine("restore object", "y\n", {});
  EXPECT_EQ(S().object.shortDesc, "a bottle");
  EXPECT_TRUE(MarksOf(S(), RecordType::Object).saved);
}

// Where the resets place the object, LOOK shows its saved long description
// at once; PURGE names the resets that load it; QUIT offers a changed
// object for saving.
TEST(ObjectSaving, LookShowsTheSavedObjectAndQuitOffersAChangedOne) {
  TempDir dir;
  StartObjectWorld(dir, F::kCircle, "O 0 106 1 100\n");
  EXPECT_NE(Joined(RunCommand("look")).find("A bottle of beer lies here."), std::string::npos);
  RunCommand("switch object 106");
  ChangeObject(S(), [](ObjectRecord& o) { o.longDesc = Block({"A bottle rolls about on the floor."}); });
  RunLine("save object", "y\n", {});
  const std::string look = Joined(RunCommand("look"));
  EXPECT_NE(look.find("A bottle rolls about on the floor."), std::string::npos) << look;
  // PURGE names the resets that still load it before it asks.
  const std::string purge = Joined(RunLine("purge object", "n\n", {}));
  EXPECT_NE(purge.find("Still named by:\n  Zone 1 line 4: load a bottle (106) in The Store (100)"), std::string::npos)
      << purge;
  ChangeObject(S(), [](ObjectRecord& o) { o.shortDesc = "a bent bottle"; });
  const Strings quit = RunLine("quit", "y\nn\n", {});
  EXPECT_NE(Joined(quit).find("Object not saved. Save it now? [Y/n] n"), std::string::npos) << Joined(quit);
}

}  // namespace
}  // namespace rk
