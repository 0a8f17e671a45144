// libFuzzer target for the zone writer and the zone edits, from memory.
//
// The input is a zone file, then (behind a line "@@OPS@@", when there is
// one) bytes that pick edits. Every zone of the file is written back with
// nothing changed: the same bytes. Then one zone, picked by the first byte,
// takes edits (mobiles and objects added, given, equipped, put, doors'
// states, maxes, deletes, moves), each picked by the bytes in turn and made
// on the commands the zone holds; the file is written and read again. The
// bytes in front of the zone and behind it stay as they were, the other
// zones read as before (their lines shifted by what the edits added), and
// the edited zone reads back with the edited commands in their order: the
// same letters and numbers, and the text behind the numbers of each one.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/table_lines.h"
#include "formats/zone_edit.h"
#include "formats/zone_reader.h"
#include "formats/zone_writer.h"

namespace {

constexpr std::string_view kSeparator = "@@OPS@@\n";
constexpr size_t kMaxZones = 16;
constexpr size_t kMaxEdits = 24;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant failed: %s\n", what);
    std::abort();
  }
}

// The bytes that pick the edits, taken in turn (0 once they run out).
struct Picks {
  std::string_view bytes;
  size_t at = 0;
  uint8_t Next() { return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : 0; }
  bool More() const { return at < bytes.size(); }
  int Place(const rk::Zone& z) {
    return z.commands.empty() ? 0 : static_cast<int>(Next() % z.commands.size());
  }
};

// A room for an edit: one a command of the zone acts on, or a new one.
int32_t RoomFor(const rk::Zone& z, Picks& p) {
  const uint8_t b = p.Next();
  if (!z.commands.empty() && b < 200) {
    const int32_t room = rk::RoomOfCommand(z.commands[b % z.commands.size()]);
    if (room >= 0) return room;
  }
  return z.bottom + b;
}

void Edit(rk::Zone& z, Picks& p) {
  const uint8_t op = p.Next() % 10;
  const int32_t vnum = p.Next() * 7, max = p.Next() % 6;
  switch (op) {
    case 0: (void)rk::AddMobile(z, RoomFor(z, p), vnum, max); break;
    case 1: (void)rk::AddObject(z, RoomFor(z, p), vnum, max); break;
    case 2: (void)rk::GiveObject(z, p.Place(z), vnum, max); break;
    case 3: (void)rk::EquipObject(z, p.Place(z), vnum, max, p.Next() % 20); break;
    case 4: (void)rk::PutObject(z, p.Place(z), vnum, max); break;
    case 5: (void)rk::SetDoorState(z, RoomFor(z, p), p.Next() % 6, p.Next() % 3); break;
    case 6: (void)rk::SetMax(z, p.Place(z), max); break;
    case 7: (void)rk::DeleteCommand(z, p.Place(z)); break;
    case 8: (void)rk::MoveGroup(z, p.Place(z), p.Next() % 2 == 0); break;
    default: (void)rk::AddRemoval(z, RoomFor(z, p), vnum); break;
  }
}

