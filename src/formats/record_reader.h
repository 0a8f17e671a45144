// The one reader of records whose kinds are rows (record_rows.h): it walks
// the rows of a kind through one cursor and reads the record as the
// game's loaders read it, into the record through the kind's access and,
// given a source, where every field stood. The readers of locations,
// mobiles and objects are this reader given their rows; the world check's
// reader of a location's links is the location's rows read into its links
// alone. It is a template on the access so that each kind's reading has
// its fields at hand (an access whose records keep no texts passes them
// over at once).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_utils.h"
#include "formats/record_cursor.h"
#include "formats/record_rows.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include "formats/table_lines.h"

namespace rk {

namespace reading {

// A word that a field of `kind` takes, for telling whether a group of
// numbers runs on to the next line.
bool Fits(WordKind kind, std::string_view w);
void ResetSource(RecordSource& s);
// The words of one line: where each stands, for as many words as any
// layout takes, and their count up to that many (a line with more words
// tells no other layout than one with that many).
struct LineWords {
  static constexpr int kMost = 16;
  std::array<std::pair<uint32_t, uint32_t>, kMost> at;
  int count = 0;
  int line = 0;  // the line they are words of
  std::string_view text;

  // The words of `t`, as words of line `line`; the first `skip` words (a
  // block's tag) left out.
  void Of(std::string_view t, int lineOf, int skip = 0) {
    text = t;
    line = lineOf;
    count = 0;
    const char* p = t.data();
    const uint32_t n = static_cast<uint32_t>(t.size());
    uint32_t i = 0;
    // A CR inside the line parts words too, as it does for the games'
    // scanf.
    while (count < kMost) {
      while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\r')) ++i;
      if (i >= n) break;
      const uint32_t b = i;
      while (i < n && p[i] != ' ' && p[i] != '\t' && p[i] != '\r') ++i;
      if (skip > 0) {
        --skip;
        continue;
      }
      at[static_cast<size_t>(count++)] = {b, i};
    }
  }
  std::string_view Word(int k) const {
    const auto [b, e] = at[static_cast<size_t>(k)];
    return text.substr(b, e - b);
  }
  WordPlace Place(int k) const {
    return WordPlace{line, at[static_cast<size_t>(k)].first, at[static_cast<size_t>(k)].second, false};
  }
};
// A text as far as SameText looks: its lines up to the end line, and
// those past the twentieth; the lines behind the end keep what they held,
// which spares copying the unused lines of every text.
void CopyUsedText(const TextBlock& from, TextBlock& to);
inline void CopyField(const FieldRef& from, const FieldRef& to) {
  if (from.text && to.text) CopyUsedText(*from.text, *to.text);
  if (from.line && to.line) *to.line = *from.line;
  if (from.n16 && to.n16) *to.n16 = *from.n16;
  if (from.n32 && to.n32) *to.n32 = *from.n32;
  if (from.flag && to.flag) *to.flag = *from.flag;
}

// One record read by the rows of its kind, through the kind's access A.
template <typename A>
struct Reader {
  const RecordRows& rows;
  typename A::Record& record;
  RecordSource* src;  // null: no places kept
  RecordCursor c;
  int firstLine;
  RecordReading out = {};
  ReadState state = {};
  bool headRead = false;
  std::array<int, 8> opened = {};         // the blocks read of each block row
  std::optional<TextBlock> scratch = {};  // a text kept as one line, while it is read
  LineWords words = {};  // of the numbers line at hand

  // Whether a source is kept: never for an access whose records keep none.
  bool Keep() const { return A::kSource && src; }
  // Whether lines are counted as the reader goes (for a source, or for the
  // lines a strict kind lists); else only where a finding names one.
  bool Lines() const { return Keep() || rows.strict; }
  // A line that only the source's places and pieces take.
  int PlaceLine() const { return Keep() ? c.Line() : 0; }
  // A place passed: its line where lines are counted, else found again
  // when a finding asks for it.
  struct Mark {
    size_t pos;
    int line;
  };
  Mark Here() const { return {c.Pos(), Lines() ? c.Line() : -1}; }
  int LineOf(const Mark& m) const { return m.line >= 0 ? m.line : c.LineOf(m.pos); }
  int LineOr(const Mark& m) const { return m.line >= 0 ? m.line : 0; }

