#include "formats/record_writer.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/text_utils.h"
#include "formats/record_words.h"

namespace rk {

namespace {

// The accessors take records to change; the writer only reads through them.
FieldRef TextRef(const RecordAccess& a, const void* r, int block, int slot, int field) {
  return a.text(const_cast<void*>(r), block, slot, field);
}
FieldRef WordRef(const RecordAccess& a, const void* r, int block, int slot, int field) {
  return a.word(const_cast<void*>(r), block, slot, field);
}
Vnum VnumOf(const RecordAccess& a, const void* r) { return *a.vnum(const_cast<void*>(r)); }
RecordLayout LayoutOf(const RecordAccess& a, const void* r) {
  return a.layout ? *a.layout(const_cast<void*>(r)) : RecordLayout::kClassic;
}
const std::vector<Vnum>& NoTriggers() {
  static const std::vector<Vnum> none;
  return none;
}
const std::vector<Vnum>& TriggersOf(const RecordAccess& a, const void* r) {
  const std::vector<Vnum>* t = a.triggers(const_cast<void*>(r));
  return t ? *t : NoTriggers();
}
const std::vector<NamedValue>* ValuesOf(const RecordAccess& a, const void* r) {
  return a.values(const_cast<void*>(r));
}

bool SameField(const FieldRef& a, const FieldRef& b) {
  if (a.text && b.text) return SameText(*a.text, *b.text);
  if (a.line && b.line) return *a.line == *b.line;
  if (a.n16 && b.n16) return *a.n16 == *b.n16;
  if (a.n32 && b.n32) return *a.n32 == *b.n32;
  if (a.flag && b.flag) return *a.flag == *b.flag;
  return true;
}

bool IsText(RowKind k) {
  return k == RowKind::kTilde || k == RowKind::kText || k == RowKind::kTextWords || k == RowKind::kTextLine;
}

bool SameFields(std::span<const Row> rows, const RecordAccess& a, const void* x, const void* y, int block, int slot) {
  for (const Row& row : rows) {
    if (IsText(row.kind) && !SameField(TextRef(a, x, block, slot, row.field), TextRef(a, y, block, slot, row.field)))
      return false;
    for (const Group& g : row.groups)
      for (const WordsLayout& layout : g.layouts)
        for (const WordField& w : layout.words)
          if (!SameField(WordRef(a, x, block, slot, w.field), WordRef(a, y, block, slot, w.field))) return false;
  }
  return true;
}

int32_t NumberOf(const FieldRef& f) { return f.n32 ? *f.n32 : f.n16 ? *f.n16 : 0; }

// A block whose key says it is not in use holds nothing else.
bool SameBlock(const BlockRow& b, const RecordAccess& a, const void* x, const void* y, int block, int slot) {
  if (b.keyWord >= 0) {
    const int32_t kx = NumberOf(WordRef(a, x, block, slot, b.keyWord));
    const int32_t ky = NumberOf(WordRef(a, y, block, slot, b.keyWord));
    if (kx <= b.unusedAt || ky <= b.unusedAt) return kx == ky;
  }
  return SameFields(b.rows, a, x, y, block, slot);
}

bool SameValue(const NamedValue& a, const NamedValue& b) {
  return a.name == b.name && a.value == b.value && a.from == b.from;
}

// The words of `group` in the layout `layout` (its only one, else the one
// of that layout).
const WordsLayout& LayoutFor(const Group& g, RecordLayout layout) {
  for (const WordsLayout& w : g.layouts)
    if (w.layout == layout) return w;
  return g.layouts[0];
}

// Dice are one word; an empty one would let the next word take its place
// when the line is read again, so it is written as no dice at all.
std::string DiceWord(const std::string& dice) { return dice.empty() ? "0d0+0" : dice; }

std::string WordText(const WordField& w, const FieldRef& f, bool letters) {
  switch (w.kind) {
    case WordKind::kLetter: return f.flag && *f.flag ? "E" : "S";
    case WordKind::kDice: return DiceWord(f.line ? *f.line : std::string());
    case WordKind::kFlags: return letters ? FlagLetters(NumberOf(f)) : std::to_string(NumberOf(f));
    case WordKind::kNumber16:
    case WordKind::kNumber32: break;
  }
  return std::to_string(NumberOf(f));
}

std::string Spelled(const Row& row, const std::string& value) {
  return row.options & kKeywords ? LowerCase(value) : value;
}

// A letter type's flag: whether the record is of type "E" (and so has
// named values).
bool TypeE(const RecordRows& rows, const RecordAccess& a, const void* r) {
  for (const Row& row : rows.rows)
    for (const Group& g : row.groups)
      for (const WordField& w : g.layouts[0].words)
        if (w.kind == WordKind::kLetter) {
          const FieldRef f = WordRef(a, r, -1, 0, w.field);
          return f.flag && *f.flag;
        }
  return false;
}

// The value now held for value k as read: the first that came from it.
const NamedValue* ValueFrom(const std::vector<NamedValue>& values, int k) {
  for (const NamedValue& v : values)
    if (v.from == k) return &v;
  return nullptr;
}

struct Writer {
  const RecordRows& rows;
  const RecordAccess& a;
  const void* now;
  const RecordSource& src;
  const void* read;
  RecordOut out;
  std::array<int, 8> anchor{};  // the piece behind which a block row's added blocks go (-1: none)
  std::array<bool, 8> placed{};
  bool triggersPlaced = false;

