#include "formats/zone_writer.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "formats/record_words.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The lines of `bytes`, each with its line end.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t nl = bytes.find('\n', at);
    const size_t end = nl == std::string_view::npos ? bytes.size() : nl + 1;
    lines.push_back(bytes.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string_view Body(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The file's style for lines written anew.
struct Style {
  std::string eol = "\n";
  std::string indent;       // in front of a command's letter
  std::string commentGap = "\t";  // between the numbers and a comment
};

// The numbers of a command as written: the "if" flag, then its arguments.
std::vector<int32_t> NumbersOf(const ResetCommand& c) {
  std::vector<int32_t> n{c.ifFlag};
  for (int k = 0; k < c.argCount; ++k) n.push_back(c.args[static_cast<size_t>(k)]);
  return n;
}

std::string NewLine(const ResetCommand& c, const Style& style) {
  std::string s = style.indent + c.command;
  for (int32_t v : NumbersOf(c)) s += " " + std::to_string(v);
  const CommandTexts& t = TextsOf(c);
  if (c.command == 'V') s += " " + t.name + " " + t.value;
  if (!t.comment.empty()) s += style.commentGap + t.comment;
  return s + style.eol;
}

// A command's line with its numbers replaced in place: the blanks, the
// letter and the text behind the numbers stay as they stand.
std::string Rewritten(std::string_view line, const ResetCommand& c, const Style& style) {
  const std::string_view body = Body(line);
  const std::string_view eol = line.substr(body.size());
  size_t p = 0;
  while (p < body.size() && Blank(body[p])) ++p;
  std::string s(body.substr(0, p + 1));
  size_t pos = p + 1;
  bool added = false;  // the last number put in where the line had none
  for (int32_t v : NumbersOf(c)) {
    size_t at = pos;
    while (at < body.size() && Blank(body[at])) ++at;
    size_t end = at;
    while (end < body.size() && !Blank(body[end])) ++end;
    added = !(end > at && NumberWord(body.substr(at, end - at)));
    if (!added) {
      s += body.substr(pos, at - pos);
      pos = end;
    } else {
      s += " ";
    }
    s += std::to_string(v);
  }
  // A number put in front of text that touched the letter ("M)x") is kept
  // apart from it, or the two would read as one word.
  if (added && pos < body.size() && !Blank(body[pos])) s += " ";
  s += body.substr(pos);
  return s + std::string(eol.empty() ? std::string_view(style.eol) : eol);
}

Style StyleOf(const std::vector<std::string_view>& lines, const Zone& read, int firstLine) {
  Style style;
  if (!lines.empty()) {
    const std::string_view l = lines.front();
    style.eol = l.size() >= 2 && l.substr(l.size() - 2) == "\r\n" ? "\r\n" : "\n";
  }
  bool indent = false, gap = false;
  for (const ResetCommand& c : read.commands) {
    const std::string_view body = Body(lines[static_cast<size_t>(c.line - firstLine)]);
    if (!indent) {
      size_t p = 0;
      while (p < body.size() && Blank(body[p])) ++p;
      style.indent = std::string(body.substr(0, p));
      indent = true;
    }
    const std::string_view comment = gap ? std::string_view() : CommandComment(body);
    if (!comment.empty()) {
      const size_t at = body.rfind(comment);
      size_t b = at;
      while (b > 0 && Blank(body[b - 1])) --b;
      if (at != std::string_view::npos && at > b) {
        style.commentGap = std::string(body.substr(b, at - b));
        gap = true;
      }
    }
    if (indent && gap) break;
  }
  return style;
}

std::string HeaderLines(const Zone& z, const Style& style) {
  std::string s = "#" + std::to_string(z.number) + style.eol;
  if (z.layout == ZoneLayout::kTba) s += z.builders + "~" + style.eol;
  s += z.name + "~" + style.eol;
  if (z.layout != ZoneLayout::kDiku) s += std::to_string(z.bottom) + " ";
  s += std::to_string(z.top) + " " + std::to_string(z.lifespan) + " " + std::to_string(z.resetMode);
  for (const std::string& w : z.extraWords) s += " " + w;
  return s + style.eol;
}

// The zone's bytes anew: `lines` are its record's lines, from its head.
std::string ZoneBytes(const std::vector<std::string_view>& lines, const Zone& read, const Zone& z) {
  const int first = read.line;
  auto line = [&](int fileLine) { return lines[static_cast<size_t>(fileLine - first)]; };
  const Style style = StyleOf(lines, read, first);
  std::string out;
  for (int l = first; l <= read.numbersLine; ++l)
    if (!z.headerEdited) out += line(l);
  if (z.headerEdited) out += HeaderLines(z, style);
  // Each command read carries the lines in front of it (back to the
  // command before); a command gone leaves its lines to the next one.
  std::unordered_map<int, std::string> lead;
  std::unordered_map<int, bool> kept;
  for (const ResetCommand& c : z.commands)
    if (c.line > 0) kept[c.line] = true;
  std::string carried;
  size_t next = 0;
  for (int l = read.numbersLine + 1; l < read.endLine; ++l) {
    if (next < read.commands.size() && read.commands[next].line == l) {
      ++next;
      if (kept.count(l)) lead[l] = std::move(carried), carried.clear();
      continue;
    }
    carried += line(l);
  }
  for (const ResetCommand& c : z.commands) {
    if (c.line == 0) {
      out += NewLine(c, style);
      continue;
    }
    out += lead[c.line];
    out += c.edited ? Rewritten(line(c.line), c, style) : std::string(line(c.line));
  }
  out += carried;
  for (int l = read.endLine; l < first + static_cast<int>(lines.size()); ++l) out += line(l);
  return out;
}

}  // namespace

Status WriteZoneFile(std::string_view bytes, const Zone& zone, std::string& out) {
  const TableSplit split = SplitTable(bytes);
  for (const RecordSpan& span : split.records) {
    if (span.firstLine != zone.line) continue;
    Zone read;
    ParseZone(span.bytes, read, span.firstLine);
    if (read.endLine == 0 || read.numbersLine == 0)
      return Refused("zone " + std::to_string(read.number) + " has no whole header and \"S\" line to write behind.");
    std::vector<int> readLines;
    for (const ResetCommand& c : read.commands) readLines.push_back(c.line);
    for (const ResetCommand& c : zone.commands)
      if (c.line != 0 && !std::binary_search(readLines.begin(), readLines.end(), c.line))
        return Refused("zone " + std::to_string(read.number) + " no longer has a command at line " +
                       std::to_string(c.line) + ".");
    const std::vector<std::string_view> lines = LinesOf(span.bytes);
    const size_t begin = static_cast<size_t>(span.bytes.data() - bytes.data());
    std::string written;
    written.reserve(bytes.size() + 256);
    written.append(bytes.substr(0, begin));
    written += ZoneBytes(lines, read, zone);
    written.append(bytes.substr(begin + span.bytes.size()));
    out = std::move(written);
    return Status{};
  }
  return Refused("no zone of the file has its head at line " + std::to_string(zone.line) + ".");
}

bool ZoneChanged(const Zone& read, const Zone& zone) {
  if (zone.headerEdited || read.commands.size() != zone.commands.size()) return true;
  for (size_t k = 0; k < zone.commands.size(); ++k)
    if (zone.commands[k].edited || zone.commands[k].line != read.commands[k].line) return true;
  return false;
}

void SetTbaFlags(Zone& zone, const std::array<int32_t, 4>& flags, int32_t minLevel, int32_t maxLevel) {
  zone.flags = flags;
  zone.minLevel = minLevel;
  zone.maxLevel = maxLevel;
  zone.extraWords.clear();
  for (int32_t f : flags) zone.extraWords.push_back(FlagLetters(f));
  zone.extraWords.push_back(std::to_string(minLevel));
  zone.extraWords.push_back(std::to_string(maxLevel));
}

}  // namespace rk
