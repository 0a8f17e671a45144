// The object editor on a world of each family (object_support.h): every
// type's values read, shown by name, changed through the editor and shown
// again; flags, type, weight and cost, affects, triggers and extras; and
// values out of range refused with the field kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/text_utils.h"
#include "editors/object_editor.h"
#include "formats/object_tables.h"
#include "walk/reading.h"
#include "object_support.h"

namespace rk {
namespace {

using namespace test;
using F = WorldFamily;

std::string Joined(const Strings& rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\n";
  return text;
}
std::string Stat(Vnum vnum) { return Joined(RunCommand("stat object " + std::to_string(vnum))); }
std::string StatCurrent() { return Joined(RunCommand("stat object")); }

// Edits object `vnum` with `keys` (from the bar on QUIT), leaving the editor;
// EditCurrent the current object, which the editor may have changed before.
void Edit(Vnum vnum, const std::string& keys) { RunLine("edit object " + std::to_string(vnum), keys + kLeave, {}); }
void EditCurrent(const std::string& keys) { RunLine("edit object", keys + kLeave, {}); }

// The keys that type `text` anew into the EditLine.
std::string Typed(const std::string& text) { return kEnter + kCtrlY + text + kEnter; }

// Value `slot` through the Values list: Enter on it, then `keys`.
std::string OnValue(int slot, const std::string& keys) {
  return ToObjectItem(kItemValues) + kEnter + Repeat(kDown, slot) + keys + kEsc;
}

struct ValueCase {
  F family;
  Vnum vnum;
  int slot;
  const char* before;  // in STAT's named values, before
  std::string keys;    // on the value (Typed: its text anew)
  int32_t value;       // the value afterwards
  const char* after;   // in STAT's named values, afterwards
};

TEST(ObjectEditor, EveryTypesValuesReadByNameChangeAndShowAgain) {
  const std::string locked = kEnter + Repeat(kDown, 3) + kEnter + kEsc;  // LOCKED in the lock bits
  const std::vector<ValueCase> cases = {
      {F::kDiku, 100, 2, "Hours [24]", Typed("48"), 48, "Hours [48]"},
      {F::kDiku, 101, 1, "Spell 1 [fireball]", Typed("HEAL"), 28, "Spell 1 [heal]"},
      {F::kDiku, 101, 2, "Spell 2 [none]", Typed("colour spray"), 10, "Spell 2 [colour spray]"},
      {F::kCircle, 101, 2, "Spell 2 [none]", Typed("color spray"), 10, "Spell 2 [color spray]"},
      {F::kCircle, 101, 3, "Spell 3 [none]", Typed("identify"), 201, "Spell 3 [identify]"},
      {F::kTba, 101, 3, "Spell 3 [none]", Typed("identify"), 52, "Spell 3 [identify]"},
      {F::kTba, 102, 3, "Spell [magic missile]", Typed("33"), 33, "Spell [poison]"},
      {F::kCircle, 102, 2, "Charges [3]", Typed("5"), 5, "Charges [5]"},
      {F::kDiku, 103, 3, "Attack [slash]", Typed("pierce"), 8, "Attack [pierce]"},
      {F::kCircle, 103, 3, "Attack [slash]", Typed("pierce"), 11, "Attack [pierce]"},
      {F::kTba, 103, 1, "Dice count [2]", Typed("3"), 3, "Dice count [3]"},
      {F::kDiku, 104, 0, "Armor class [4]", Typed("-2"), -2, "Armor class [-2]"},
      {F::kCircle, 105, 1, "Locks [CLOSEABLE CLOSED]", locked, 13, "Locks [CLOSEABLE CLOSED LOCKED]"},
      {F::kTba, 105, 2, "Key [110]", Typed("-1"), -1, "Key [-1]"},
      {F::kDiku, 106, 2, "Liquid [beer]", Typed("coke"), 15, "Liquid [coke]"},
      {F::kCircle, 106, 2, "Liquid [beer]", Typed("clear water"), 15, "Liquid [clear water]"},
      {F::kTba, 106, 3, "Poisoned [no]", kEnter, 1, "Poisoned [yes]"},
      {F::kDiku, 107, 3, "Poisoned [yes]", kEnter, 0, "Poisoned [no]"},
      {F::kCircle, 107, 0, "Hours [6]", Typed("12"), 12, "Hours [12]"},
      {F::kTba, 108, 0, "Coins [250]", Typed("1000"), 1000, "Coins [1000]"},
      {F::kDiku, 109, 0, "Level [8]", Typed("20"), 20, "Level [20]"},
      {F::kTba, 112, 0, "Seats [4]", Typed("6"), 6, "Seats [6]"},
      {F::kCircle, 113, 2, "Liquid [water]", Typed("milk"), 10, "Liquid [milk]"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " object " + std::to_string(c.vnum) + " value " +
                 std::to_string(c.slot));
    TempDir dir;
    StartObjectWorld(dir, c.family);
    EXPECT_NE(Stat(c.vnum).find(c.before), std::string::npos) << Stat(c.vnum);
    Edit(c.vnum, OnValue(c.slot, c.keys));
    EXPECT_EQ(S().object.values[static_cast<size_t>(c.slot)], c.value);
    EXPECT_NE(StatCurrent().find(c.after), std::string::npos);
  }
}

// What a refused value leaves: the field as it was.
struct RefusalCase {
  F family;
  Vnum vnum;
  int slot;
  const char* typed;
};

TEST(ObjectEditor, ValuesOutsideTheFamilysTablesAreRefused) {
  const std::vector<RefusalCase> cases = {
      {F::kDiku, 101, 1, "color spray"},   // CircleMUD's spelling
      {F::kCircle, 101, 1, "52"},          // tbaMUD's identify
      {F::kTba, 101, 1, "201"},            // CircleMUD's identify
      {F::kTba, 101, 1, "no such spell"},
      {F::kCircle, 106, 2, "coke"},        // DikuMUD's liquid 15
      {F::kDiku, 106, 2, "16"},
      {F::kTba, 103, 3, "15"},             // attacks are 0 to 14
      {F::kCircle, 103, 3, "tickle"},
      {F::kTba, 102, 0, "35"},             // levels are 0 to 34
      {F::kCircle, 109, 0, "-1"},
      {F::kDiku, 100, 2, "forever"},       // not a number
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " object " + std::to_string(c.vnum) + " " + c.typed);
    TempDir dir;
    StartObjectWorld(dir, c.family);
    RunCommand("switch object " + std::to_string(c.vnum));
    const int32_t was = S().object.values[static_cast<size_t>(c.slot)];
    Edit(c.vnum, OnValue(c.slot, Typed(c.typed)));
    EXPECT_EQ(S().object.values[static_cast<size_t>(c.slot)], was);
  }
}

// The status field says why, in the room it has before the credit line.
TEST(ObjectEditor, ARefusalSaysWhyInTheStatusField) {
  struct Case {
    Vnum vnum;
    int slot;
    const char* typed;
    const char* why;
  };
  const std::vector<Case> cases = {{101, 1, "201", "No such spell"}, {106, 2, "16", "Liquids: 0..15"},
                                   {103, 3, "15", "Attacks: 0..14"}, {102, 0, "35", "Must be 0..34"},
                                   {100, 2, "x", "Must be a number"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    StartObjectWorld(dir, F::kTba);
    try {
      RunLine("edit object " + std::to_string(c.vnum),
              ToObjectItem(kItemValues) + kEnter + Repeat(kDown, c.slot) + Typed(c.typed), {});
    } catch (const InputEnded&) {
    }
    EXPECT_EQ(ScreenRowText(25).substr(2, 20), PadRight(c.why, 20));
  }
}

// A DikuMUD attack number beyond its table is a hit, and taken.
TEST(ObjectEditor, DikuWeaponTypesBeyondTheTableHit) {
  TempDir dir;
  StartObjectWorld(dir, F::kDiku);
  Edit(103, OnValue(3, Typed("40")));
  EXPECT_EQ(S().object.values[3], 40);
  EXPECT_NE(StatCurrent().find("Attack [hit]"), std::string::npos);
}

// The editor's screen: the header names the type, the Values list and the
// TextWindow name each value, a container's key with its object's name.
TEST(ObjectEditor, TheScreenNamesTheTypeAndTheValues) {
  TempDir dir;
  StartObjectWorld(dir, F::kTba);
  try {
    RunLine("edit object 105", Repeat(kUp, 8) + Repeat(kRight, kItemValues - 1), {});
  } catch (const InputEnded&) {
  }
  EXPECT_EQ(HeaderText().substr(0, 33), "  Object:   105  CONTAINER     Of");
  EXPECT_EQ(ListRow(3), "     Capacity    100");
  EXPECT_EQ(ListRow(4), "     Locks       CLOSEABLE CLOS");
  EXPECT_EQ(ListRow(5), "     Key         110");
  EXPECT_EQ(ListRow(6), "     Corpse      no");
  EXPECT_EQ(TextRow(3), "Key:          110  a small key");
  EXPECT_EQ(TextRow(2), "Locks:        CLOSEABLE CLOSED (5)");
}

// A flag list toggles the bits of its word; tbaMUD's layout keeps words 2
// to 4 and has them as entries, the classic one has only the named bits.
TEST(ObjectEditor, FlagListsToggleBitsInTheirWords) {
  struct Case {
    F family;
    int item;
    int row;          // the entry Enter toggles
    int32_t wear, extra;
  };
  // Object 103, a sword: TAKE and WIELD, no extra flags.
  const std::vector<Case> cases = {
      {F::kDiku, kItemWear, 1, 1 | 2 | 8192, 0},     // FINGER
      {F::kCircle, kItemExtra, 6, 1 | 8192, 64},     // MAGIC
      {F::kTba, kItemExtra, 17, 1 | 8192, 1 << 17},  // QUEST_ITEM, on the third page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FamilyName(c.family));
    TempDir dir;
    StartObjectWorld(dir, c.family);
    Edit(103, ToObjectItem(c.item) + kEnter + Repeat(kDown, c.row) + kEnter + kEsc);
    EXPECT_EQ(S().object.wearFlags[0], c.wear);
    EXPECT_EQ(S().object.extraFlags[0], c.extra);
  }
  const std::vector<const char*> names = ObjectTablesOf(F::kTba).wearFlags;
  EXPECT_EQ(ObjectFlagEntries(names, ObjectLayout::kTba).back().name, "Word 4");
  EXPECT_EQ(ObjectFlagEntries(names, ObjectLayout::kClassic).back().name, "HOLD");
  EXPECT_EQ(ObjectFlagEntries({}, ObjectLayout::kClassic).size(), 1u);  // one word, typed
}

TEST(ObjectEditor, TheTypeIsChosenFromTheFamilysList) {
  TempDir dir;
  StartObjectWorld(dir, F::kCircle);
  // From UNDEFINED (entry 0) down to FOUNTAIN, CircleMUD's type 23.
  Edit(111, ToObjectItem(kItemType) + kEnter + Repeat(kDown, 23) + kEnter + kEsc);
  EXPECT_EQ(S().object.type, 23);
  EXPECT_NE(StatCurrent().find("Capacity [3], Contents [7], Liquid [slime mold juice], Poisoned [yes]"), std::string::npos);
}

TEST(ObjectEditor, WeightCostAndRentRefuseWhatTheLoaderRefuses) {
  struct Case {
    F family;
    int row;
    const char* typed;
    int32_t ObjectRecord::*field;
    int32_t value;
  };
  // Object 104: weight 10, cost 40, rent 4 (tbaMUD: level 0, timer 0).
  const std::vector<Case> cases = {
      {F::kDiku, 0, "12", &ObjectRecord::weight, 12},
      {F::kDiku, 0, "-1", &ObjectRecord::weight, 10},
      {F::kDiku, 2, "-1", &ObjectRecord::rent, -1},   // DikuMUD's loader takes it
      {F::kCircle, 2, "-1", &ObjectRecord::rent, 4},
      {F::kCircle, 1, "90", &ObjectRecord::cost, 90},
      {F::kTba, 3, "20", &ObjectRecord::level, 20},
      {F::kTba, 3, "35", &ObjectRecord::level, 0},
      {F::kTba, 4, "9", &ObjectRecord::timer, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FamilyName(c.family)) + " row " + std::to_string(c.row) + " " + c.typed);
    TempDir dir;
    StartObjectWorld(dir, c.family);
    Edit(104, ToObjectItem(kItemCosts) + kEnter + Repeat(kDown, c.row) + Typed(c.typed) + kEsc);
    EXPECT_EQ(S().object.*c.field, c.value);
  }
}

TEST(ObjectEditor, AffectsByNameAsManyAsTheLoaderTakes) {
  TempDir dir;
  StartObjectWorld(dir, F::kDiku);
  // The sword has HITROLL +2; DikuMUD takes two affects, so the third is refused.
  Edit(103, ToObjectItem(kItemAffects) + kEnter + kDown + Typed("damroll 1") + Repeat(kDown, 2) +
                Typed("str 1") + kEsc);
  ASSERT_EQ(S().object.affects.size(), 2u);
  EXPECT_EQ(S().object.affects[1].location, 19);
  EXPECT_EQ(S().object.affects[1].modifier, 1);
  const std::string stat = StatCurrent();
  EXPECT_NE(stat.find("Affect [HITROLL] by [+2].\nAffect [DAMROLL] by [+1]."), std::string::npos) << stat;
  // Retyped, refused out of range, removed by Del and by an emptied line.
  EditCurrent(ToObjectItem(kItemAffects) + kEnter + Typed("HITROLL 200") + Typed("MAXMANA 1") + kEsc);
  EXPECT_EQ(S().object.affects[0].modifier, 2);
  EXPECT_EQ(S().object.affects[0].location, 18);  // DikuMUD calls 12 MANA
  EditCurrent(ToObjectItem(kItemAffects) + kEnter + Ext(scan::kDel) + Typed("") + kEsc);
  EXPECT_TRUE(S().object.affects.empty());
}

TEST(ObjectEditor, TriggersListedByNameAddedAndRemoved) {
  TempDir dir;
  StartObjectWorld(dir, F::kTba);
  try {
    RunLine("edit object 103", ToObjectItem(kItemTriggers) + kEnter, {});
  } catch (const InputEnded&) {
  }
  EXPECT_EQ(ListRow(3), "     190    Sword Hums - 103");
  EXPECT_EQ(ListRow(4), "     <New trigger>");
  EditCurrent(ToObjectItem(kItemTriggers) + kEnter + kDown + Typed("191") + kUp + Ext(scan::kDel) + kEsc);
  ASSERT_EQ(S().object.triggers.size(), 1u);
  EXPECT_EQ(S().object.triggers[0].vnum, 191);
  EXPECT_NE(StatCurrent().find("Trigger [191] Bench Creaks"), std::string::npos);
}

TEST(ObjectEditor, ExtrasEmptiedGoTheOthersKeepTheirOrder) {
  TempDir dir;
  StartObjectWorld(dir, F::kCircle);
  // A second extra behind the sword's, then the first emptied.
  Edit(103, ToObjectItem(kItemExtras) + kEnter + kDown + kEnter + "rust" + kEnter + "Flakes of rust." + kEsc +
                kUp + kEnter + kCtrlY + kEnter + kEsc);
  ASSERT_EQ(S().object.extras.size(), 1u);
  EXPECT_EQ(S().object.extras[0].keywords, "RUST");
}

// Leaving the editor without a change leaves every field as it was read.
TEST(ObjectEditor, LeavingWithoutAChangeChangesNoField) {
  for (F family : {F::kDiku, F::kCircle, F::kTba}) {
    SCOPED_TRACE(FamilyName(family));
    TempDir dir;
    StartObjectWorld(dir, family);
    for (Vnum v = 100; v <= 113; ++v) {
      if (!FindObjectNumber(S(), v)) continue;
      const std::string before = Stat(v);
      RunLine("switch object " + std::to_string(v), "n\n", {});  // the object before was left changed
      const size_t extras = S().object.extras.size();
      // Every item previewed on the way to QUIT.
      EditCurrent(Repeat(kUp, 8) + Repeat(kRight, 14));
      EXPECT_EQ(StatCurrent(), before) << v;
      EXPECT_EQ(S().object.extras.size(), extras) << v;
    }
  }
}

}  // namespace
}  // namespace rk
