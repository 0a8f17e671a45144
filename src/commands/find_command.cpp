#include "commands/find_command.h"

#include <algorithm>
#include <optional>

#include "talk/console_utils.h"
#include "talk/errors.h"
#include "talk/pager.h"
#include "core/text_utils.h"
#include "files/record_scan.h"
#include "formats/mobile_reader.h"
#include "formats/object_reader.h"
#include "formats/room_reader.h"
#include "platform/console.h"

namespace rk {

namespace {

// Looks through the texts of one record, line by line and in the order of
// its file, for the lowered text; the first line that holds it is kept.
struct TextSearch {
  const std::string& wanted;  // lower case
  std::optional<std::string> line;
  size_t at = 0;

  bool Line(const std::string& text, bool keywords = false) {
    if (line) return true;
    const std::string lowered = AsciiLower(text);
    const size_t found = lowered.find(wanted);
    if (found == std::string::npos) return false;
    // Keywords are upper case in memory; the files keep them in lower case.
    line = keywords ? lowered : text;
    at = found;
    return true;
  }
  void Block(const TextBlock& block) {
    for (const std::string& l : block.lines) {
      if (l == kEndOfText) return;
      if (Line(l)) return;
    }
    for (const std::string& l : block.more)
      if (Line(l)) return;
  }
};

void SearchRoom(const Room& r, TextSearch& t) {
  t.Line(r.name);
  t.Block(r.description);
  for (const Exit& e : r.exits) {
    if (e.toRoom == kNoExit) continue;
    t.Block(e.description);
    t.Line(e.keywords, true);
  }
  const size_t extras = std::min(static_cast<size_t>(std::max<int16_t>(r.ExtraNum, 0)), r.extras.size());
  for (size_t k = 0; k < extras; ++k) {
    t.Line(r.extras[k].keywords, true);
    t.Block(r.extras[k].description);
  }
}

void SearchMobile(const Mobile& m, TextSearch& t) {
  t.Line(m.keywords, true);
  t.Line(m.shortDesc);
  t.Block(m.longDesc);
  t.Block(m.description);
}

void SearchObject(const ObjectRecord& o, TextSearch& t) {
  t.Line(o.keywords, true);
  t.Line(o.shortDesc);
  t.Block(o.longDesc);
  t.Block(o.actionDesc);
  for (const ExtraDesc& x : o.extras) {
    t.Line(x.keywords, true);
    t.Block(x.description);
  }
}

// The line of the text found at `at` (`length` bytes) when it lies in the
// first `fields` texts of the record, each of which ends at the first line
// that holds a "~" (a location's name and description; a mobile's or an
// object's keywords, short and long descriptions, and a mobile's detailed
// or an object's action description): the game reads every line there as
// text. Those texts are where most words are found, and the record then
// needs no parsing. None when the text lies elsewhere or across a "~", or
// the record does not have those texts whole.
std::optional<std::string_view> LeadingText(std::string_view record, size_t at, size_t length, int fields) {
  size_t pos = record.find('\n');
  if (pos == std::string_view::npos) return std::nullopt;
  ++pos;  // behind the head line
  std::optional<std::string_view> found;
  int ended = 0;
  while (pos < record.size() && ended < fields) {
    size_t end = record.find('\n', pos);
    if (end == std::string_view::npos) end = record.size();
    std::string_view line = record.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t tilde = line.find('~');
    if (at >= pos && at < pos + line.size()) {
      if (tilde != std::string_view::npos && at + length > pos + tilde) return std::nullopt;
      found = tilde == std::string_view::npos ? line : line.substr(0, tilde);
    }
    if (tilde != std::string_view::npos) ++ended;
    pos = end + 1;
  }
  return ended == fields ? found : std::nullopt;
}

// The zone a record belongs to: the one whose range holds its number (the
// zone files', or a world directory's), else a location's own zone field.
int32_t ZoneOf(Session& s, RecordType type, int32_t vnum, int32_t field) {
  if (IsDirectoryWorld(s.world)) {
    if (const ZoneRange* z = ZoneHolding(s.world.zones, vnum)) return z->number;
  } else if (ZonesFound(s.zones)) {
    const std::vector<Zone>& zones = Zones(s).file.zones;
    if (const int z = ZoneHolding(zones, vnum); z >= 0) return zones[static_cast<size_t>(z)].number;
  }
  return type == RecordType::Room ? field : -1;
}

const char* KindWord(RecordType type) {
  switch (type) {
    case RecordType::Room: return "Room";
    case RecordType::Mobile: return "Mobile";
    case RecordType::Object: return "Object";
    case RecordType::Zone: return "Zone";
  }
  return "";
}

// One row: "Room 3001, zone 30: " and the line, cut around the words when
// it is too long for the row, the words in HighColor.
void WriteFound(const FindHit& f, size_t length) {
  std::string label = std::string(KindWord(f.type)) + " ";
  SetColor(NormalColor);
  Write(label);
  WriteHigh(std::to_string(f.vnum));
  std::string rest = f.zone >= 0 ? ", zone " : "";
  Write(rest);
  if (f.zone >= 0) WriteHigh(std::to_string(f.zone));
  Write(": ");
  const size_t used = label.size() + std::to_string(f.vnum).size() + rest.size() +
                      (f.zone >= 0 ? std::to_string(f.zone).size() : 0) + 2;
  const size_t room = kScreenWidth - 1 - used;
  std::string line = f.line;
  size_t at = f.at;
  if (line.size() > room) {
    // The line's start is cut only as far as the words and a little of
    // what follows them need; its end as far as the row needs.
    const size_t end = std::min(line.size(), at + length + room / 4);
    const size_t from = std::min(at, end > room - 3 ? end - (room - 3) : 0);
    line = (from > 0 ? "..." : "") + line.substr(from);
    at = at - from + (from > 0 ? 3 : 0);
    if (line.size() > room) line = line.substr(0, room - 3) + "...";
  }
  const size_t shown = std::min(length, line.size() > at ? line.size() - at : 0);
  Write(line.substr(0, at));
  WriteHigh(line.substr(at, shown));
  WriteLn(at + shown < line.size() ? line.substr(at + shown) : std::string());
}

// The words of the rest of the line, single blanks between them.
std::string WordsOf(const Words& w) {
  std::string text;
  const size_t from = w.cursor > 0 ? static_cast<size_t>(w.cursor - 1) : 0;
  for (size_t i = std::min(from, w.typed.size()); i < w.typed.size(); ++i) {
    const char c = w.typed[i];
    if (c == ' ' || c == '\t') {
      if (!text.empty() && text.back() != ' ') text.push_back(' ');
    } else {
      text.push_back(c);
    }
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

void FindRecords(Session& s, const std::string& text, const std::function<bool(const FindHit&)>& each) {
  const std::string wanted = AsciiLower(text);
  bool goOn = true;
  // One of each, parsed into again and again: a record's texts and source
  // keep their storage from the record before.
  Room r;
  Mobile m;
  for (const RecordType type : {RecordType::Room, RecordType::Mobile, RecordType::Object}) {
    for (RecordFile& f : FilesOf(s.world, type)) {
      if (!goOn) return;
      const Status st = ForRecordsHolding(f, wanted, [&](int entry, std::string_view bytes, size_t at) {
        if (!goOn) return;
        FindHit found;
        found.type = type;
        found.vnum = f.index[static_cast<size_t>(entry)].vnum;
        // A location's zone may be its own field: then it is parsed.
        const bool ranges = IsDirectoryWorld(s.world) || ZonesFound(s.zones);
        const std::optional<std::string_view> lead =
            type == RecordType::Room && !ranges ? std::nullopt
                                                : LeadingText(bytes, at, wanted.size(), type == RecordType::Room ? 2 : 4);
        if (lead) {
          found.line.assign(*lead);
          found.at = at - static_cast<size_t>(lead->data() - bytes.data());
          found.zone = ZoneOf(s, type, found.vnum, 0);
          goOn = each(found);
          return;
        }
        TextSearch t{wanted, {}, 0};
        int32_t field = 0;
        if (type == RecordType::Room) {
          r.zone = 0;
          ParseRoom(bytes, r);
          SearchRoom(r, t);
          found.vnum = r.vnum;
          field = r.zone;
        } else if (type == RecordType::Mobile) {
          ParseMobile(bytes, m);
          SearchMobile(m, t);
          found.vnum = m.vnum;
        } else {
          ObjectRecord o;
          ParseObject(bytes, o);
          SearchObject(o, t);
          found.vnum = o.vnum;
        }
        if (!t.line) return;  // the words stand in its numbers, not in its texts
        found.zone = ZoneOf(s, type, found.vnum, field);
        found.line = *t.line;
        found.at = t.at;
        goOn = each(found);
      });
      if (!st) FatalFileError(f.data.path, st.err);
    }
  }
}

void FindCommand(Session& s, Words& w) {
  const std::string text = WordsOf(w);
  if (text.empty()) {
    WriteLn("Syntax: FIND <words>");
    return;
  }
  PagedListing([&](Pager& pager) {
    if (!MarksOf(s, RecordType::Room).saved)
      WriteLn("The current location is changed and not saved; FIND reads the file.");
    if (!MarksOf(s, RecordType::Mobile).saved)
      WriteLn("The current mobile is changed and not saved; FIND reads the file.");
    int count = 0;
    bool stopped = false;
    FindRecords(s, text, [&](const FindHit& f) {
      if (!MoreLines(pager)) {
        stopped = true;
        return false;
      }
      WriteFound(f, text.size());
      ++count;
      return true;
    });
    if (stopped || !MoreLines(pager)) return;
    if (count == 0) WriteLn("No location, mobile or object holds \"" + text + "\".");
    else WriteLn(std::to_string(count) + (count == 1 ? " record holds \"" : " records hold \"") + text + "\".");
  });
}

}  // namespace rk
