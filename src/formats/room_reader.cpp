#include "formats/room_reader.h"

#include <cstdint>

#include "core/text_utils.h"
#include "formats/record_words.h"

namespace rk {

namespace {

void Piece(RoomSource& src, RecordPart part, int index, int first, int last) {
  AddPiece(src.pieces, part, index, first, last);
}

// Blank lines from i on are stepped over; i ends at the next other line.
void SkipBlank(RoomSource& src, int& i) {
  const int n = static_cast<int>(src.lines.size());
  const int from = i;
  while (i < n && BlankLine(src.lines[static_cast<size_t>(i)].text)) ++i;
  Piece(src, RecordPart::Lines, 0, from, i);
}

// The words of a numbers line into fields; a word that is not a number
// gives 0 (its bytes stay as written unless the field is changed), and a
// field without a word keeps the value it had.
template <typename T>
void ReadWord(const RoomSource& src, const std::vector<WordPlace>& words, size_t k, T& field,
              WordPlace& place, bool flags = false) {
  if (k >= words.size()) return;
  place = words[k];
  const std::string_view w = WordText(src.lines, place);
  std::optional<int32_t> v = flags ? FlagsWord(w, &place.letters) : NumberWord(w);
  if constexpr (sizeof(T) == 2) {
    if (v && (*v < INT16_MIN || *v > INT16_MAX)) v.reset();
  }
  field = static_cast<T>(v.value_or(0));
}

// The direction of a "D" line: what follows the "D" that is not a number
// reads as 0 (north); -1 for a number that names none of the six.
int DirectionOf(std::string_view word) {
  const int16_t d = ParseNumber16(word.substr(1)).value_or(0);
  return d >= 0 && d < kExitSlots ? d : -1;
}

// Notes the first place where the record does not read whole.
void Short(RoomSource& src, Shortfall what, int line, int count = 0, int wanted = 0) {
  if (src.shortfall.what == Shortfall::None) src.shortfall = {what, line, count, wanted};
}
// A text that the record's end cut off; one that would start behind the
// record's last line is a record without its end.
void EndedText(RoomSource& src, const TextPlace& place) {
  if (place.endLine < 0 && place.first < static_cast<int>(src.lines.size()))
    Short(src, Shortfall::OpenText, place.first);
}
// A field that ends at a "~", read with its shortfall noted.
TextPlace TildeField(RoomSource& src, int& i, std::string& value) {
  const TextPlace place = ReadTildeField(src.lines, i, value);
  EndedText(src, place);
  value = Cut(std::move(value), kNameCap);
  return place;
}
TextPlace TextField(RoomSource& src, int& i, TextBlock& block) {
  const TextPlace place = ReadText(src.lines, i, block);
  EndedText(src, place);
  return place;
}

// Everything but the lines (split again) and the values as read (assigned
// whole at the end).
void ResetSource(RoomSource& src) {
  src.pieces.clear();
  src.name = TextPlace{};
  src.description = TextPlace{};
  src.shortfall = RecordShortfall{};
  src.numbersLine = -1;
  src.numbers = {};
  src.exits = {};
  src.extras.clear();
  src.whole = false;
  src.stepped.clear();
}

// A text as far as SameText looks: its lines up to the end line, and those
// past the twentieth. The lines after the end line keep what they held.
void AssignUsedText(TextBlock& to, const TextBlock& from) {
  const int n = TextBlockLength(from);
  for (int i = 0; i < n; ++i) to.lines[static_cast<size_t>(i)] = from.lines[static_cast<size_t>(i)];
  if (n < kBlockLines) to.lines[static_cast<size_t>(n)] = kEndOfText;
  to.more = from.more;
}

// The values as read, kept for the writer's comparisons. Every field of the
// room is copied but its source; the texts as AssignUsedText copies them,
// which spares copying some three hundred unused lines per record.
void AssignRead(Room& to, const Room& from) {
  to.vnum = from.vnum;
  to.zone = from.zone;
  to.name = from.name;
  AssignUsedText(to.description, from.description);
  to.roomFlags = from.roomFlags;
  to.sectorType = from.sectorType;
  for (size_t d = 0; d < from.exits.size(); ++d) {
    Exit& e = to.exits[d];
    const Exit& f = from.exits[d];
    AssignUsedText(e.description, f.description);
    e.keywords = f.keywords;
    e.doorType = f.doorType;
    e.key = f.key;
    e.open = f.open;
    e.locked = f.locked;
    e.toRoom = f.toRoom;
  }
  to.extras.resize(from.extras.size());
  for (size_t i = 0; i < from.extras.size(); ++i) {
    to.extras[i].keywords = from.extras[i].keywords;
    AssignUsedText(to.extras[i].description, from.extras[i].description);
  }
  to.ExitNum = from.ExitNum;
  to.ExtraNum = from.ExtraNum;
  to.doorCount = from.doorCount;
  to.layout = from.layout;
  to.moreRoomFlags = from.moreRoomFlags;
  to.triggers = from.triggers;
  to.source.reset();
}

}  // namespace

bool ParseRoom(std::string_view record, Room& r) {
  std::shared_ptr<RoomSource> owned;
  if (r.source && r.source.use_count() == 1) {
    // The room's own source, held nowhere else: filled again in place, so
    // that its lines and texts keep their storage.
    owned = std::const_pointer_cast<RoomSource>(std::move(r.source));
    ResetSource(*owned);
  } else {
    owned = std::make_shared<RoomSource>();
  }
  RoomSource* src = owned.get();
  src->bytes.assign(record);
  SplitRawLinesInto(src->bytes, src->lines);
  const std::vector<RawLine>& L = src->lines;
  const int n = static_cast<int>(L.size());
  auto text = [&L](int i) { return L[static_cast<size_t>(i)].text; };
  int i = 0;

  // Head and name.
  if (i < n) {
    r.vnum = HeadVnum(text(i));
    Piece(*src, RecordPart::Head, 0, i, i + 1);
    ++i;
  }
  r.name.clear();
  if (i < n) {
    const int from = i;
    src->name = TildeField(*src, i, r.name);
    Piece(*src, RecordPart::Name, 0, from, i);
  }
  // The description.
  {
    const int from = i;
    src->description = TextField(*src, i, r.description);
    Piece(*src, RecordPart::Text, 0, from, i);
  }
  // The numbers line, after any blank lines: zone, flags and sector, or
  // in tbaMUD's layout zone, four flag words and sector. Its words tell
  // which (RoomNumbersLayout).
  SkipBlank(*src, i);
  r.layout = RecordLayout::kClassic;
  r.moreRoomFlags = {};
  if (i < n) {
    src->numbersLine = i;
    thread_local std::vector<WordPlace> words;
    WordsInto(L, i, words);
    const LineLayout layout = RoomNumbersLayout(static_cast<int>(words.size()));
    r.layout = layout.layout;
    const bool tba = layout.layout == RecordLayout::kTba;
    ReadWord(*src, words, 0, r.zone, src->numbers[kRoomZoneWord]);
    ReadWord(*src, words, 1, r.roomFlags, src->numbers[kRoomFlagsWord], true);
    if (tba)
      for (size_t k = 1; k < static_cast<size_t>(kFlagWords); ++k)
        ReadWord(*src, words, 1 + k, r.moreRoomFlags[k - 1], src->numbers[kRoomFlagsWord + k], true);
    ReadWord(*src, words, tba ? 5 : 2, r.sectorType, src->numbers[kRoomSectorWord]);
    if (layout.wanted > 0) Short(*src, Shortfall::ShortLine, i, static_cast<int>(words.size()), layout.wanted);
    Piece(*src, RecordPart::Numbers, 0, i, i + 1);
    ++i;
  }

  // Exit and extra blocks in any order, up to the "S" line. Blank lines and
  // lines that are none of these are stepped over and kept.
  for (Exit& e : r.exits) BlankExit(e);
  r.doorCount = 0;
  // Six empty slots to start with (more when the record has more blocks).
  r.extras.resize(kExtraSlots);
  for (ExtraDesc& x : r.extras) {
    x.keywords.clear();
    ClearText(x.description);
    x.description.more.clear();
  }
  int blocks = 0, doors = 0;
  size_t extras = 0;
  std::array<int, kExitSlots> pieceOfExit;
  pieceOfExit.fill(-1);
  while (i < n) {
    const std::string_view word = FirstWord(text(i));
    if (word.empty()) {
      SkipBlank(*src, i);
      continue;
    }
    if (word[0] == 'S') {
      src->whole = true;
      Piece(*src, RecordPart::End, 0, i, i + 1);
      ++i;
      break;
    }
    const int from = i;
    if (word[0] == 'D') {
      const int d = DirectionOf(word);
      ExitSource es;
      es.read = true;
      es.dLine = i++;
      // A second block for a direction reads over the first: numbers it
      // does not hold keep the first block's.
      thread_local Exit scratch;
      Exit& e = d >= 0 ? r.exits[static_cast<size_t>(d)] : scratch;
      es.description = TextField(*src, i, e.description);
      e.keywords.clear();
      if (i < n) {
        es.keywords = TildeField(*src, i, e.keywords);
        UpperCase(e.keywords);
      }
      while (i < n && BlankLine(text(i))) ++i;
      if (i < n) {
        es.numbersLine = i;
        thread_local std::vector<WordPlace> words;
        WordsInto(L, i, words);
        ReadWord(*src, words, 0, e.doorType, es.words[0]);
        ReadWord(*src, words, 1, e.key, es.words[1]);
        ReadWord(*src, words, 2, e.toRoom, es.words[2]);
        if (words.size() < 3) Short(*src, Shortfall::ShortLine, i, static_cast<int>(words.size()), 3);
        ++i;
      }
      if (d < 0) {
        // A direction that is none of the six: read to stay in step, kept.
        Piece(*src, RecordPart::Lines, 0, from, i);
        src->stepped.push_back(from);
        continue;
      }
      ++blocks;
      if (e.doorType > 0) ++doors;
      // A second block for the same direction replaces the first, which
      // stays in the file as it stood.
      if (pieceOfExit[static_cast<size_t>(d)] >= 0)
        src->pieces[static_cast<size_t>(pieceOfExit[static_cast<size_t>(d)])].part = RecordPart::Lines;
      src->exits[static_cast<size_t>(d)] = es;
      pieceOfExit[static_cast<size_t>(d)] = static_cast<int>(src->pieces.size());
      Piece(*src, RecordPart::Exit, d, from, i);
      continue;
    }
    if (word[0] == 'E') {
      ++i;
      ExtraSource xs;
      // ExtraNum is 16 bits: blocks beyond its range are read into a
      // scratch slot and kept as lines.
      const bool keep = extras < static_cast<size_t>(INT16_MAX);
      if (keep && extras >= r.extras.size()) r.extras.emplace_back();
      thread_local ExtraDesc scratch;
      ExtraDesc& x = keep ? r.extras[extras] : scratch;
      x.keywords.clear();
      if (i < n) {
        xs.keywords = TildeField(*src, i, x.keywords);
        UpperCase(x.keywords);
      }
      xs.description = TextField(*src, i, x.description);
      if (!keep) {
        Piece(*src, RecordPart::Lines, 0, from, i);
        continue;
      }
      src->extras.push_back(xs);
      Piece(*src, RecordPart::Extra, static_cast<int>(extras), from, i);
      ++extras;
      continue;
    }
    src->stepped.push_back(i);
    Piece(*src, RecordPart::Lines, 0, i, i + 1);
    ++i;
  }
  // Behind the "S" line, the trigger lines ("T 3000"), blank lines between
  // them allowed.
  r.triggers.clear();
  if (src->whole) ReadTriggers(src->lines, i, src->pieces, r.triggers, src->triggerLines);
  // Whatever follows up to the next record stays as it is; a line there
  // that begins with "#" is no head (the index would have ended the record
  // there), and is stepped over.
  Piece(*src, RecordPart::Lines, 0, i, n);
  for (int k = i; k < n; ++k)
    if (!text(k).empty() && text(k)[0] == '#') src->stepped.push_back(k);

  if (!src->whole) Short(*src, Shortfall::NoEnd, std::max(n - 1, 0));
  r.ExitNum = static_cast<int16_t>(blocks);
  r.doorCount = static_cast<int16_t>(doors);
  r.ExtraNum = static_cast<int16_t>(extras);
  for (Exit& e : r.exits) e.open = e.locked = false;
  AssignRead(src->read, r);
  r.source = std::move(owned);
  return r.source->whole;
}

bool ParseRoom(const std::vector<std::string>& lines, Room& room) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  const bool whole = ParseRoom(std::string_view(bytes), room);
  // Lines without their line ends cannot be written back as they stood.
  room.source.reset();
  return whole;
}

}  // namespace rk