  void Piece(RecordPart part, int index, int first, int last) {
    if (Keep()) AddPiece(src->pieces, part, index, first, last);
  }
  void Short(Shortfall what, int line, int count = 0, int wanted = 0) {
    if (out.shortfall.what == Shortfall::None) out.shortfall = {what, line, count, wanted};
  }
  void Stepped(int line) { out.stepped.push_back(firstLine + line); }
  int LastLine() const { return std::max(c.LineCount() - 1, 0); }
  bool TypeKnown() const { return state.type.size() == 1 && rows.types.find(state.type[0]) != std::string_view::npos; }

  // Blank lines from here on: listed where the kind lists them, and at the
  // record's own level a piece of lines.
  void SkipBlankLines(bool recordLevel) {
    const int from = PlaceLine();
    while (c.More() && BlankLine(c.Peek())) {
      if (rows.strict) out.blank.push_back(firstLine + c.Line());
      c.Next();
    }
    if (recordLevel) Piece(RecordPart::Lines, 0, from, PlaceLine());
  }

  // A text whose "~" never came: the game reads on into what follows. `at`
  // is where it started.
  void Ended(const TextPlace& p, bool started, size_t at) {
    if (p.endLine < 0 && (started || rows.strict)) Short(Shortfall::OpenText, c.LineOf(at));
  }

  // A text kept as whether it holds nothing but blanks: its bytes from
  // `at` to the cursor, up to the "~" that ends it (or all of them).
  void Blank(const FieldRef& f, size_t at) {
    if (!f.blank) return;
    const std::string_view bytes = c.Bytes(at, c.Pos());
    *f.blank = bytes.substr(0, bytes.find('~')).find_first_not_of(" \t\r\n") == std::string_view::npos;
  }

  TextPlace TildeField(const Row& row, int block, int slot) {
    const FieldRef f = A::Text(record, block, slot, row.field);
    if (f.line) f.line->clear();
    const size_t at = c.Pos();
    if (!c.More()) {
      Blank(f, at);
      return {};
    }
    const TextPlace p = c.ReadTildeField(f.line);
    Blank(f, at);
    Ended(p, true, at);
    if (f.line) {
      *f.line = Cut(std::move(*f.line), kNameCap);
      if (row.options & kKeywords) UpperCase(*f.line);
    }
    return p;
  }

  TextPlace TextField(const Row& row, int block, int slot) {
    const bool started = c.More();
    const size_t at = c.Pos();
    const FieldRef f = A::Text(record, block, slot, row.field);
    TextPlace p;
    if (row.kind == RowKind::kText) {
      p = c.ReadText(f.text);
    } else {
      TextBlock* into = nullptr;
      if (f.line) into = &(scratch ? *scratch : scratch.emplace());
      p = c.ReadText(into);
      if (f.line) {
        *f.line = row.kind == RowKind::kTextWords ? FieldWords(*into) : FieldLine(*into);
        if (row.options & kKeywords) UpperCase(*f.line);
      }
    }
    Blank(f, at);
    Ended(p, started, at);
    return p;
  }

  // The layout of a group's words: the one the count of words of its first
  // line tells (and the record takes, when the group tells its layout),
  // else the record's; noted short when the line lacks words.
  const WordsLayout& LayoutOf(const Group& g, int count, const Mark& line) {
    RecordLayout* recordLayout = A::Layout(record);
    RecordLayout layout = recordLayout ? *recordLayout : RecordLayout::kClassic;
    if (g.layoutOf) {
      const LineLayout told = g.layoutOf(count);
      if (told.wanted > 0) Short(Shortfall::ShortLine, LineOf(line), count, told.wanted);
      if (g.tellsLayout) {
        layout = told.layout;
        if (recordLayout) *recordLayout = layout;
      }
    }
    for (const WordsLayout& w : g.layouts)
      if (w.layout == layout) return w;
    return g.layouts[0];
  }