  // One group's line anew: its words in the record's layout; optional
  // words at its end only where the layout is tbaMUD's or they are not 0.
  std::string FreshGroupLine(const Group& g, const void* r, int block, int slot) const {
    const RecordLayout layout = block < 0 ? LayoutOf(a, r) : RecordLayout::kClassic;
    const WordsLayout& words = LayoutFor(g, layout);
    size_t n = words.words.size();
    while (n > 0 && words.words[n - 1].optional && layout != RecordLayout::kTba &&
           NumberOf(WordRef(a, r, block, slot, words.words[n - 1].field)) == 0)
      --n;
    std::string line;
    for (size_t k = 0; k < n; ++k) {
      if (k > 0) line += ' ';
      line += WordText(words.words[k], WordRef(a, r, block, slot, words.words[k].field), false);
    }
    return line;
  }

  // A text anew: its lines, then "~" on a line of its own, or behind its
  // last line where the row says so and the text read did not have it on
  // a line of its own behind lines of text.
  void WriteText(const Row& row, const TextBlock& text, const TextPlace& place) {
    const bool ownLine = place.endLine > place.first &&
                         src.lines[static_cast<size_t>(place.endLine)].text.find('~') == 0;
    std::string s = TextBlockToString(text, out.eol);
    if ((row.options & kTildeBehind) && !ownLine && !TextBlockEmpty(text))
      s.erase(s.size() - 2 * out.eol.size() - 1, out.eol.size());
    out.FreshBlock(s);
  }

  // A field of the record's own or of a block, its lines [place, last).
  void Field(const Row& row, const TextPlace& place, int last, int block, int slot) {
    const FieldRef n = TextRef(a, now, block, slot, row.field);
    const FieldRef r = TextRef(a, read, block, slot, row.field);
    const bool same = place.first >= 0 && SameField(n, r);
    if (row.kind == RowKind::kText) {
      if (same) out.Raw(place.first, last);
      else WriteText(row, *n.text, place);
      return;
    }
    if (same) out.Raw(place.first, row.kind == RowKind::kTilde ? TildeFieldEnd(place) : last);
    else out.Fresh(Spelled(row, *n.line) + "~");
  }

  // The replacements of a numbers row's changed words, by line: each in
  // its place, or appended to its group's line where that held none. A
  // strict kind's line that lacks words in front of a changed one gets
  // them too, so that each reads back in its place.
  void Replacements(const Group& g, int block, int slot, const std::array<WordPlace, kRecordWords>* recordPlaces,
                    const BlockSource* bs, int groupLine, std::vector<std::pair<int, RecordOut::Replacement>>& reps) {
    const WordsLayout& layout = LayoutFor(g, block < 0 ? LayoutOf(a, now) : RecordLayout::kClassic);
    auto placeOf = [&](const WordField& w) -> const WordPlace& {
      return bs ? bs->words[static_cast<size_t>(w.field)] : (*recordPlaces)[static_cast<size_t>(w.field)];
    };
    auto changed = [&](const WordField& w) {
      return !SameField(WordRef(a, now, block, slot, w.field), WordRef(a, read, block, slot, w.field));
    };
    size_t fillTo = 0;
    for (size_t k = 0; rows.strict && k < layout.words.size(); ++k)
      if (placeOf(layout.words[k]).line < 0 && changed(layout.words[k])) fillTo = k + 1;
    for (size_t k = 0; k < layout.words.size(); ++k) {
      const WordField& w = layout.words[k];
      const WordPlace& place = placeOf(w);
      if (!(place.line < 0 && k < fillTo) && !changed(w)) continue;
      const FieldRef n = WordRef(a, now, block, slot, w.field);
      if (place.line >= 0) reps.push_back({place.line, {place, WordText(w, n, place.letters)}});
      else if (groupLine >= 0) reps.push_back({groupLine, {WordPlace{}, WordText(w, n, false)}});
    }
  }

