#include "formats/room_writer.h"

#include <algorithm>

#include "core/text_utils.h"
#include "formats/record_words.h"

namespace rk {

namespace {

size_t ExtraCount(const Room& r) {
  return std::min(static_cast<size_t>(std::max<int16_t>(r.ExtraNum, 0)), r.extras.size());
}

std::string ExitNumbers(const Exit& e) {
  return std::to_string(e.doorType) + " " + std::to_string(e.key) + " " + std::to_string(e.toRoom);
}

void FreshExit(RecordOut& out, const Exit& e, int d) {
  out.Fresh("D" + std::to_string(d));
  out.FreshBlock(TextBlockToString(e.description, out.eol));
  out.Fresh(LowerCase(e.keywords) + "~");
  out.Fresh(ExitNumbers(e));
}

void FreshExtra(RecordOut& out, const ExtraDesc& x) {
  out.Fresh("E");
  out.Fresh(LowerCase(x.keywords) + "~");
  out.FreshBlock(TextBlockToString(x.description, out.eol));
}

// An exit not in use (its target -2 or below) holds nothing else: the room
// editor clears such a block's door and texts, and it stays as it stood.
bool SameExit(const Exit& a, const Exit& b) {
  if (a.toRoom != b.toRoom) return false;
  if (a.toRoom <= kNoExit) return true;
  return a.doorType == b.doorType && a.key == b.key && a.keywords == b.keywords &&
         SameText(a.description, b.description);
}

bool SameExtra(const ExtraDesc& a, const ExtraDesc& b) {
  return a.keywords == b.keywords && SameText(a.description, b.description);
}

// A text field (its lines up to `last`): as it stood when its value is the
// one read, else written anew.
void Text(RecordOut& out, const TextPlace& place, int last, const TextBlock& now,
          const TextBlock& read) {
  if (place.first >= 0 && SameText(now, read)) out.Raw(place.first, last);
  else out.FreshBlock(TextBlockToString(now, out.eol));
}

// A field that ends at a "~" (a name, keywords): its lines as they stood
// while its value is the one read, else one line anew.
void TildeField(RecordOut& out, const TextPlace& place, const std::string& now, const std::string& read,
                const std::string& written) {
  if (place.first >= 0 && now == read) out.Raw(place.first, TildeFieldEnd(place));
  else out.Fresh(written + "~");
}
void Keywords(RecordOut& out, const TextPlace& place, const std::string& now, const std::string& read) {
  TildeField(out, place, now, read, LowerCase(now));
}

// A word that holds a number: its new text when the value changed.
template <typename T>
void Changed(std::vector<RecordOut::Replacement>& reps, const WordPlace& place, T now, T read,
             bool flags = false) {
  if (now == read) return;
  std::string text = flags && place.letters ? FlagLetters(static_cast<int32_t>(now)) : std::to_string(now);
  WordPlace p = place;
  if (p.line < 0) p.line = -1;  // the line held no word for it: appended
  reps.push_back({p, std::move(text)});
}

void Numbers(RecordOut& out, int line, std::vector<RecordOut::Replacement> reps) {
  if (reps.empty()) out.Raw(line, line + 1);
  else out.Replaced(line, std::move(reps));
}

void WriteExit(RecordOut& out, const RecordPiece& piece, const ExitSource& es, const Exit& e,
               const Exit& read, int d) {
  // Removed. (A block whose numbers never gave it a target is no exit
  // either, but it stays as it stood.)
  if (e.toRoom == kNoExit && read.toRoom != kNoExit) return;
  if (SameExit(e, read)) {
    out.Raw(piece.first, piece.last);
    return;
  }
  out.Raw(es.dLine, es.dLine + 1);
  // A description without its "~" holds the rest of the record.
  const int descLast = es.description.endLine >= 0 ? es.description.endLine + 1 : piece.last;
  Text(out, es.description, descLast, e.description, read.description);
  Keywords(out, es.keywords, e.keywords, read.keywords);
  if (es.numbersLine < 0) {
    out.Fresh(ExitNumbers(e));
    return;
  }
  // Blank lines between the keywords and the numbers stay.
  if (es.keywords.first >= 0) out.Raw(TildeFieldEnd(es.keywords), es.numbersLine);
  std::vector<RecordOut::Replacement> reps;
  Changed(reps, es.words[0], e.doorType, read.doorType);
  Changed(reps, es.words[1], e.key, read.key);
  Changed(reps, es.words[2], e.toRoom, read.toRoom);
  Numbers(out, es.numbersLine, std::move(reps));
  out.Raw(es.numbersLine + 1, piece.last);
  (void)d;
}

void WriteExtra(RecordOut& out, const RecordPiece& piece, const ExtraSource& xs, const ExtraDesc& x,
                const ExtraDesc& read) {
  if (SameExtra(x, read)) {
    out.Raw(piece.first, piece.last);
    return;
  }
  out.Raw(piece.first, piece.first + 1);  // the "E" line
  Keywords(out, xs.keywords, x.keywords, read.keywords);
  Text(out, xs.description, piece.last, x.description, read.description);
}

// Every value the file holds, as read.
bool SameRoom(const Room& a, const Room& b) {
  if (a.vnum != b.vnum || a.zone != b.zone || a.name != b.name || !SameText(a.description, b.description) ||
      a.roomFlags != b.roomFlags || a.sectorType != b.sectorType || a.layout != b.layout ||
      a.moreRoomFlags != b.moreRoomFlags || a.triggers != b.triggers)
    return false;
  for (size_t d = 0; d < a.exits.size(); ++d)
    if (!SameExit(a.exits[d], b.exits[d])) return false;
  const size_t n = ExtraCount(a);
  if (n != ExtraCount(b)) return false;
  for (size_t i = 0; i < n; ++i)
    if (!SameExtra(a.extras[i], b.extras[i])) return false;
  return true;
}

// The numbers line in the room's layout: zone, flags (one word, or
// tbaMUD's four) and sector.
std::string NumbersLine(const Room& r) {
  std::string line = std::to_string(r.zone);
  const int words = r.layout == RecordLayout::kTba ? kFlagWords : 1;
  for (int k = 0; k < words; ++k) line += " " + std::to_string(RoomFlagWord(r, k));
  return line + " " + std::to_string(r.sectorType);
}

void NumbersOf(RecordOut& out, int line, const Room& r, const RoomSource& src) {
  const Room& read = src.read;
  // Another layout than the line's: the line anew.
  if (r.layout != read.layout) {
    out.Fresh(NumbersLine(r));
    return;
  }
  std::vector<RecordOut::Replacement> reps;
  Changed(reps, src.numbers[kRoomZoneWord], r.zone, read.zone);
  const int words = r.layout == RecordLayout::kTba ? kFlagWords : 1;
  for (int k = 0; k < words; ++k)
    Changed(reps, src.numbers[static_cast<size_t>(kRoomFlagsWord + k)], RoomFlagWord(r, k), RoomFlagWord(read, k),
            true);
  Changed(reps, src.numbers[kRoomSectorWord], r.sectorType, read.sectorType);
  Numbers(out, line, std::move(reps));
}

std::string FreshRoom(const Room& r, const std::string& lineEnd) {
  RecordOut out;
  out.eol = lineEnd;
  out.Fresh("#" + std::to_string(r.vnum));
  out.Fresh(r.name + "~");
  out.FreshBlock(TextBlockToString(r.description, lineEnd));
  out.Fresh(NumbersLine(r));
  for (int d = 0; d < kExitSlots; ++d)
    if (r.exits[static_cast<size_t>(d)].toRoom != kNoExit) FreshExit(out, r.exits[static_cast<size_t>(d)], d);
  // Every extra block, also those beyond the six the editor works on.
  for (size_t n = 0; n < ExtraCount(r); ++n) FreshExtra(out, r.extras[n]);
  out.Fresh("S");
  WriteNewTriggers(out, r.triggers, 0);
  return out.text;
}

}  // namespace

std::string WriteRoomRecord(const Room& r, const std::string& lineEnd) {
  // Nothing changed: the record as it stood, whatever its shape (also one
  // that the game reads in a way Roomkit cannot show whole).
  if (r.source && SameRoom(r, r.source->read)) return r.source->bytes;
  // A record that ended before its numbers line has all its lines in its
  // name and description: written anew, it loses none of them.
  if (!r.source || r.source->numbersLine < 0)
    return FreshRoom(r, r.source ? RecordLineEnd(r.source->lines, lineEnd) : lineEnd);
  const RoomSource& src = *r.source;
  const Room& read = src.read;
  RecordOut out;
  out.lines = &src.lines;
  out.eol = RecordLineEnd(src.lines, lineEnd);

  // New exits go behind the last exit block (or the numbers line), new
  // extras in front of the "S" line.
  int exitAnchor = -1;
  for (size_t k = 0; k < src.pieces.size(); ++k) {
    const RecordPart p = src.pieces[k].part;
    if (p == RecordPart::Exit || p == RecordPart::Numbers ||
        (exitAnchor < 0 && (p == RecordPart::Head || p == RecordPart::Name || p == RecordPart::Text)))
      exitAnchor = static_cast<int>(k);
    if (p == RecordPart::Extra || p == RecordPart::End) break;
  }
  bool exitsPlaced = false, extrasPlaced = false;
  auto newExits = [&] {
    if (exitsPlaced) return;
    exitsPlaced = true;
    for (int d = 0; d < kExitSlots; ++d) {
      const Exit& e = r.exits[static_cast<size_t>(d)];
      if (e.toRoom != kNoExit && !src.exits[static_cast<size_t>(d)].read) FreshExit(out, e, d);
    }
  };
  auto newExtras = [&] {
    if (extrasPlaced) return;
    extrasPlaced = true;
    for (size_t n = src.extras.size(); n < ExtraCount(r); ++n) FreshExtra(out, r.extras[n]);
  };

  for (size_t k = 0; k < src.pieces.size(); ++k) {
    const RecordPiece& piece = src.pieces[k];
    switch (piece.part) {
      case RecordPart::Head:
        if (r.vnum == read.vnum) out.Raw(piece.first, piece.last);
        else out.Fresh("#" + std::to_string(r.vnum));
        break;
      case RecordPart::Name:
        TildeField(out, src.name, r.name, read.name, r.name);
        break;
      case RecordPart::Text:
        Text(out, src.description, piece.last, r.description, read.description);
        break;
      case RecordPart::Numbers:
        NumbersOf(out, piece.first, r, src);
        break;
      case RecordPart::Exit: {
        const size_t d = static_cast<size_t>(piece.index);
        WriteExit(out, piece, src.exits[d], r.exits[d], read.exits[d], piece.index);
        break;
      }
      case RecordPart::Extra: {
        // An extra that is gone, or whose keywords were emptied, is
        // dropped; one read without keywords stays as it stood.
        const size_t n = static_cast<size_t>(piece.index);
        const ExtraDesc& was = n < read.extras.size() ? read.extras[n] : ExtraDesc{};
        if (n < ExtraCount(r) && (!r.extras[n].keywords.empty() || was.keywords.empty()))
          WriteExtra(out, piece, src.extras[n], r.extras[n], was);
        break;
      }
      case RecordPart::End:
        newExits();
        newExtras();
        out.Raw(piece.first, piece.last);
        // Triggers added to a record that had none follow its "S".
        if (read.triggers.empty()) WriteNewTriggers(out, r.triggers, 0);
        break;
      case RecordPart::Trigger: {
        const size_t k = static_cast<size_t>(piece.index);
        WriteTrigger(out, piece.first, k, r.triggers, read.triggers);
        // Those added follow the last one read.
        if (k + 1 == read.triggers.size()) WriteNewTriggers(out, r.triggers, read.triggers.size());
        break;
      }
      case RecordPart::Lines:
      case RecordPart::Keywords:
      case RecordPart::ShortDesc:
      case RecordPart::Value:
        out.Raw(piece.first, piece.last);
        break;
    }
    if (static_cast<int>(k) == exitAnchor) newExits();
  }
  // A record cut short gets the blocks added to it at its end; what else it
  // lacks is not made up.
  newExits();
  newExtras();
  return out.text;
}

}  // namespace rk