  // One word into its field, and its place into `places`.
  void Store(const WordField& w, int k, int block, int slot, WordPlace* places) {
    const std::string_view t = words.Word(k);
    bool read = true;
    WordPlace place = places ? words.Place(k) : WordPlace{};
    if (w.kind == WordKind::kLetter) {
      state.type.assign(t);
      if (Keep()) src->type.assign(t);
    } else {
      const FieldRef f = A::Word(record, block, slot, w.field);
      // A word that neither the record nor a source keeps only counts.
      if (!f.n16 && !f.n32 && !f.line && !places && !rows.strict) return;
      switch (w.kind) {
        case WordKind::kNumber16: {
          std::optional<int32_t> v = NumberWord(t);
          if (v && (*v < INT16_MIN || *v > INT16_MAX)) v.reset();
          read = v.has_value();
          if (f.n16) *f.n16 = static_cast<int16_t>(v.value_or(0));
          if (f.n32) *f.n32 = v.value_or(0);
          break;
        }
        case WordKind::kNumber32:
        case WordKind::kFlags: {
          const std::optional<int32_t> v =
              w.kind == WordKind::kFlags ? FlagsWord(t, &place.letters) : NumberWord(t);
          read = v.has_value();
          if (f.n32) *f.n32 = v.value_or(0);
          break;
        }
        case WordKind::kDice:
          if (f.line) *f.line = Cut(std::string(t), kDiceCap);
          break;
        case WordKind::kLetter: break;
      }
    }
    if (!read && rows.strict) Short(Shortfall::ShortNumbers, words.line);
    if (places) places[w.field] = place;
  }

  // The words of the line at hand into the fields of `layout`, from its
  // word `at` on; the words behind those the layout takes are left.
  size_t StoreWords(const WordsLayout& layout, size_t at, int block, int slot, WordPlace* places) {
    for (int k = 0; k < words.count && at < layout.words.size(); ++k) Store(layout.words[at++], k, block, slot, places);
    return at;
  }

  // The next line of numbers, after blank lines: false (and the cursor at
  // that line) when the record ends first, or when the kind takes a line
  // that begins with a number and this one does not.
  bool NumbersLineAhead(const Row& row, bool recordLevel) {
    SkipBlankLines(recordLevel);
    return c.More() && (!(row.options & kNumberFirst) || NumberWord(FirstWord(c.Peek())));
  }

  // A numbers row: its line read into the record's fields (block -1) or a
  // block's. Where the numbers stand behind the block's tag, `tag` is the
  // tag line and `tagAt` the cursor at it.
  void NumbersRow(const Row& row, int index, int block, int slot, BlockSource& bs, std::string_view tag,
                  const Mark& tagAt) {
    const Group& g = row.groups[0];
    WordPlace* places = !Keep() ? nullptr : block < 0 ? src->words.data() : bs.words.data();
    std::string_view line = tag;
    Mark lineAt = tagAt;
    if (row.options & kBehindTag) {
      words.Of(tag, LineOr(tagAt), 1);
      if ((row.options & kOrNextLine) && static_cast<size_t>(words.count) < g.layouts[0].words.size() &&
          NumbersLineAhead(row, false)) {
        lineAt = Here();
        line = c.Next();
        words.Of(line, LineOr(lineAt));
      }
    } else {
      if (!NumbersLineAhead(row, block < 0)) {
        if (rows.strict) Short(Shortfall::ShortNumbers, c.Line());
        return;
      }
      lineAt = Here();
      line = c.Next();
      words.Of(line, LineOr(lineAt));
    }
    const WordsLayout& layout = LayoutOf(g, words.count, lineAt);
    StoreWords(layout, 0, block, slot, places);
    const int at = LineOr(lineAt);
    if (block >= 0) {
      bs.numbersLine = at;
      return;
    }
    Piece(RecordPart::Numbers, index, at, at + 1);
    if (Keep()) src->groupLines[static_cast<size_t>(row.field)] = at;
  }

  // A line that can continue a group from its field `at` on: the words
  // the group still takes fit their fields, and the words behind them are
  // numbers.
  static bool GoesOn(std::string_view line, const WordsLayout& layout, size_t at) {
    size_t i = 0, seen = 0;
    for (;; ++seen, ++at) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      if (i >= line.size()) return seen > 0;
      const size_t b = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      const std::string_view t = line.substr(b, i - b);
      if (at < layout.words.size() ? !Fits(layout.words[at].kind, t) : !NumberWord(t)) return false;
    }
  }

