#include "formats/zone_reader.h"

#include <cstdint>
#include <optional>

#include "core/text_block.h"
#include "formats/record_cursor.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// The next word of `s` from `pos` on (empty at the end); `pos` ends behind it.
std::string_view NextWord(std::string_view s, size_t& pos) {
  while (pos < s.size() && Blank(s[pos])) ++pos;
  const size_t b = pos;
  while (pos < s.size() && !Blank(s[pos])) ++pos;
  return s.substr(b, pos - b);
}

// The header's line of numbers: no "~", and at least three words of which
// the first (up to four) are numbers.
bool NumbersLine(std::string_view line) {
  if (line.find('~') != std::string_view::npos) return false;
  std::vector<WordPlace> words;
  WordsIn(line, 0, words);
  if (words.size() < 3) return false;
  for (size_t w = 0; w < words.size() && w < 4; ++w)
    if (!NumberWord(line.substr(words[w].begin, words[w].end - words[w].begin))) return false;
  return true;
}

struct ZoneReader {
  Zone& z;
  RecordReading& out;
  RecordCursor c;
  int firstLine;

  int FileLine() const { return firstLine + c.Line(); }
  void SkipBlank() {
    while (c.More() && BlankLine(c.Peek())) {
      out.blank.push_back(FileLine());
      c.Next();
    }
  }
  bool NumbersHere() const { return c.More() && NumbersLine(c.Peek()); }
  // The next line that is not blank behind the current one is a line of
  // numbers.
  bool NumbersNext() const {
    RecordCursor ahead = c;
    ahead.Next();
    ahead.SkipBlank();
    return ahead.More() && NumbersLine(ahead.Peek());
  }

  // A "~" field of the header, as one line. CircleMUD and tbaMUD read these
  // fields a line each and take off the "~" where there is one, so a line
  // without one stands alone when a line of numbers follows it; otherwise
  // the field runs to the line that holds its "~", as in DikuMUD.
  std::string Field() {
    SkipBlank();
    if (!c.More() || NumbersHere()) {
      out.whole = false;
      return {};
    }
    if (c.Peek().find('~') == std::string_view::npos && NumbersNext()) return std::string(Trimmed(c.Next()));
    TextBlock block;
    if (c.ReadText(&block).endLine < 0) out.whole = false;
    return FieldLine(block);
  }

  void ReadNumbers() {
    SkipBlank();
    if (!NumbersHere()) {
      out.whole = false;
      return;
    }
    z.numbersLine = FileLine();
    const std::string_view line = c.Next();
    std::vector<WordPlace> words;
    WordsIn(line, 0, words);
    auto text = [&](size_t k) { return line.substr(words[k].begin, words[k].end - words[k].begin); };
    auto number = [&](size_t k) { return NumberWord(text(k)).value_or(0); };
    size_t k = 0;
    if (words.size() == 3) {
      z.layout = ZoneLayout::kDiku;
    } else {
      z.bottom = number(k++);
      z.bottomRead = true;
    }
    z.top = number(k++);
    z.lifespan = number(k++);
    z.resetMode = number(k++);
    for (; k < words.size(); ++k) z.extraWords.emplace_back(text(k));
    if (z.extraWords.size() == 6) ReadLevels();
  }

  // tbaMUD's four words of zone flags and the lowest and highest level.
  void ReadLevels() {
    std::array<std::optional<int32_t>, 6> v;
    for (size_t w = 0; w < 4; ++w) v[w] = FlagsWord(z.extraWords[w]);
    v[4] = NumberWord(z.extraWords[4]);
    v[5] = NumberWord(z.extraWords[5]);
    bool all = true;
    for (const auto& x : v) all = all && x.has_value();
    if (!all) return;
    for (size_t w = 0; w < 4; ++w) z.flags[w] = *v[w];
    z.minLevel = *v[4];
    z.maxLevel = *v[5];
  }

  // The name, or the builders and then the name: a second field stands
  // where the line behind the first is no line of numbers but holds a "~"
  // or has one behind it.
  void ReadNames() {
    std::string first = Field();
    SkipBlank();
    if (c.More() && !NumbersHere() && (c.Peek().find('~') != std::string_view::npos || NumbersNext())) {
      z.builders = std::move(first);
      z.name = Field();
      z.layout = ZoneLayout::kTba;
    } else {
      z.name = std::move(first);
    }
  }

  // The reset list, up to "S"; then what follows the "S" line up to the
  // next zone.
  void ReadResets();
};

// The number at `pos` of a command line, blanks in front passed: a word of
// up to nine digits (perhaps behind a minus) read in place, any other word
// as NumberWord reads it. `pos` ends behind the word where it is a number.
// (A flag and a value rather than an optional: the loop over a line's
// numbers reads its result at once.)
bool NumberAt(std::string_view line, size_t& pos, int32_t& value) {
  size_t p = pos;
  while (p < line.size() && Blank(line[p])) ++p;
  const size_t b = p;
  const bool minus = p < line.size() && line[p] == '-';
  if (minus) ++p;
  int32_t v = 0;
  size_t digits = 0;
  for (; p < line.size() && digits <= 9; ++p, ++digits) {
    const unsigned d = static_cast<unsigned char>(line[p]) - unsigned{'0'};
    if (d > 9) break;
    if (digits < 9) v = v * 10 + static_cast<int32_t>(d);
  }
  if (digits > 0 && digits <= 9 && (p == line.size() || Blank(line[p]))) {
    pos = p;
    value = minus ? -v : v;
    return true;
  }
  while (p < line.size() && !Blank(line[p])) ++p;
  if (p == b) return false;
  const std::optional<int32_t> n = NumberWord(line.substr(b, p - b));
  if (!n) return false;
  pos = p;
  value = *n;
  return true;
}

