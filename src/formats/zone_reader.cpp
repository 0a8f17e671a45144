#include "formats/zone_reader.h"

#include <cstdint>
#include <optional>

#include "core/text_block.h"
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

struct ZoneLines : RecordLines {
  Zone& z;
  ZoneLines(std::string_view record, int firstLine, Zone& zone) : RecordLines(record, firstLine, zone.blank), z(zone) {}

  int NextOther(int k) const {
    while (k < Count() && BlankLine(Text(k))) ++k;
    return k;
  }

  // The header's line of numbers: no "~", and at least three words of which
  // the first (up to four) are numbers.
  bool NumbersLine(int k) const {
    if (k >= Count() || Text(k).find('~') != std::string_view::npos) return false;
    const std::vector<WordPlace> words = WordsOf(lines, k);
    if (words.size() < 3) return false;
    for (size_t w = 0; w < words.size() && w < 4; ++w)
      if (!NumberWord(WordText(lines, words[w]))) return false;
    return true;
  }

  // A "~" field of the header, as one line. CircleMUD and tbaMUD read these
  // fields a line each and take off the "~" where there is one, so a line
  // without one stands alone when a line of numbers follows it; otherwise
  // the field runs to the line that holds its "~", as in DikuMUD.
  std::string Field() {
    SkipBlank();
    if (i >= Count() || NumbersLine(i)) {
      z.whole = false;
      return {};
    }
    if (Text(i).find('~') == std::string_view::npos && NumbersLine(NextOther(i + 1)))
      return std::string(Trimmed(Text(i++)));
    TextBlock block;
    if (ReadText(lines, i, block).endLine < 0) z.whole = false;
    return FieldLine(block);
  }

  void ReadNumbers() {
    SkipBlank();
    if (!NumbersLine(i)) {
      z.whole = false;
      return;
    }
    const std::vector<WordPlace> words = WordsOf(lines, i++);
    auto number = [&](size_t k) { return NumberWord(WordText(lines, words[k])).value_or(0); };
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
    for (; k < words.size(); ++k) z.extraWords.emplace_back(WordText(lines, words[k]));
    if (z.extraWords.size() == 6) {
      std::array<std::optional<int32_t>, 6> v;
      for (size_t w = 0; w < 4; ++w) v[w] = FlagsWord(z.extraWords[w]);
      v[4] = NumberWord(z.extraWords[4]);
      v[5] = NumberWord(z.extraWords[5]);
      bool all = true;
      for (const auto& x : v) all = all && x.has_value();
      if (all) {
        for (size_t w = 0; w < 4; ++w) z.flags[w] = *v[w];
        z.minLevel = *v[4];
        z.maxLevel = *v[5];
      }
    }
  }
};

constexpr std::string_view kCommandLetters = "MOGEPDRTV";

// One command line, from behind its letter.
ResetCommand ReadCommand(std::string_view line, size_t letter, int fileLine) {
  ResetCommand c;
  c.command = line[letter];
  c.line = fileLine;
  // Numbers the command takes, the "if" flag among them; G and R take a
  // third argument where a number stands there.
  const bool shortOne = c.command == 'G' || c.command == 'R';
  const int needed = shortOne ? 3 : 4;
  int numbers = 0;
  size_t pos = letter + 1;
  size_t end = pos;  // behind the last word taken
  while (numbers < 4) {
    size_t at = pos;
    const std::string_view w = NextWord(line, at);
    const std::optional<int32_t> v = w.empty() ? std::nullopt : NumberWord(w);
    if (!v) break;
    if (numbers == 0) c.ifFlag = *v;
    else c.args[static_cast<size_t>(numbers - 1)] = *v;
    ++numbers;
    pos = end = at;
  }
  c.argCount = numbers > 0 ? numbers - 1 : 0;
  if (numbers < needed) c.whole = false;
  if (c.command == 'V') {
    // A name, then a value up to a tab or the end of the line.
    size_t at = end;
    const std::string_view name = NextWord(line, at);
    c.name = std::string(name);
    while (at < line.size() && line[at] == ' ') ++at;
    const size_t tab = line.find('\t', at);
    const size_t stop = tab == std::string_view::npos ? line.size() : tab;
    c.value = std::string(Trimmed(line.substr(at, stop - at)));
    if (c.name.empty() || c.value.empty()) c.whole = false;
    end = stop;
  }
  c.comment = std::string(Trimmed(line.substr(end)));
  return c;
}

}  // namespace

Zone ParseZone(std::string_view record, int firstLine) {
  Zone z;
  z.line = firstLine;
  ZoneLines r(record, firstLine, z);
  if (!r.Head(z.number, z.whole)) return z;
  const int n = r.Count();

  // The name, or the builders and then the name: a second field stands
  // where the line behind the first is no line of numbers but holds a "~"
  // or has one behind it.
  std::string first = r.Field();
  r.SkipBlank();
  if (r.i < n && !r.NumbersLine(r.i) &&
      (r.Text(r.i).find('~') != std::string_view::npos || r.NumbersLine(r.NextOther(r.i + 1)))) {
    z.builders = std::move(first);
    z.name = r.Field();
    z.layout = ZoneLayout::kTba;
  } else {
    z.name = std::move(first);
  }
  const ZoneLayout named = z.layout;
  r.ReadNumbers();
  if (named == ZoneLayout::kTba) z.layout = ZoneLayout::kTba;

  // The reset list, up to "S": a command a line, as a rule.
  z.commands.reserve(static_cast<size_t>(n - r.i));
  bool ended = false;
  while (r.i < n && !ended) {
    const std::string_view t = r.Text(r.i);
    size_t p = 0;
    while (p < t.size() && Blank(t[p])) ++p;
    const int line = r.FileLine(r.i++);
    if (p == t.size()) {
      z.blank.push_back(line);
      continue;
    }
    const char c = t[p];
    if (c == '*') {
      z.comments.push_back({line, std::string(t)});
    } else if (c == 'S' || c == '$') {
      ended = true;
      z.endsTable = c == '$';
    } else if (kCommandLetters.find(c) != std::string_view::npos) {
      z.commands.push_back(ReadCommand(t, p, line));
      if (!z.commands.back().whole) z.whole = false;
    } else {
      z.stepped.push_back(line);
    }
  }
  if (!ended) z.whole = false;
  z.commands.shrink_to_fit();
  // What follows the "S" line up to the next zone.
  for (; r.i < n && !z.endsTable; ++r.i) {
    const std::string_view t = r.Text(r.i);
    if (EndMarkerLine(t)) z.endsTable = true;
    else (BlankLine(t) ? z.blank : z.stepped).push_back(r.FileLine(r.i));
  }
  return z;
}

ZoneFile ReadZoneFile(std::string_view bytes) {
  ZoneFile file;
  file.zones = ParseTable<Zone>(bytes, ParseZone, file.blank, file.stepped);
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
