// The zone writer: every zone of the fixtures and the shared worlds written
// back byte for byte (unchanged, and with every command forced anew), and
// edits in each layout writing only their lines, with the comments,
// disabled lines and other zones around them kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "formats/zone_edit.h"
#include "formats/zone_writer.h"
#include "test_support.h"

namespace rk {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
  return test::ReadFile(std::string(ROOMKIT_TEST_DATA) + "/zones/" + name);
}

// The file written with zone `k` of it edited by `edit`.
template <typename Edit>
std::string Edited(const std::string& bytes, size_t k, Edit edit) {
  ZoneFile file = ReadZoneFile(bytes);
  Zone& z = file.zones.at(k);
  edit(z);
  std::string out;
  const Status st = WriteZoneFile(bytes, z, out);
  EXPECT_TRUE(st.ok()) << st.message;
  return out;
}

std::string CrLf(std::string s) {
  for (size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at + 2)) s.insert(at, "\r");
  return s;
}

void ExpectRoundTrip(const std::string& bytes, const std::string& what) {
  const ZoneFile file = ReadZoneFile(bytes);
  for (size_t k = 0; k < file.zones.size(); ++k) {
    EXPECT_EQ(Edited(bytes, k, [](Zone&) {}), bytes) << what << " zone " << k;
    EXPECT_EQ(Edited(bytes, k,
                     [](Zone& z) {
                       for (ResetCommand& c : z.commands) c.edited = true;
                     }),
              bytes)
        << what << " zone " << k << " forced";
  }
}

// Every fixture's and shared world's zone file, each handed to `check`
// with its name; the number of shared files.
template <typename Check>
int EveryZoneFile(Check check) {
  for (const char* name : {"circle.zon", "diku.zon", "tba.zon", "resets.zon"}) check(Fixture(name), name);
  const fs::path shared =
      fs::path(ROOMKIT_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "worlds";
  if (!fs::exists(shared)) return -1;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(shared)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".zon" && ext != ".ZON") continue;
    check(test::ReadFile(entry.path().string()), entry.path().string());
    ++files;
  }
  return files;
}

TEST(ZoneWriter, EveryZoneWrittenBackByteForByte) {
  const int files = EveryZoneFile(ExpectRoundTrip);
  if (files < 0) GTEST_SKIP() << "no shared worlds";
  EXPECT_GT(files, 30);
}

// Edits of every kind on zone `k`: a max changed, a mobile with a given
// object added, an object added with a comment, the last command deleted,
// a command moved, and on every other zone the header.
void EditEveryWay(Zone& z, size_t k) {
  if (!z.commands.empty()) {
    const int32_t room = std::max(RoomOfCommand(z.commands.front()), z.bottom);
    (void)SetMax(z, 0, 7);
    const ZoneEditResult m = AddMobile(z, room, 12345, 2);
    if (m.status.ok()) (void)GiveObject(z, m.at, 12346, 1);
    const ZoneEditResult o = AddObject(z, room + 1, 12347, 1);
    if (o.status.ok()) SetComment(z.commands[static_cast<size_t>(o.at)], "(new)");
    (void)DeleteCommand(z, static_cast<int>(z.commands.size()) - 1);
    (void)MoveGroup(z, static_cast<int>(z.commands.size() / 2), true);
  }
  if (k % 2 == 1) {
    z.name += " II";
    (void)MarkHeaderEdited(z);
  }
}

// After a save, the zones held (the one saved taken from what the writer
// put where, the ones behind it moved) are what a reading of the bytes
// written gives, in every field.
void ExpectHeldAsRead(const std::string& bytes, const std::string& what) {
  const ZoneFile file = ReadZoneFile(bytes);
  for (size_t k = 0; k < file.zones.size(); ++k) {
    std::vector<Zone> held = file.zones;
    EditEveryWay(held[k], k);
    std::string out;
    ZoneWritten w;
    if (!WriteZoneFile(bytes, held[k], out, &w).ok()) continue;  // a zone without its "S"
    ASSERT_TRUE(TakeWritten(held[k], w)) << what << " zone " << k;
    for (size_t j = k + 1; j < held.size(); ++j) ShiftZoneLines(held[j], w.shift);
    FillBottoms(held);
    const std::vector<Zone> again = ReadZoneFile(out).zones;
    ASSERT_EQ(again.size(), held.size()) << what;
    for (size_t j = 0; j < held.size(); ++j) EXPECT_TRUE(SameZone(held[j], again[j])) << what << " zone " << k << "/" << j;
  }
}

TEST(ZoneWriter, ZonesTakenFromWhatWasWrittenReadAsTheFile) {
  if (EveryZoneFile(ExpectHeldAsRead) < 0) GTEST_SKIP() << "no shared worlds";
}

TEST(ZoneWriter, LinesThatCouldReadOtherwiseAskForAReading) {
  // A line break inside a comment written anew, a head line inside the
  // builders: the zone is left as it was, to be read again.
  const std::string bytes = Fixture("tba.zon");
  const std::vector<void (*)(Zone&)> edits = {
      [](Zone& z) {
        const ZoneEditResult o = AddObject(z, 34301, 34311, 1);
        ASSERT_TRUE(o.status.ok());
        SetComment(z.commands[static_cast<size_t>(o.at)], "two\nlines");
      },
      [](Zone& z) {
        z.builders = "Skylar\n#7\n";
        (void)MarkHeaderEdited(z);
      },
  };
  for (auto edit : edits) {
    Zone z = ReadZoneFile(bytes).zones[0];
    edit(z);
    const Zone before = z;
    std::string out;
    ZoneWritten w;
    ASSERT_TRUE(WriteZoneFile(bytes, z, out, &w).ok());
    EXPECT_FALSE(TakeWritten(z, w));
    EXPECT_TRUE(SameZone(z, before));
  }
}