  // Line k as it stood, or with its words replaced.
  void Line(int k, std::vector<std::pair<int, RecordOut::Replacement>>& reps) {
    std::vector<RecordOut::Replacement> here;
    for (auto& [line, rep] : reps)
      if (line == k) here.push_back(std::move(rep));
    if (here.empty()) out.Raw(k, k + 1);
    else out.Replaced(k, std::move(here));
  }

  // The lines of numbers of the record's own; in another layout than the
  // one read, the lines of the group that tells it anew, as one line.
  void Numbers(const Row& row, const RecordPiece& piece) {
    const bool relaid = LayoutOf(a, now) != LayoutOf(a, read);
    std::vector<std::pair<int, RecordOut::Replacement>> reps;
    int toldUpTo = -1;  // the last line of the group that tells the layout
    for (size_t g = 0; g < row.groups.size(); ++g) {
      const int groupLine = src.groupLines[static_cast<size_t>(row.field) + g];
      if (relaid && row.groups[g].tellsLayout) {
        toldUpTo = groupLine;
        continue;
      }
      Replacements(row.groups[g], -1, 0, &src.words, nullptr, groupLine, reps);
    }
    bool freshWritten = false;
    for (int k = piece.first; k < piece.last; ++k) {
      if (k <= toldUpTo && !BlankLine(src.lines[static_cast<size_t>(k)].text)) {
        if (!freshWritten) out.Fresh(FreshGroupLine(row.groups[0], now, -1, 0));
        freshWritten = true;
        continue;
      }
      Line(k, reps);
    }
    if (row.kind == RowKind::kGroups && HasValues() && !TypeE(rows, a, read)) {
      // A mobile that becomes of type "E" gets its named values and its
      // line "E" behind its numbers; triggers added to one that had none
      // follow them.
      if (TypeE(rows, a, now)) FreshValues();
      if (TriggersOf(a, read).empty()) NewTriggers();
    }
  }

  bool HasValues() const {
    for (const Row& row : rows.rows)
      if (row.kind == RowKind::kValues) return true;
    return false;
  }

  void FreshValues() {
    if (const std::vector<NamedValue>* values = ValuesOf(a, now))
      for (const NamedValue& v : *values) out.Fresh(NamedValueLine(v));
    out.Fresh("E");
  }

  // The values added since the record was read (or whose place is taken).
  void AddedValues() {
    const std::vector<NamedValue>* values = ValuesOf(a, now);
    const size_t readValues = ValuesOf(a, read)->size();
    for (const NamedValue& v : *values)
      if (v.from < 0 || static_cast<size_t>(v.from) >= readValues || ValueFrom(*values, v.from) != &v)
        out.Fresh(NamedValueLine(v));
  }

  void NewTriggers() {
    if (triggersPlaced) return;
    triggersPlaced = true;
    WriteNewTriggers(out, TriggersOf(a, now), TriggersOf(a, read).size());
  }

