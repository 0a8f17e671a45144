#include "formats/zone_writer.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/text_utils.h"
#include "formats/record_words.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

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

// What each line of a zone's reset list is, as the zone reader tells them
// by their first character.
enum class LineKind : char { kOther, kComment, kCommand, kEnd };

LineKind KindOf(std::string_view body) {
  size_t p = 0;
  while (p < body.size() && Blank(body[p])) ++p;
  if (p == body.size()) return LineKind::kOther;
  const char c = body[p];
  if (c == '*') return LineKind::kComment;
  if (c == 'S' || c == '$') return LineKind::kEnd;
  return std::string_view("MOGEPDRTV").find(c) != std::string_view::npos ? LineKind::kCommand : LineKind::kOther;
}

// A zone's lines in the file, from its head to its "S" line, and what the
// zone as held says of each: the command at it (-1 for none).
struct ZoneLines {
  std::vector<std::string_view> lines;  // each with its line end
  std::vector<LineKind> kinds;
  std::vector<int> held;
  int first = 0;  // the head's file line
  std::string_view Line(int fileLine) const { return lines[static_cast<size_t>(fileLine - first)]; }
};

// The lines written anew read back through the zone reader, in a record of
// their own behind a header: what a reading of the whole file gives them.
Zone ReadBack(std::string_view header, std::string_view commandLines, int firstLine) {
  std::string record(header);
  record += commandLines;
  record += "S\n";
  Zone z;
  ParseZone(record, z, firstLine);
  return z;
}