  // Groups of numbers, one line each; a group that its line leaves short
  // goes on on the next line when there are more lines of numbers than
  // groups left, as the game reads numbers across line ends. The lines of
  // numbers are the lines that are not blank, to the record's end.
  void Groups(const Row& row, int index) {
    const int start = c.Line();
    std::vector<std::pair<Mark, std::string_view>> lines;
    for (RecordCursor ahead = c; ahead.More();) {
      const Mark k{ahead.Pos(), ahead.Line()};
      const std::string_view t = ahead.Next();
      if (!BlankLine(t)) lines.emplace_back(k, t);
    }
    size_t next = 0;
    int lastUsed = start - 1;
    size_t whole = 0;
    for (size_t g = 0; g < row.groups.size() && next < lines.size(); ++g) {
      const Group& group = row.groups[g];
      if (group.typed && !state.type.empty() && !TypeKnown()) break;
      words.Of(lines[next].second, lines[next].first.line);
      const WordsLayout& layout = LayoutOf(group, words.count, lines[next].first);
      size_t at = 0;
      for (;;) {
        const auto& [lineAt, text] = lines[next++];
        const int line = lineAt.line;
        lastUsed = line;
        words.Of(text, line);
        at = StoreWords(layout, at, -1, 0, Keep() ? src->words.data() : nullptr);
        if (Keep()) src->groupLines[static_cast<size_t>(row.field) + g] = line;
        const size_t linesLeft = lines.size() - next;
        const size_t groupsLeft = row.groups.size() - 1 - g;
        if (at >= layout.words.size() || next >= lines.size() || linesLeft <= groupsLeft ||
            !GoesOn(lines[next].second, layout, at))
          break;
      }
      if (at >= layout.words.size()) ++whole;
    }
    Piece(RecordPart::Numbers, index, start, lastUsed + 1);
    while (c.More() && c.Line() <= lastUsed) c.Next();
    // What the layout takes: every group of the types the kind knows; of
    // another layout, whose lines are kept as they stand, the first.
    const size_t needed = rows.types.empty() || TypeKnown() ? row.groups.size() : 1;
    state.ended = whole >= needed;
    if (!state.ended) Short(Shortfall::ShortNumbers, std::max(lastUsed, 0));
  }

  void BlockField(const Row& row, int block, int slot, BlockSource& bs, std::string_view tag, const Mark& tagAt) {
    switch (row.kind) {
      case RowKind::kTilde: bs.texts[static_cast<size_t>(row.field)] = TildeField(row, block, slot); break;
      case RowKind::kText:
      case RowKind::kTextWords:
      case RowKind::kTextLine: bs.texts[static_cast<size_t>(row.field)] = TextField(row, block, slot); break;
      case RowKind::kNumbers: NumbersRow(row, 0, block, slot, bs, tag, tagAt); break;
      default: break;
    }
  }

  // One tagged block, its tag line first.
  void Block(int index, const BlockRow& b, std::string_view word) {
    const Mark tagAt = Here();
    const int from = LineOr(tagAt);
    const std::string_view tag = c.Next();
    BlockSource bs;
    bs.row = index;
    bs.first = from;
    if (b.needsNumbers) {
      words.Of(tag, from);
      if (words.count < 2 || !NumberWord(words.Word(1))) {
        Stepped(LineOf(tagAt));
        Piece(RecordPart::Lines, 0, from, from + 1);
        return;
      }
    }
    const int slot = A::Open(record, index, word, firstLine + from, opened[static_cast<size_t>(index)]);
    bs.slot = slot;
    for (const Row& row : b.rows) BlockField(row, index, slot, bs, tag, tagAt);
    bs.last = PlaceLine();
    if (slot < 0) {
      // Read to stay in step; its lines stay as they stand.
      Piece(RecordPart::Lines, 0, from, bs.last);
      if (slot == kSlotStepped) Stepped(LineOf(tagAt));
      return;
    }
    if (Keep()) {
      if (b.bySlot)
        for (BlockSource& before : src->blocks)
          if (before.row == index && before.slot == slot && before.live) {
            before.live = false;
            src->pieces[static_cast<size_t>(before.piece)].part = RecordPart::Lines;
          }
      bs.piece = static_cast<int>(src->pieces.size());
      Piece(RecordPart::Block, static_cast<int>(src->blocks.size()), from, bs.last);
      src->blocks.push_back(bs);
    }
    ++opened[static_cast<size_t>(index)];
    A::Close(record, index, slot);
  }