  void Block(const RecordPiece& piece);
  void BlockNumbers(const Row& row, const BlockSource& bs, int& at, const RecordPiece& piece);
  void FreshBlock(const BlockRow& b, int block, int slot);
  void AddBlocks(size_t b);
  void AddAllBlocks();
  void Anchors();
  void End(const Row& row, const RecordPiece& piece);
  void Value(const RecordPiece& piece);
  void Piece(const RecordPiece& piece);
  void Fresh();
};

// The numbers of a block: where the block read them, with the words that
// changed replaced; anew where it read none (and then nothing of the block
// behind them).
void Writer::BlockNumbers(const Row& row, const BlockSource& bs, int& at, const RecordPiece& piece) {
  if (bs.numbersLine < 0) {
    out.Fresh(FreshGroupLine(row.groups[0], now, bs.row, bs.slot));
    at = piece.last;
    return;
  }
  if (bs.numbersLine == bs.first) return;  // behind the tag, written with it
  out.Raw(at, bs.numbersLine);
  std::vector<std::pair<int, RecordOut::Replacement>> reps;
  Replacements(row.groups[0], bs.row, bs.slot, nullptr, &bs, bs.numbersLine, reps);
  Line(bs.numbersLine, reps);
  at = bs.numbersLine + 1;
}

void Writer::Block(const RecordPiece& piece) {
  const BlockSource& bs = src.blocks[static_cast<size_t>(piece.index)];
  const BlockRow& b = rows.blocks[static_cast<size_t>(bs.row)];
  if (a.gone(now, read, bs.row, bs.slot)) return;
  if (SameBlock(b, a, now, read, bs.row, bs.slot)) {
    out.Raw(piece.first, piece.last);
    return;
  }
  // The tag line, with numbers that stand behind the tag.
  std::vector<std::pair<int, RecordOut::Replacement>> reps;
  for (const Row& row : b.rows)
    if (row.kind == RowKind::kNumbers && bs.numbersLine == bs.first)
      Replacements(row.groups[0], bs.row, bs.slot, nullptr, &bs, bs.first, reps);
  Line(bs.first, reps);
  int at = bs.first + 1;
  for (const Row& row : b.rows) {
    if (row.kind == RowKind::kNumbers) {
      BlockNumbers(row, bs, at, piece);
      if (at >= piece.last && bs.numbersLine < 0) return;
      continue;
    }
    const TextPlace& place = bs.texts[static_cast<size_t>(row.field)];
    // A text without its "~" holds the rest of the block.
    const int last = row.kind == RowKind::kTilde ? TildeFieldEnd(place)
                     : place.endLine >= 0       ? place.endLine + 1
                                                : piece.last;
    if (place.first > at) out.Raw(at, place.first);
    Field(row, place, last, bs.row, bs.slot);
    if (place.first >= 0) at = std::max(at, last);
  }
  out.Raw(at, piece.last);
}

void Writer::FreshBlock(const BlockRow& b, int block, int slot) {
  std::string tag(1, b.tag);
  if (b.bySlot) tag += std::to_string(slot);
  for (const Row& row : b.rows)
    if (row.kind == RowKind::kNumbers && (row.options & kBehindTag) && !(row.options & kOrNextLine))
      tag += " " + FreshGroupLine(row.groups[0], now, block, slot);
  out.Fresh(tag);
  for (const Row& row : b.rows) {
    const FieldRef f = IsText(row.kind) ? TextRef(a, now, block, slot, row.field) : FieldRef{};
    if (row.kind == RowKind::kText) out.FreshBlock(TextBlockToString(*f.text, out.eol));
    else if (IsText(row.kind)) out.Fresh(Spelled(row, *f.line) + "~");
    else if (!(row.options & kBehindTag) || (row.options & kOrNextLine))
      out.Fresh(FreshGroupLine(row.groups[0], now, block, slot));
  }
}

// The blocks of row b that the record holds and its source does not.
void Writer::AddBlocks(size_t b) {
  if (placed[b] || rows.blocks[b].kind != BlockKind::kBlock) return;
  placed[b] = true;
  const int block = static_cast<int>(b);
  const int n = a.slots(now, block);
  for (int slot = 0; slot < n; ++slot)
    if (a.used(now, block, slot) && !BlockFor(src, block, slot)) FreshBlock(rows.blocks[b], block, slot);
}

void Writer::AddAllBlocks() {
  for (size_t b = 0; b < rows.blocks.size(); ++b) AddBlocks(b);
}

// Where each block row's added blocks go (Added).
void Writer::Anchors() {
  anchor.fill(-1);
  const std::vector<RecordPiece>& pieces = src.pieces;
  auto rowOf = [&](const RecordPiece& p) { return src.blocks[static_cast<size_t>(p.index)].row; };
  for (size_t b = 0; b < rows.blocks.size(); ++b) {
    const Added added = rows.blocks[b].added;
    for (size_t k = 0; k < pieces.size() && added == Added::kBehindRun; ++k) {
      const RecordPiece& p = pieces[k];
      const bool own = p.part == RecordPart::Block && rowOf(p) == static_cast<int>(b);
      if (own || p.part == RecordPart::Numbers ||
          (anchor[b] < 0 && (p.part == RecordPart::Head || p.part == RecordPart::Field)))
        anchor[b] = static_cast<int>(k);
      if ((p.part == RecordPart::Block && !own) || p.part == RecordPart::End) break;
    }
    if (added != Added::kBehindLast) continue;
    int numbers = -1, earlier = -1;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const RecordPiece& p = pieces[k];
      if (p.part == RecordPart::Numbers) numbers = static_cast<int>(k);
      if (p.part != RecordPart::Block) continue;
      if (rowOf(p) == static_cast<int>(b)) anchor[b] = static_cast<int>(k);
      else if (rowOf(p) < static_cast<int>(b)) earlier = static_cast<int>(k);
    }
    if (anchor[b] < 0) anchor[b] = earlier >= 0 ? earlier : numbers;
  }
}

// The end line: the blocks added in front of it; named values added in
// front of a mobile's line "E" (gone with a type that has none); triggers
// added to a record that had none behind it.
void Writer::End(const Row& row, const RecordPiece& piece) {
  if (row.kind == RowKind::kValues) {
    if (!TypeE(rows, a, now)) return;
    AddedValues();
  } else {
    AddAllBlocks();
  }
  out.Raw(piece.first, piece.last);
  if (TriggersOf(a, read).empty()) NewTriggers();
}

void Writer::Value(const RecordPiece& piece) {
  if (!TypeE(rows, a, now)) return;
  const std::vector<NamedValue>& readValues = *ValuesOf(a, read);
  const NamedValue* cur = ValueFrom(*ValuesOf(a, now), piece.index);
  const NamedValue& was = readValues[static_cast<size_t>(piece.index)];
  if (cur && cur->name == was.name && cur->value == was.value) out.Raw(piece.first, piece.last);
  else if (cur) out.Fresh(NamedValueLine(*cur));
  // Without an "E" line, those added follow the last value read.
  if (src.endLine < 0 && static_cast<size_t>(piece.index) + 1 == readValues.size()) AddedValues();
}

void Writer::Piece(const RecordPiece& piece) {
  switch (piece.part) {
    case RecordPart::Lines: out.Raw(piece.first, piece.last); break;
    case RecordPart::Head:
      if (VnumOf(a, now) == VnumOf(a, read)) out.Raw(piece.first, piece.last);
      else out.Fresh("#" + std::to_string(VnumOf(a, now)));
      break;
    case RecordPart::Field: {
      const Row& row = rows.rows[static_cast<size_t>(piece.index)];
      Field(row, src.texts[static_cast<size_t>(row.field)], piece.last, -1, 0);
      break;
    }
    case RecordPart::Numbers: Numbers(rows.rows[static_cast<size_t>(piece.index)], piece); break;
    case RecordPart::Block: Block(piece); break;
    case RecordPart::End: End(rows.rows[static_cast<size_t>(piece.index)], piece); break;
    case RecordPart::Value: Value(piece); break;
    case RecordPart::Trigger: {
      const size_t k = static_cast<size_t>(piece.index);
      WriteTrigger(out, piece.first, k, TriggersOf(a, now), TriggersOf(a, read));
      // Those added follow the last one read.
      if (k + 1 == TriggersOf(a, read).size()) NewTriggers();
      break;
    }
  }
}

// The record anew, in the order of its rows.
void Writer::Fresh() {
  out.Fresh("#" + std::to_string(VnumOf(a, now)));
  for (const Row& row : rows.rows) {
    if (row.kind == RowKind::kText) WriteText(row, *TextRef(a, now, -1, 0, row.field).text, TextPlace{});
    else if (IsText(row.kind)) out.Fresh(Spelled(row, *TextRef(a, now, -1, 0, row.field).line) + "~");
    for (const Group& g : row.groups) out.Fresh(FreshGroupLine(g, now, -1, 0));
    if (row.kind == RowKind::kBlocks) {
      for (size_t b = 0; b < rows.blocks.size(); ++b) {
        const int block = static_cast<int>(b);
        if (rows.blocks[b].kind != BlockKind::kBlock) continue;
        for (int slot = 0, n = a.slots(now, block); slot < n; ++slot)
          if (a.used(now, block, slot)) FreshBlock(rows.blocks[b], block, slot);
      }
      for (const BlockRow& b : rows.blocks)
        if (b.kind == BlockKind::kEnd) out.Fresh(std::string(1, b.tag));
    }
    if (row.kind == RowKind::kValues && TypeE(rows, a, now)) FreshValues();
    if (row.kind == RowKind::kTriggers) WriteNewTriggers(out, TriggersOf(a, now), 0);
  }
}

}  // namespace