// The file line `n` (from 1) of `bytes`, without its line end.
std::string_view LineOf(std::string_view bytes, int n) {
  size_t at = 0;
  for (int k = 1; k < n && at < bytes.size(); ++k) at = bytes.find('\n', at) + 1;
  std::string_view line = bytes.substr(std::min(at, bytes.size()));
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The text behind a command's numbers: in its line of `bytes`, or for a
// command added, the comment given it.
std::string CommentOf(const rk::ResetCommand& c, std::string_view bytes) {
  return std::string(c.line > 0 ? rk::CommandComment(LineOf(bytes, c.line)) : rk::TextsOf(c).comment);
}

// A command read back as it was edited: its letter, flag and numbers, and
// the text behind them (a V's name and value too); each zone's commands
// from the bytes given beside it.
bool SameCommand(const rk::ResetCommand& a, std::string_view aBytes, const rk::ResetCommand& b,
                 std::string_view bBytes) {
  if (a.command != b.command || a.ifFlag != b.ifFlag || a.argCount != b.argCount ||
      CommentOf(a, aBytes) != CommentOf(b, bBytes) || rk::TextsOf(a).name != rk::TextsOf(b).name ||
      rk::TextsOf(a).value != rk::TextsOf(b).value)
    return false;
  for (int k = 0; k < a.argCount; ++k)
    if (a.args[static_cast<size_t>(k)] != b.args[static_cast<size_t>(k)]) return false;
  return true;
}

bool SameCommands(const rk::Zone& a, std::string_view aBytes, const rk::Zone& b, std::string_view bBytes) {
  if (a.commands.size() != b.commands.size()) return false;
  for (size_t k = 0; k < a.commands.size(); ++k)
    if (!SameCommand(a.commands[k], aBytes, b.commands[k], bBytes)) return false;
  return true;
}

// A zone the edits did not touch: the same commands, lines `shift` apart.
bool SameZone(const rk::Zone& a, std::string_view aBytes, const rk::Zone& b, std::string_view bBytes, int shift) {
  if (!SameCommands(a, aBytes, b, bBytes) || a.number != b.number || a.line != b.line + shift || a.name != b.name) return false;
  for (size_t k = 0; k < a.commands.size(); ++k)
    if (a.commands[k].line != b.commands[k].line + shift) return false;
  return true;
}

int LineEnds(std::string_view s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// The edited zone's span in the bytes: from its head to the next zone's.
std::string_view SpanOf(std::string_view bytes, int firstLine) {
  for (const rk::RecordSpan& span : rk::SplitTable(bytes).records)
    if (span.firstLine == firstLine) return span.bytes;
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t sep = in.find(kSeparator);
  const std::string_view file = sep == std::string_view::npos ? in : in.substr(0, sep);
  Picks picks{sep == std::string_view::npos ? std::string_view() : in.substr(sep + kSeparator.size())};

  const rk::ZoneFile read = rk::ReadZoneFile(file);
  std::string out;
  for (size_t k = 0; k < read.zones.size() && k < kMaxZones; ++k) {
    if (!rk::WriteZoneFile(file, read.zones[k], out).ok()) continue;
    Check(out == file, "a zone written unchanged keeps the file's bytes");
  }
  if (read.zones.empty()) return 0;

  const size_t which = picks.Next() % read.zones.size();
  rk::Zone edited = read.zones[which];
  for (size_t n = 0; n < kMaxEdits && picks.More(); ++n) Edit(edited, picks);
  if (!rk::WriteZoneFile(file, edited, out).ok()) return 0;

  const std::string_view before = SpanOf(file, edited.line);
  const size_t begin = static_cast<size_t>(before.data() - file.data());
  const size_t behind = file.size() - begin - before.size();
  Check(out.size() >= begin + behind, "the bytes around the zone are there");
  Check(std::string_view(out).substr(0, begin) == file.substr(0, begin), "the bytes in front of the zone stay");
  Check(std::string_view(out).substr(out.size() - behind) == file.substr(begin + before.size()),
        "the bytes behind the zone stay");

  const rk::ZoneFile again = rk::ReadZoneFile(out);
  Check(again.zones.size() == read.zones.size(), "as many zones");
  const int shift = LineEnds(out) - LineEnds(file);
  for (size_t k = 0; k < read.zones.size(); ++k) {
    if (k == which) {
      Check(SameCommands(again.zones[k], out, edited, file), "the edited zone reads back as edited");
      Check(!rk::ZoneChanged(again.zones[k], again.zones[k]), "a zone read is unchanged against itself");
    } else {
      Check(SameZone(again.zones[k], out, read.zones[k], file, k < which ? 0 : shift), "another zone reads as before");
    }
  }
  return 0;
}