  // Blocks in any order up to the end line. Blank lines and lines that are
  // none of these are stepped over and kept.
  void Blocks(int index) {
    bool hasEnd = false;
    for (const BlockRow& b : rows.blocks) hasEnd |= b.kind == BlockKind::kEnd;
    while (c.More()) {
      const std::string_view word = FirstWord(c.Peek());
      if (word.empty()) {
        SkipBlankLines(true);
        continue;
      }
      int which = -1;
      for (size_t k = 0; k < rows.blocks.size(); ++k)
        if (rows.blocks[k].tag == word[0]) which = static_cast<int>(k);
      const int line = Keep() || which < 0 ? c.Line() : 0;  // its pieces', or its own stepped over
      if (which < 0) {
        Stepped(line);
        Piece(RecordPart::Lines, 0, line, line + 1);
        c.Next();
        continue;
      }
      const BlockRow& b = rows.blocks[static_cast<size_t>(which)];
      if (b.kind == BlockKind::kEnd) {
        state.ended = true;
        Piece(RecordPart::End, index, line, line + 1);
        c.Next();
        return;
      }
      if (b.kind == BlockKind::kEndOfTable) {
        // What follows is not the record's: kept as it stands.
        out.endsTable = true;
        Piece(RecordPart::Lines, 0, line, c.LineCount());
        return;
      }
      Block(which, b, word);
    }
    if (hasEnd) Short(Shortfall::NoEnd, LastLine());
  }

  // Named values up to a line "E" (a line of that one word): each line
  // "Name: value" or a name alone, in order. Blank lines, comments ("*")
  // and lines that begin with "#" (no heads) are none; those passed over
  // behind the last value are left for what follows.
  void Values(int index) {
    if (!state.ended || state.type != "E") return;
    std::vector<NamedValue>* values = A::Values(record);
    int count = 0;
    std::vector<int> passed;  // lines that begin with "#", behind the last value
    for (RecordCursor ahead = c; ahead.More();) {
      const int k = ahead.Line();
      const std::string_view t = ahead.Next();
      if (BlankLine(t) || t[0] == '*' || t[0] == '#') {
        if (!BlankLine(t) && t[0] == '#') passed.push_back(k);
        continue;
      }
      for (int p : passed) Stepped(p);
      passed.clear();
      Piece(RecordPart::Lines, 0, c.Line(), k);
      words.Of(t, k);
      if (FirstWord(t) == "E" && words.count == 1) {
        Piece(RecordPart::End, index, k, k + 1);
        if (Keep()) src->endLine = k;
        c = ahead;
        return;
      }
      Piece(RecordPart::Value, count, k, k + 1);
      if (values) values->push_back(NamedValueOf(t, count));
      if (Keep()) src->valueLines.push_back(k);
      ++count;
      c = ahead;
    }
    state.ended = false;
    Short(Shortfall::NoEnd, LastLine());
  }

  // The trigger lines ("T 3000") behind the record's end, blank lines
  // between them allowed.
  void Triggers() {
    if (!state.ended || (!rows.types.empty() && !TypeKnown())) return;
    std::vector<Vnum>* triggers = A::Triggers(record);
    int count = 0;
    for (RecordCursor ahead = c; ahead.More();) {
      const int k = Keep() ? ahead.Line() : 0;
      const std::string_view t = ahead.Next();
      if (BlankLine(t)) continue;
      const std::optional<Vnum> v = TriggerNumber(t);
      if (!v) break;
      Piece(RecordPart::Lines, 0, PlaceLine(), k);
      Piece(RecordPart::Trigger, count++, k, k + 1);
      if (triggers) triggers->push_back(*v);
      if (Keep()) src->triggerLines.push_back(k);
      c = ahead;
    }
  }

  // Whatever follows up to the next record stays as it is; a line there
  // that begins with "#" is no head (the index would have ended the record
  // there), and is stepped over.
  void Rest() {
    const int from = PlaceLine();
    while (c.More()) {
      const std::string_view t = c.Peek();
      if (t.substr(0, 1) == "#") Stepped(c.Line());
      if (state.ended && out.endMarker < 0 && EndMarkerLine(t)) out.endMarker = c.Line();
      c.Next();
    }
    Piece(RecordPart::Lines, 0, from, PlaceLine());
  }

  void Head() {
    if (!c.More()) return;
    const std::optional<Vnum> v = HeadNumber(c.Next());
    headRead = v.has_value();
    if (int32_t* n = A::VnumOf(record)) *n = v.value_or(0);
    Piece(RecordPart::Head, 0, 0, 1);
  }