bool SameByRows(const RecordRows& rows, const RecordAccess& a, const void* x, const void* y) {
  if (VnumOf(a, x) != VnumOf(a, y) || LayoutOf(a, x) != LayoutOf(a, y) || TriggersOf(a, x) != TriggersOf(a, y))
    return false;
  if (!SameFields(rows.rows, a, x, y, -1, 0)) return false;
  for (size_t b = 0; b < rows.blocks.size(); ++b) {
    const int block = static_cast<int>(b);
    if (rows.blocks[b].kind != BlockKind::kBlock) continue;
    const int n = a.slots(x, block);
    if (n != a.slots(y, block)) return false;
    for (int slot = 0; slot < n; ++slot)
      if (!SameBlock(rows.blocks[b], a, x, y, block, slot)) return false;
  }
  const std::vector<NamedValue>* vx = ValuesOf(a, x);
  const std::vector<NamedValue>* vy = ValuesOf(a, y);
  return !vx || !vy || std::equal(vx->begin(), vx->end(), vy->begin(), vy->end(), SameValue);
}

bool WordChanged(const RecordAccess& a, const void* x, const void* y, int field) {
  return !SameField(WordRef(a, x, -1, 0, field), WordRef(a, y, -1, 0, field));
}

int GroupOfWord(const RecordRows& rows, int field) {
  for (const Row& row : rows.rows)
    for (size_t g = 0; g < row.groups.size(); ++g)
      for (const WordsLayout& layout : row.groups[g].layouts)
        for (const WordField& w : layout.words)
          if (w.field == field) return row.field + static_cast<int>(g);
  return -1;
}