TEST(ZoneWriter, EditsInEachLayout) {
  // CircleMUD: a max changed keeps the name behind the numbers; a D added
  // behind the room's last command, an M for a room above them all at the
  // end, in front of the "S".
  EXPECT_EQ(Edited(Fixture("circle.zon"), 0,
                   [](Zone& z) {
                     ASSERT_TRUE(SetMax(z, 0, 3).status.ok());
                     ASSERT_TRUE(SetDoorState(z, 3005, 2, 1).status.ok());
                     ASSERT_TRUE(AddMobile(z, 3050, 3061, 1).status.ok());
                   }),
            "#30\nNorthern Midgaard\n3000 3099 15 2\n*\nM 0 3060 3 3005         Cityguard\nR 0 3005 3035\n"
            "O 0 3035 1 3005         Fountain\nG 1 3005 1\nD 0 3005 2 1\nM 0 3061 1 3050\nS\n$\n");  // never between a command and its "if"
  // tbaMUD (a file of CRLF line ends): G and R written with their third number, as the zone's are; a
  // comment added in the file's gap; the ten numbers of the header kept
  // when it is written anew.
  EXPECT_EQ(Edited(Fixture("tba.zon"), 0,
                   [](Zone& z) {
                     z.name = "God Complex II";
                     ASSERT_TRUE(MarkHeaderEdited(z).ok());
                     const ZoneEditResult g = GiveObject(z, 0, 34310, 1);
                     SetComment(z.commands[static_cast<size_t>(g.at)], "(a sword)");
                     ASSERT_TRUE(AddRemoval(z, 34301, 34311).status.ok());
                   }),
            CrLf("#343\nSkylar~\nGod Complex II~\n34300 34399 15 2 d 0 0 0 1 30\nM 0 34300 1 34301 \t(the guard)\n"
            "T 1 0 34300 -1 \t(a trigger)\nG 1 34301 100 -1 \t(a key)\nV 1 0 0 0 mood happy today\t(a variable)\n"
            "G 1 34310 1 -1 \t(a sword)\nR 0 34302 34303 -1 \t(remove)\nD 0 34301 0 1\nR 0 34301 34311 -1\nS\n$\n"));
}

TEST(ZoneWriter, CommentsAndDisabledLinesStayBesideEdits) {
  const std::string bytes = Fixture("diku.zon");
  const std::string out = Edited(bytes, 1, [](Zone& z) {
    // The M behind "* the bakery" changed, the D in front of the line no
    // loader reads deleted, an O moved in front of the M.
    ASSERT_TRUE(SetMax(z, 0, 2).status.ok());
    ASSERT_EQ(DeleteCommand(z, 5), 1);
    ASSERT_TRUE(MoveGroup(z, 3, true).status.ok());
  });
  // The other zones of the file keep their bytes; the blank line goes with
  // the O in front of which it stood.
  EXPECT_EQ(out,
            "#0\nLimbo~\n99 10 2\nM 0 1 1 2\t\tPuff\nS\n#30\nNorthern\nCity~\n3099 15 2\n"
            "\nO 0 3020 1 3009\nP 1 3012 1 3020\n* the bakery\nM 0 3001 2 3009       The baker\nG 1 3010 100\n"
            "E 1 3022 100 16            wields a longsword\nthis line is no command\nS\n#99\n$~\n");
  EXPECT_EQ(out.substr(0, bytes.find("#30")), bytes.substr(0, bytes.find("#30")));
}

TEST(ZoneWriter, LineEndsAndRefusals) {
  std::string crlf = "#5\r\nFive~\r\n500 599 10 2\r\n  M 0 500 1 501 one\r\nS\r\n$\r\n";
  EXPECT_EQ(Edited(crlf, 0, [](Zone& z) { ASSERT_TRUE(AddObject(z, 501, 502, 1).status.ok()); }),
            "#5\r\nFive~\r\n500 599 10 2\r\n  M 0 500 1 501 one\r\n  O 0 502 1 501\r\nS\r\n$\r\n");
  ZoneFile file = ReadZoneFile(crlf);
  std::string out = "untouched";
  file.zones[0].line = 2;
  EXPECT_FALSE(WriteZoneFile(crlf, file.zones[0], out).ok());
  file.zones[0].line = 1;
  file.zones[0].commands[0].line = 3;
  EXPECT_EQ(WriteZoneFile(crlf, file.zones[0], out).message, "zone 5 no longer has a command at line 3.");
  // A command without its numbers, edited: they go in front of its text,
  // a blank between, and it reads back with the same text behind them.
  const std::string bare = "#5\nFive~\n500 599 10 2\nM)0 1 2\nS\n$\n";
  const std::string numbered = Edited(bare, 0, [](Zone& z) { z.commands[0].edited = true; });
  EXPECT_EQ(numbered, "#5\nFive~\n500 599 10 2\nM 0 )0 1 2\nS\n$\n");
  EXPECT_EQ(CommandComment("M 0 )0 1 2"), ")0 1 2");
  EXPECT_EQ(ReadZoneFile(numbered).zones[0].commands[0].line, 4);
  const std::string cut = "#5\nFive~\n500 599 10 2\nM 0 500 1 501\n";
  file = ReadZoneFile(cut);
  EXPECT_FALSE(WriteZoneFile(cut, file.zones[0], out).ok());
  EXPECT_EQ(out, "untouched");
}

}  // namespace
}  // namespace rk
