// Zone records (.zon files) and their reading, as the game's loaders read
// them: one zone from its bytes, and a whole zone file (which may hold many
// zones, as DikuMUD's single zone file does). The zone writer
// (formats/zone_writer) writes one back. The reset commands are lines of their own grammar,
// read one at a time, not rows (see DESIGN.md).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/records.h"

namespace rk {

// The shape of a zone's header: DikuMUD's numbers line holds the top, the
// lifespan and the reset mode (the bottom is one above the previous zone's
// top); CircleMUD's starts with the bottom; tbaMUD's has a line of builders
// in front of the name, and may add zone flags and level limits.
enum class ZoneLayout { kDiku, kCircle, kTba };

// The texts a reset command may have: a V's variable name and value, and
// the comment that an edit gives a command written anew. A command read
// keeps no comment: the text behind its numbers stays in its line, which
// the zone writer reads again (CommandComment gives it).
struct CommandTexts {
  std::string name;     // V: the variable's name
  std::string value;    // V: its value
  std::string comment;  // behind the numbers of a command written anew
};

// A command's texts, kept apart from it (most commands have none, and a
// world holds many commands): empty, or one CommandTexts of its own, copied
// with the command.
class TextsBox {
 public:
  TextsBox() = default;
  TextsBox(const TextsBox& o) : p_(o.p_ ? new CommandTexts(*o.p_) : nullptr) {}
  TextsBox(TextsBox&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  TextsBox& operator=(const TextsBox& o) {
    if (this != &o) *this = TextsBox(o);
    return *this;
  }
  TextsBox& operator=(TextsBox&& o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~TextsBox() { delete p_; }
  const CommandTexts* get() const { return p_; }
  CommandTexts& Make() { return p_ ? *p_ : *(p_ = new CommandTexts); }

 private:
  CommandTexts* p_ = nullptr;
};

// One reset command. The letters the loaders know: M (load a mobile into a
// room), O (an object into a room), G (give an object to the mobile last
// loaded), E (equip it), P (put an object into an object), D (set a door's
// state), R (remove an object from a room), and tbaMUD's T (attach a
// trigger) and V (set a variable). Kept small: a world may hold a hundred
// thousand of them.
struct ResetCommand {
  char command = 0;
  uint8_t argCount = 0;  // the numbers read behind the flag
  bool whole = true;     // the line holds every number the command takes
  bool edited = false;   // changed since read: written anew (formats/zone_edit)
  int32_t ifFlag = 0;    // not 0: only when the command before succeeded
  // The numbers behind the "if" flag, as the command reads them:
  //   M mobile max room | O object max room | G object max | E object max
  //   wear position | P object max container | D room exit state |
  //   R room object | T type trigger room | V type context room
  // G and R take a third number where one stands (tbaMUD writes -1 there).
  std::array<int32_t, 3> args{};
  int32_t line = 0;  // in the file; 0 for a command added by an edit
  TextsBox texts;    // see TextsOf
};

// A command's texts; all empty where it has none.
const CommandTexts& TextsOf(const ResetCommand& c);
// Sets a V command's name and value, and the comment of a command written
// anew.
void SetVariable(ResetCommand& c, std::string_view name, std::string_view value);
void SetComment(ResetCommand& c, std::string_view comment);

// The comment of a command's line (its text behind the numbers, trimmed),
// as the reader tells the numbers; empty for a line that is no command.
std::string_view CommandComment(std::string_view line);

// A comment line of the reset list: a line whose first character (after
// blanks) is "*".
// Its text stays in the file (the zone writer reads the lines again).
struct ZoneComment {
  int line = 0;
};

struct Zone {
  int32_t number = 0;
  int line = 0;  // the head line, in the file
  // The file it was read from, as shown ("zon/30.zon"), when the world has
  // one zone file per zone; empty for the one zone file of the world.
  std::string file;
  ZoneLayout layout = ZoneLayout::kCircle;
  std::string builders;  // tbaMUD
  std::string name;
  // The range of record numbers the zone holds. A DikuMUD zone's bottom is
  // not in its record (bottomRead false): ReadZoneFile and FillBottoms set
  // it from the zone before.
  int32_t bottom = 0;
  bool bottomRead = false;
  int32_t top = 0;
  int32_t lifespan = 0;
  int32_t resetMode = 0;
  // tbaMUD's words behind the reset mode, as written, and what its loader
  // takes from them when there are six: four words of zone flags and the
  // lowest and highest level (-1 when not given).
  std::vector<std::string> extraWords;
  std::array<int32_t, 4> flags{};
  int32_t minLevel = -1;
  int32_t maxLevel = -1;
  std::vector<ResetCommand> commands;  // in file order, up to the "S" line
  std::vector<ZoneComment> comments;
  // The file lines of the header's numbers line and of the "S" line that
  // ends the list; 0 where the zone has none.
  int numbersLine = 0;
  int endLine = 0;
  bool headerEdited = false;  // a header field changed since read: written anew
};

// Parses the bytes of one zone record, its head line first, into `zone`
// (made anew); `firstLine` is the file line of that head. Lines of the
// reset list are read one at a time: blank lines and lines that start with
// no command letter are stepped over, "*" lines are comments, and "S" (or
// "$") ends the list. The result is whole when the zone has a head with a
// number, its name, a numbers line the loaders read, every command whole
// and its "S" line; its lines are file lines.
RecordReading ParseZone(std::string_view record, Zone& zone, int firstLine = 1);

// The zones of a whole file's bytes, in file order, up to the end of its
// table, with their bottoms filled in, what reading each found, and the
// lines in front of the first.
struct ZoneFile {
  std::vector<Zone> zones;
  std::vector<RecordReading> reads;
  std::vector<int> blank;
  std::vector<int> stepped;
};
ZoneFile ReadZoneFile(std::string_view bytes);

// Sets the bottom of each zone whose record holds none to one above the
// top of the zone before it (0 for the first), in the order given: the
// order in which the game boots them.
void FillBottoms(std::vector<Zone>& zones);

// The zone whose range [bottom, top] holds `vnum`: its place in `zones`,
// the first that holds it, or -1.
int ZoneHolding(const std::vector<Zone>& zones, int32_t vnum);

}  // namespace rk