std::string WriteByRows(const RecordRows& rows, const RecordAccess& access, const void* now,
                        const RecordSource* source, const void* read, const std::string& lineEnd) {
  // Nothing changed: the record as it stood, whatever its shape (also one
  // that the game reads in a way Roomkit cannot show whole).
  if (source && SameByRows(rows, access, now, read)) return source->bytes;
  const RecordSource empty;
  Writer w{rows, access, now, source ? *source : empty, source ? read : now, {}};
  // A record that ended before its numbers has all its lines in its texts:
  // written anew, it loses none of them.
  if (!source || (rows.freshWithoutNumbers && source->groupLines[0] < 0)) {
    w.out.eol = source ? RecordLineEnd(source->lines, lineEnd) : lineEnd;
    w.Fresh();
    return w.out.text;
  }
  w.out.lines = &source->lines;
  w.out.eol = RecordLineEnd(source->lines, lineEnd);
  w.Anchors();
  for (size_t k = 0; k < source->pieces.size(); ++k) {
    w.Piece(source->pieces[k]);
    for (size_t b = 0; b < rows.blocks.size(); ++b)
      if (w.anchor[b] == static_cast<int>(k)) w.AddBlocks(b);
  }
  // A record cut short gets the blocks added to it at its end; what else it
  // lacks is not made up.
  w.AddAllBlocks();
  bool addsTriggersAtEnd = false;
  for (const Row& row : rows.rows) addsTriggersAtEnd |= row.kind == RowKind::kTriggers && (row.options & kAddedAtEnd);
  if (w.HasValues() && TypeE(rows, access, read) && TypeE(rows, access, now) && source->endLine < 0 &&
      ValuesOf(access, read)->empty())
    w.AddedValues();
  if (addsTriggersAtEnd) w.NewTriggers();
  return w.out.text;
}

}  // namespace rk