  void Rows() {
    BlockSource none;
    for (size_t k = 0; k < rows.rows.size() && !out.endsTable; ++k) {
      const Row& row = rows.rows[k];
      const int index = static_cast<int>(k);
      const int from = PlaceLine();
      switch (row.kind) {
        case RowKind::kHead: Head(); break;
        case RowKind::kTilde:
        case RowKind::kText:
        case RowKind::kTextWords:
        case RowKind::kTextLine: {
          const TextPlace p = row.kind == RowKind::kTilde ? TildeField(row, -1, 0) : TextField(row, -1, 0);
          if (Keep()) src->texts[static_cast<size_t>(row.field)] = p;
          Piece(RecordPart::Field, index, from, PlaceLine());
          break;
        }
        case RowKind::kNumbers: NumbersRow(row, index, -1, 0, none, {}, Here()); break;
        case RowKind::kGroups: Groups(row, index); break;
        case RowKind::kBlocks: Blocks(index); break;
        case RowKind::kValues: Values(index); break;
        case RowKind::kTriggers:
          // A reading that keeps neither triggers nor places leaves their
          // lines to the rest of the record, which steps over none of them.
          if (Keep() || A::Triggers(record) || k + 1 >= rows.rows.size() || rows.rows[k + 1].kind != RowKind::kRest)
            Triggers();
          break;
        case RowKind::kRest: Rest(); break;
      }
    }
  }
};


}  // namespace reading

// Reads the bytes of one record (its "#" line first) by `rows` into
// `record`, through the kind's access A (record_rows.h). Texts end at the
// first line holding a "~", names and keywords too; blocks come in any
// order up to the end line; blank lines and lines that are none of the
// record's are stepped over; numbers are words split at runs of blanks and
// tabs, and the count of words of the line that tells the layout tells it.
// Fields a line does not hold keep what the record had; the access's
// Begin says what is made anew. With a source, the source keeps a copy of
// the bytes, their lines, the record's pieces and where each field and
// block stood (the source's values as read are the caller's to fill,
// CopyRead). The lines the result names are counted from `firstLine` for
// the head.
template <typename A>
RecordReading ReadByRows(const RecordRows& rows, std::string_view bytes, typename A::Record& record,
                      RecordSource* source, int firstLine = 0) {
  if (source) {
    reading::ResetSource(*source);
    source->bytes.assign(bytes);
    SplitRawLinesInto(source->bytes, source->lines);
    bytes = source->bytes;
  }
  reading::Reader<A> r{rows, record, source, source ? RecordCursor(bytes, &source->lines) : RecordCursor(bytes),
                       firstLine};
  if (!r.Lines()) r.c.PlacesWithoutLines();
  A::Begin(record);
  r.Rows();
  r.out.whole = rows.strict ? r.headRead && r.out.shortfall.what == Shortfall::None : r.state.ended;
  A::Finish(record, r.state);
  if (source) source->whole = r.out.whole;
  return std::move(r.out);
}

// Copies every field the rows name (texts as far as they are used), the
// blocks, the layout, the triggers and named values, from a record just
// read with `source` to another of the same type, made ready by Begin
// first: the blocks the source holds (a slot no block was read into
// holds what Begin made of it in both).
template <typename A>
void CopyRead(const RecordRows& rows, const typename A::Record& from, typename A::Record& to,
              const RecordSource& source) {
  // The access reaches fields to change; `from` is only read.
  auto& read = const_cast<typename A::Record&>(from);
  A::Begin(to);
  *A::VnumOf(to) = *A::VnumOf(read);
  if (RecordLayout* l = A::Layout(to)) *l = *A::Layout(read);
  auto fields = [&](std::span<const Row> list, int block, int slot) {
    uint32_t copied = 0;  // the words copied: a word of several layouts once
    for (const Row& row : list) {
      if (row.kind == RowKind::kTilde || row.kind == RowKind::kText || row.kind == RowKind::kTextWords ||
          row.kind == RowKind::kTextLine)
        reading::CopyField(A::Text(read, block, slot, row.field), A::Text(to, block, slot, row.field));
      for (const Group& g : row.groups)
        for (const WordsLayout& layout : g.layouts)
          for (const WordField& w : layout.words) {
            const uint32_t bit = uint32_t{1} << w.field;
            if (copied & bit) continue;
            copied |= bit;
            reading::CopyField(A::Word(read, block, slot, w.field), A::Word(to, block, slot, w.field));
          }
    }
  };
  fields(rows.rows, -1, 0);
  for (const BlockSource& b : source.blocks)
    if (b.live) fields(rows.blocks[static_cast<size_t>(b.row)].rows, b.row, b.slot);
  if (std::vector<Vnum>* t = A::Triggers(to)) *t = *A::Triggers(read);
  if (std::vector<NamedValue>* v = A::Values(to)) *v = *A::Values(read);
}

}  // namespace rk