// One command line, from behind its letter, into `c` (made in its place in
// the list); returns where the text behind its numbers (its comment) starts.
size_t ReadCommand(std::string_view line, size_t letter, int fileLine, ResetCommand& c) {
  c.command = line[letter];
  c.line = fileLine;
  // Numbers the command takes, the "if" flag among them; G and R take a
  // third argument where a number stands there.
  const bool shortOne = c.command == 'G' || c.command == 'R';
  const int needed = shortOne ? 3 : 4;
  int numbers = 0;
  size_t end = letter + 1;  // behind the last word taken
  while (numbers < 4) {
    int32_t v = 0;
    if (!NumberAt(line, end, v)) break;
    if (numbers == 0) c.ifFlag = v;
    else c.args[static_cast<size_t>(numbers - 1)] = v;
    ++numbers;
  }
  c.argCount = static_cast<uint8_t>(numbers > 0 ? numbers - 1 : 0);
  if (numbers < needed) c.whole = false;
  if (c.command == 'V') {
    // A name, then a value up to a tab or the end of the line.
    size_t at = end;
    const std::string_view name = NextWord(line, at);
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t tab = line.find('\t', at);
    const size_t stop = tab == std::string_view::npos ? line.size() : tab;
    const std::string_view value = Trimmed(line.substr(at, stop - at));
    if (!name.empty() || !value.empty()) SetVariable(c, name, value);
    if (name.empty() || value.empty()) c.whole = false;
    end = stop;
  }
  return end;
}

constexpr std::string_view kCommandLetters = "MOGEPDRTV";

void ZoneReader::ReadResets() {
  // A command a line, as a rule.
  z.commands.reserve(static_cast<size_t>(c.LineCount() - c.Line()));
  bool ended = false;
  while (c.More() && !ended) {
    const int line = FileLine();
    const std::string_view t = c.Next();
    size_t p = 0;
    while (p < t.size() && Blank(t[p])) ++p;
    if (p == t.size()) {
      out.blank.push_back(line);
      continue;
    }
    const char command = t[p];
    if (command == '*') {
      z.comments.push_back({line});
    } else if (command == 'S' || command == '$') {
      ended = true;
      z.endLine = line;
      out.endsTable = command == '$';
    } else if (kCommandLetters.find(command) != std::string_view::npos) {
      ReadCommand(t, p, line, z.commands.emplace_back());
      if (!z.commands.back().whole) out.whole = false;
    } else {
      out.stepped.push_back(line);
    }
  }
  if (!ended) out.whole = false;
  // Room for the comment lines too was a guess: given back only where they
  // were many, as a copy of every command costs more than a few slots.
  if (z.commands.capacity() - z.commands.size() > z.commands.size() / 8 + 4) z.commands.shrink_to_fit();
  while (c.More() && !out.endsTable) {
    const int line = FileLine();
    const std::string_view t = c.Next();
    if (EndMarkerLine(t)) out.endsTable = true;
    else (BlankLine(t) ? out.blank : out.stepped).push_back(line);
  }
}

}  // namespace

RecordReading ParseZone(std::string_view record, Zone& z, int firstLine) {
  z = Zone{};
  z.line = firstLine;
  RecordReading out;
  ZoneReader r{z, out, RecordCursor(record), firstLine};
  if (!r.c.More()) return out;
  const std::optional<int32_t> head = HeadNumber(r.c.Next());
  z.number = head.value_or(0);
  out.whole = head.has_value();
  r.ReadNames();
  const ZoneLayout named = z.layout;
  r.ReadNumbers();
  if (named == ZoneLayout::kTba) z.layout = ZoneLayout::kTba;
  r.ReadResets();
  return out;
}

const CommandTexts& TextsOf(const ResetCommand& c) {
  static const CommandTexts kNone;
  return c.texts.get() ? *c.texts.get() : kNone;
}

void SetVariable(ResetCommand& c, std::string_view name, std::string_view value) {
  CommandTexts& t = c.texts.Make();
  t.name = std::string(name);
  t.value = std::string(value);
}

void SetComment(ResetCommand& c, std::string_view comment) { c.texts.Make().comment = std::string(comment); }

std::string_view CommandComment(std::string_view line) {
  size_t p = 0;
  while (p < line.size() && Blank(line[p])) ++p;
  if (p == line.size() || kCommandLetters.find(line[p]) == std::string_view::npos) return {};
  ResetCommand c;
  return Trimmed(line.substr(ReadCommand(line, p, 0, c)));
}

ZoneFile ReadZoneFile(std::string_view bytes) {
  ZoneFile file;
  ParseTable(bytes, ParseZone, file.zones, file.reads, file.blank, file.stepped);
  FillBottoms(file.zones);
  return file;
}

void FillBottoms(std::vector<Zone>& zones) {
  for (size_t k = 0; k < zones.size(); ++k)
    if (!zones[k].bottomRead) {
      const int32_t before = k == 0 ? -1 : zones[k - 1].top;
      zones[k].bottom = before < INT32_MAX ? before + 1 : before;
    }
}

int ZoneHolding(const std::vector<Zone>& zones, int32_t vnum) {
  for (size_t k = 0; k < zones.size(); ++k)
    if (vnum >= zones[k].bottom && vnum <= zones[k].top) return static_cast<int>(k);
  return -1;
}

}  // namespace rk
