// UNDO, REDO and HISTORY: each kind of step changed, taken back and put
// back, unsaved and saved, the files and the screen compared with how they
// were; DIG's two locations as one step; a save that wrote two changes;
// UNDO refused when another program changed the file, a zone file too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk_fixture.h"

namespace rk::test {
namespace {

using Rows = std::vector<std::string>;

struct Files {
  std::string wld, mob, obj, zon;
  bool operator==(const Files&) const = default;
};

Files Read(const TempDir& d) {
  return Files{d.Read("WORK.WLD"), d.Read("WORK.MOB"), d.Read("WORK.OBJ"), d.Read("WORK.ZON")};
}

// What the builder sees of the current records and the zone (what LOOK
// shows of the resets, the doors' states, the zone's commands).
std::string Screen() {
  return Joined(Cmd("look")) + Joined(Cmd("stat")) + Joined(Cmd("stat object")) + Joined(Cmd("stat zone"));
}

struct StepCase {
  const char* name;
  const char* setup;     // commands before the step (not part of it), "|" between them, or ""
  const char* line;      // the step
  const char* answers;   // typed at its questions
  const char* save;      // what saves it afterwards ("" when the step writes at once)
  bool writes = true;    // the step alone changes a file (DIG, DOOR, PURGE)
  const char* view = "";  // where the screen is looked at: a zone's step leaves the location where it is
};

const StepCase kSteps[] = {
    {"rname", "", "rname Old Hall", "", "save r", false},
    {"rflags", "", "rflags 4", "", "save r", false},
    {"link", "", "link west 2", "", "save r", false},
    {"zone", "", "zone 5", "", "save r", false},
    {"area", "", "area 5", "", "save r", false},
    {"rcopy", "", "rcopy 1", "y\n", "save r", false},
    {"rcreate", "", "rcreate 50", "", "save r", false},
    {"track mode", "track", "e", "20\ny\n\ny\n", "save r"},
    {"ocreate", "", "ocreate 7050", "", "save o", false},
    {"ocopy", "", "ocopy 7002 7051", "", "save o", false},
    {"dig", "", "dig east", "", ""},
    {"door", "", "door north oak 7001", "", ""},
    {"purge", "goto 6", "purge", "y\n", ""},
    {"declined save", "rname Lost Name", "goto 1", "n\n", "", false},
    {"restore", "rname Lost Name", "restore", "y\n", "", false},
    {"load", "", "load object 7012 3", "", "save zone", false},
    {"unload with its G", "", "unload mobile 1", "y\n", "save zone", false},
    {"door locked", "", "door north oak 7001 locked", "", "save zone"},
    {"door state", "goto 1", "door east open", "", "save zone", false},
    {"declined zone save", "dig east|goto 0|load mobile 4 2", "goto 3000", "n\n", "", false, "goto 0"},
};

void RunSetup(const std::string& lines) {
  for (size_t at = 0; at < lines.size();) {
    const size_t bar = std::min(lines.find('|', at), lines.size());
    Cmd(lines.substr(at, bar - at));
    at = bar + 1;
  }
}

TEST(Undo, EachStepKindUndoneAndRedoneSavedAndNot) {
  for (const StepCase& c : kSteps) {
    for (const bool saved : {false, true}) {
      if (saved && !*c.save) continue;
      SCOPED_TRACE(std::string(c.name) + (saved ? ", saved" : ", not saved"));
      WalkWorld w;
      RunSetup(c.setup);
      auto screen = [&c] {
        if (*c.view) Cmd(c.view);
        return Screen();
      };
      const Files filesBefore = Read(w.dir);
      const std::string screenBefore = screen();
      Cmd(c.line, c.answers);
      if (saved) Cmd(c.save, "y\n");
      const Files filesAfter = Read(w.dir);
      const std::string screenAfter = screen();
      EXPECT_NE(screenAfter + filesAfter.wld + filesAfter.obj + filesAfter.zon,
                screenBefore + filesBefore.wld + filesBefore.obj + filesBefore.zon);
      EXPECT_EQ(filesAfter != filesBefore, saved || c.writes);
      Cmd(saved ? "undo" : "undo 1");
      EXPECT_EQ(Read(w.dir), filesBefore);
      EXPECT_EQ(screen(), screenBefore);
      Cmd("redo");
      EXPECT_EQ(Read(w.dir), filesAfter);
      EXPECT_EQ(screen(), screenAfter);
      Cmd("undo");
      EXPECT_EQ(Read(w.dir), filesBefore);
    }
  }
}

TEST(Undo, DigsTwoLocationsAsOneStep) {
  WalkWorld w;
  const Files before = Read(w.dir);
  Cmd("dig east");
  const Rows history = Cmd("history");
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[1], "   1  dig east: Locations 0, 3000, saved.");
  const Rows undone = Cmd("undo");
  EXPECT_TRUE(Has(undone, "Location 0 written back to WORK.WLD."));
  EXPECT_TRUE(Has(undone, "Location 3000 taken out of WORK.WLD."));
  EXPECT_EQ(Read(w.dir), before);
  EXPECT_TRUE(Has(Cmd("history"), "   1  dig east: Locations 0, 3000, undone (REDO)."));
}

TEST(Undo, SaveOfTwoChangesGoesWithTheLastAndLeavesTheFirstInMemory) {
  WalkWorld w;
  const Files before = Read(w.dir);
  Cmd("rname Old Hall");
  Cmd("rflags 4");
  Cmd("save r", "y\n");
  EXPECT_EQ(Cmd("history"), (Rows{"Steps of this session, newest first:", "   2  rflags 4: Location 0, saved.",
                                  "   1  rname Old Hall: Location 0, saved."}));
  Cmd("undo");
  EXPECT_EQ(Read(w.dir), before);
  EXPECT_TRUE(Has(Cmd("history"), "   1  rname Old Hall: Location 0, not saved."));
  EXPECT_TRUE(Has(Cmd("look"), "Old Hall [0]"));
  Cmd("undo");
  EXPECT_TRUE(Has(Cmd("look"), "The Builder's Workshop [0]"));
  Cmd("redo 2");
  EXPECT_TRUE(Has(Cmd("history"), "   1  rname Old Hall: Location 0, saved."));
  Cmd("undo 2");
  EXPECT_EQ(Read(w.dir), before);
}

TEST(Undo, RefusedWhenAnotherProgramChangedTheFile) {
  WalkWorld w;
  Cmd("rname Old Hall");
  Cmd("save r", "y\n");
  std::string wld = w.dir.Read("WORK.WLD");
  const size_t at = wld.find("Old Hall~");
  ASSERT_NE(at, std::string::npos);
  wld.replace(at, 8, "New Hall");
  w.dir.Write("WORK.WLD", wld);
  EXPECT_EQ(Cmd("undo"), (Rows{"Undoing: rname Old Hall (Location 0).",
                               "UNDO refused: WORK.WLD was changed on disk by another program (Location 0).",
                               "It has been read again.", "Nothing done."}));
  EXPECT_EQ(w.dir.Read("WORK.WLD"), wld);
  EXPECT_TRUE(Has(Cmd("history"), "   1  rname Old Hall: Location 0, saved."));
}

TEST(Undo, ZoneStepsRefusedWhenAnotherProgramChangedTheZoneFile) {
  WalkWorld w;
  const std::string zon = w.dir.Read("WORK.ZON");
  Cmd("load object 7012 3");
  Cmd("save zone", "y\n");
  EXPECT_TRUE(Has(Cmd("history"), "   1  load object 7012 3: Zone 30, saved."));
  std::string saved = w.dir.Read("WORK.ZON");
  const size_t at = saved.find("O 0 7012 3 0");
  ASSERT_NE(at, std::string::npos);
  saved.replace(at, 12, "O 0 7012 4 0");
  w.dir.Write("WORK.ZON", saved);
  EXPECT_EQ(Cmd("undo"), (Rows{"Undoing: load object 7012 3 (Zone 30).",
                               "UNDO refused: WORK.ZON was changed on disk by another program (Zone 30).",
                               "Nothing done."}));
  EXPECT_EQ(w.dir.Read("WORK.ZON"), saved);
  // Not saved: putting the change back asks the file for the zone as read.
  w.dir.Write("WORK.ZON", zon);
  Cmd("unload object 7012", "y\n");  // refused: the file no longer holds the zone as read, which is read again
  Cmd("load object 7012 3");
  Cmd("undo");
  w.dir.Write("WORK.ZON", zon.substr(0, zon.find("M 0 1 1 0")) + "M 0 1 2 0" + zon.substr(zon.find("M 0 1 1 0") + 9));
  EXPECT_EQ(Cmd("redo"), (Rows{"Redoing: load object 7012 3 (Zone 30).",
                               "REDO refused: WORK.ZON was changed on disk by another program (Zone 30).",
                               "It has been read again.", "Nothing done."}));
  // The change was made to the zone as it was read before.
  EXPECT_EQ(Cmd("redo"), (Rows{"Redoing: load object 7012 3 (Zone 30).",
                               "REDO refused: zone 30 was read again from its file since (Zone 30).",
                               "Nothing done."}));
}

TEST(Undo, CountsAndNothingLeft) {
  WalkWorld w;
  EXPECT_EQ(Cmd("history"), (Rows{"No changes in this session yet."}));
  EXPECT_EQ(Cmd("undo"), (Rows{"There is nothing to undo."}));
  EXPECT_EQ(Cmd("redo"), (Rows{"There is nothing to redo."}));
  EXPECT_EQ(Cmd("undo x"), (Rows{"Syntax: UNDO [<number of steps>]"}));
  EXPECT_EQ(Cmd("redo 0"), (Rows{"Syntax: REDO [<number of steps>]"}));
  Cmd("rname A");
  Cmd("rname B");
  Cmd("undo 5");
  EXPECT_TRUE(Has(Cmd("look"), "The Builder's Workshop [0]"));
  Cmd("redo");
  Cmd("rname C");  // a new step: the one left undone is no longer REDO's
  EXPECT_EQ(Cmd("history"), (Rows{"Steps of this session, newest first:", "   2  rname C: Location 0, not saved.",
                                  "   1  rname A: Location 0, not saved."}));
}

}  // namespace
}  // namespace rk::test