// The file's style, from the zone's commands as the file holds them (the
// ones deleted since among them).
Style StyleOf(const ZoneLines& zl, const Zone& zone) {
  Style style;
  if (!zl.lines.empty()) {
    const std::string_view l = zl.lines.front();
    style.eol = l.size() >= 2 && l.substr(l.size() - 2) == "\r\n" ? "\r\n" : "\n";
  }
  bool indent = false, gap = false;
  for (int l = zone.numbersLine + 1; l < zone.endLine && !(indent && gap); ++l) {
    if (zl.kinds[static_cast<size_t>(l - zl.first)] != LineKind::kCommand) continue;
    const std::string_view body = Body(zl.Line(l));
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

// The zone's lines from its head to its "S" line, found from the zone's
// head line on; refused when they are not the zone's as held.
Status FindZoneLines(std::string_view bytes, const Zone& zone, ZoneLines& zl, size_t& begin, size_t& end) {
  size_t at = 0;
  for (int l = 1; l < zone.line && at < bytes.size(); ++l) {
    const size_t nl = bytes.find('\n', at);
    at = nl == std::string_view::npos ? bytes.size() : nl + 1;
  }
  begin = at;
  zl.first = zone.line;
  while (at < bytes.size() && (zl.lines.empty() || zl.first + static_cast<int>(zl.lines.size()) <= zone.endLine)) {
    const size_t nl = bytes.find('\n', at);
    const size_t stop = nl == std::string_view::npos ? bytes.size() : nl + 1;
    zl.lines.push_back(bytes.substr(at, stop - at));
    at = stop;
  }
  end = at;
  if (zl.lines.empty() || !HeadNumber(Body(zl.lines.front())))
    return Refused("no zone of the file has its head at line " + std::to_string(zone.line) + ".");
  const auto count = static_cast<int>(zl.lines.size());
  bool ended = zone.numbersLine > zone.line && zone.endLine > zone.numbersLine && zone.endLine - zone.line < count;
  zl.kinds.assign(zl.lines.size(), LineKind::kOther);
  zl.held.assign(zl.lines.size(), -1);
  for (int l = zone.numbersLine + 1; ended && l <= zone.endLine; ++l) {
    const LineKind kind = KindOf(Body(zl.Line(l)));
    zl.kinds[static_cast<size_t>(l - zl.first)] = kind;
    ended = (kind == LineKind::kEnd) == (l == zone.endLine);
  }
  if (!ended) return Refused("zone " + std::to_string(zone.number) + " has no whole header and \"S\" line to write behind.");
  for (size_t k = 0; k < zone.commands.size(); ++k) {
    const int l = zone.commands[k].line;
    if (l == 0) continue;
    if (l <= zone.numbersLine || l >= zone.endLine || zl.kinds[static_cast<size_t>(l - zl.first)] != LineKind::kCommand)
      return Refused("zone " + std::to_string(zone.number) + " no longer has a command at line " + std::to_string(l) +
                     ".");
    zl.held[static_cast<size_t>(l - zl.first)] = static_cast<int>(k);
  }
  return Status{};
}

// Appends a line of the file as written, counting it; a comment line is
// noted where the reader notes it.
struct ZoneOut {
  std::string& out;
  ZoneWritten& w;
  int line;  // the file line the next line written gets
  void Kept(std::string_view l, LineKind kind) {
    if (kind == LineKind::kComment) w.comments.push_back({line});
    out += l;
    ++line;
  }
  void Anew(const std::string& l) {
    w.exact = w.exact && l.find('\n') == l.size() - 1;
    out += l;
    w.anew += l;
    ++line;
  }
};

// The zone's bytes anew, from its head up to its "S" line, onto `out`.
void ZoneBytes(const ZoneLines& zl, const Zone& z, std::string& out, ZoneWritten& w) {
  const Style style = StyleOf(zl, z);
  ZoneOut o{out, w, z.line};
  if (z.headerEdited) {
    const std::string header = HeaderLines(z, style);
    out += header;
    w.anew = header;
    o.line += CountLineEnds(header);
  } else {
    for (int l = z.line; l <= z.numbersLine; ++l) o.Kept(zl.Line(l), LineKind::kOther);
    for (int l = z.line; l <= z.numbersLine; ++l) w.anew += zl.Line(l);
  }
  w.numbersLine = o.line - 1;
  w.comments.clear();
  // Each command left carries the lines in front of it (back to the
  // command before that is left); a command gone leaves its lines to the
  // next one. The lines carried are places in `lead`, each command's from
  // where the one before ended.
  std::vector<int> lead;
  std::vector<std::pair<int, int>> leadOf(zl.lines.size(), {0, 0});
  int carried = 0;
  for (int l = z.numbersLine + 1; l < z.endLine; ++l) {
    const size_t i = static_cast<size_t>(l - zl.first);
    if (zl.kinds[i] != LineKind::kCommand) {
      lead.push_back(l);
    } else if (zl.held[i] >= 0) {
      leadOf[i] = {carried, static_cast<int>(lead.size())};
      carried = static_cast<int>(lead.size());
    }
  }
  auto keep = [&](int from, int to) {
    for (int k = from; k < to; ++k) {
      const int l = lead[static_cast<size_t>(k)];
      o.Kept(zl.Line(l), zl.kinds[static_cast<size_t>(l - zl.first)]);
    }
  };
  w.lines.clear();
  w.lines.reserve(z.commands.size());
  for (const ResetCommand& c : z.commands) {
    if (c.line == 0) {
      w.lines.push_back(o.line);
      o.Anew(NewLine(c, style));
      continue;
    }
    const auto [from, to] = leadOf[static_cast<size_t>(c.line - zl.first)];
    keep(from, to);
    w.lines.push_back(o.line);
    if (c.edited) o.Anew(Rewritten(zl.Line(c.line), c, style));
    else o.Kept(zl.Line(c.line), LineKind::kCommand);
  }
  keep(carried, static_cast<int>(lead.size()));
  w.endLine = o.line;
  w.shift = o.line - z.endLine;
}

}  // namespace

Status WriteZoneFile(std::string_view bytes, const Zone& zone, std::string& out, ZoneWritten* written) {
  ZoneLines zl;
  size_t begin = 0, end = 0;
  if (Status st = FindZoneLines(bytes, zone, zl, begin, end); !st) return st;
  // The "S" line and all behind it keep their bytes.
  const size_t behind = end - zl.lines.back().size();
  ZoneWritten local;
  ZoneWritten& w = written ? *written : local;
  w = ZoneWritten{};
  std::string s;
  s.reserve(bytes.size() + 256);
  s.append(bytes.substr(0, begin));
  ZoneBytes(zl, zone, s, w);
  s.append(bytes.substr(behind));
  out = std::move(s);
  return Status{};
}

bool TakeWritten(Zone& zone, ZoneWritten& w) {
  if (!w.exact) return false;
  Zone back = ReadBack(w.anew, {}, zone.line);
  size_t anew = 0;
  for (const ResetCommand& c : zone.commands) anew += c.line == 0 || c.edited;
  // The header must read as one record of its own lines: no head among
  // the lines written anew, no end of the table behind it.
  const TableSplit split = SplitTable(w.anew);
  if (back.numbersLine != w.numbersLine || back.commands.size() != anew || !back.comments.empty() ||
      back.number != zone.number || split.records.size() != 1 || split.endLine != 0)
    return false;
  back.file = std::move(zone.file);
  back.commands.swap(zone.commands);
  size_t next = 0;
  for (size_t k = 0; k < back.commands.size(); ++k) {
    ResetCommand& c = back.commands[k];
    if (c.line == 0 || c.edited) c = std::move(zone.commands[next++]);
    c.line = w.lines[k];
  }
  back.comments = std::move(w.comments);
  back.endLine = w.endLine;
  zone = std::move(back);
  return true;
}

void ShiftZoneLines(Zone& zone, int shift) {
  auto move = [shift](int& line) {
    if (line > 0) line += shift;
  };
  move(zone.line);
  move(zone.numbersLine);
  move(zone.endLine);
  for (ResetCommand& c : zone.commands) move(c.line);
  for (ZoneComment& c : zone.comments) move(c.line);
}

namespace {

auto Fields(const ResetCommand& c) {
  const CommandTexts& t = TextsOf(c);
  return std::tie(c.command, c.ifFlag, c.args, c.argCount, t.name, t.value, t.comment, c.line, c.whole, c.edited);
}

auto Fields(const Zone& z) {
  return std::tie(z.number, z.line, z.file, z.layout, z.builders, z.name, z.bottom, z.bottomRead, z.top, z.lifespan,
                  z.resetMode, z.extraWords, z.flags, z.minLevel, z.maxLevel, z.numbersLine, z.endLine,
                  z.headerEdited);
}

}  // namespace

bool SameZone(const Zone& a, const Zone& b) {
  if (Fields(a) != Fields(b) || a.commands.size() != b.commands.size() || a.comments.size() != b.comments.size())
    return false;
  for (size_t k = 0; k < a.commands.size(); ++k)
    if (Fields(a.commands[k]) != Fields(b.commands[k])) return false;
  for (size_t k = 0; k < a.comments.size(); ++k)
    if (a.comments[k].line != b.comments[k].line) return false;
  return true;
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
