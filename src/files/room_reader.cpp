#include "files/room_reader.h"

#include <cstdint>
#include <initializer_list>

#include "core/text_utils.h"

namespace rk {

namespace {


// The first words of a numbers line into the given fields; missing words
// leave their fields as they were.
void ReadNumbers(const std::string& line, std::initializer_list<int16_t*> fields) {
  int pos = 1;
  FieldStatus st;
  for (int16_t* f : fields) IntField(line, *f, pos, ' ', st);
}

bool StartsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

bool ParseRoom(const std::vector<std::string>& lines, Room& r) {
  LineCursor in{lines};
  LineSource source = in.Source();

  std::string line = in.Line();
  r.vnum = NumberOr0_16(line.substr(line.empty() ? 0 : 1));
  line = in.Line();
  r.name = Cut(line.substr(0, line.find('~')), kNameCap);
  ReadTextBlock(source, r.description);
  ReadNumbers(in.Line(), {&r.zone, &r.roomFlags, &r.sectorType});
  line = in.Line();

  for (Exit& e : r.exits) BlankExit(e);
  r.doorCount = 0;
  int blocks = 0;
  while (StartsWith(line, 'D')) {
    int pos = 2;
    FieldStatus st;
    int16_t d = 0;
    IntField(line, d, pos, ' ', st);
    // A direction outside 0..5 is read to keep the record in step, then dropped.
    Exit dropped;
    const bool valid = d >= 0 && d < kExitSlots;
    Exit& e = valid ? r.exits[d] : dropped;
    if (valid) ++blocks;
    ReadTextBlock(source, e.description);
    line = in.Line();
    UpperCase(line);
    if (!line.empty()) line.pop_back();
    e.keywords = Cut(line, kNameCap);
    ReadNumbers(in.Line(), {&e.doorType, &e.key, &e.toRoom});
    e.open = false;
    e.locked = false;
    if (valid && e.doorType > 0) ++r.doorCount;
    line = in.Line();
  }
  r.ExitNum = static_cast<int16_t>(blocks);

  // Extra descriptions end only at a line that begins with "~"; lines after
  // the twentieth are read and dropped. All blocks are kept, also beyond
  // the sixth slot.
  size_t n = 0;
  r.extras.assign(kExtraSlots, ExtraDesc{});
  ExtraDesc dropped;
  while (StartsWith(line, 'E')) {
    // ExtraNum is 16 bits: blocks beyond its range are read and dropped.
    const bool keep = n < static_cast<size_t>(INT16_MAX);
    if (keep && n >= r.extras.size()) r.extras.emplace_back();
    ExtraDesc& x = keep ? r.extras[n] : dropped;
    line = in.Line();
    UpperCase(line);
    x.keywords = Cut(line.substr(0, line.find('~')), kNameCap);
    int k = 0;
    bool got = in.Next(line);
    while (got && !StartsWith(line, '~')) {
      ++k;
      if (k <= kBlockLines) x.description.lines[k - 1] = Cut(line, kBlockLineCap);
      got = in.Next(line);
    }
    if (k < kBlockLines) x.description.lines[k] = kEndOfText;
    line = in.Line();
    if (keep) ++n;
  }
  r.ExtraNum = static_cast<int16_t>(n);
  return StartsWith(line, 'S');
}

}  // namespace rk
