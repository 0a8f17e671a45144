// The indexing rules spelled out the slow way, line by line, to check the
// index scanner against: shared by the tests and the fuzz target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_utils.h"
#include "formats/index_scanner.h"
#include "formats/record_words.h"

namespace rk::reference {

// An index entry with the mobile's index name beside it.
struct NamedEntry {
  Vnum vnum = -1;
  std::string name;
  int64_t filePos = 0;
};

struct Line {
  std::string text;  // as the data files are read
  int64_t offset;
};

inline std::vector<Line> AllLines(std::string_view data) {
  std::vector<Line> out;
  // A UTF-8 byte-order mark in front of the first line is not part of it.
  size_t pos = data.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (pos < data.size()) {
    size_t lf = data.find('\n', pos);
    size_t end = lf == std::string_view::npos ? data.size() : lf;
    std::string text(data.substr(pos, end - pos));
    if (lf != std::string_view::npos && !text.empty() && text.back() == '\r') text.pop_back();
    if (text.size() > kLineCap) text.resize(kLineCap);
    out.push_back({text, static_cast<int64_t>(pos)});
    pos = lf == std::string_view::npos ? data.size() : lf + 1;
  }
  return out;
}

// A head is a line of "#" and a number (HeadNumber) that is not the file's
// last line; "#-1" and a head followed by an end marker line ("$" or "$~")
// end the table there; a last line that is a head or an end marker stays
// as the tail once a record was found, and so does an end marker that only
// blank lines follow when it starts within the file's last 4096 bytes (or
// the file is no longer); otherwise the table ends at the size. A mobile's keywords run to the line that holds their "~"; when the
// file ends, or a line that starts with "#" comes, first, they are their
// first line alone.
inline std::vector<NamedEntry> ReferenceIndex(std::string_view data, bool withNames) {
  const std::vector<Line> lines = AllLines(data);
  std::vector<NamedEntry> out(1);
  NamedEntry end;
  end.filePos = static_cast<int64_t>(data.size());
  // The last line that is not blank.
  size_t filled = lines.size();
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i].text.find_first_not_of(" \t\r") != std::string::npos) {
      filled = i;
      break;
    }
  }
  const bool nearTheEnd = filled < lines.size() &&
                          (data.size() <= 4096 || static_cast<int64_t>(data.size()) - lines[filled].offset < 4096);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    const bool last = i + 1 == lines.size();
    if (i == filled && !last && nearTheEnd && EndMarkerLine(t) && out.size() > 1) {
      end.filePos = lines[i].offset;
      break;
    }
    if (last) {
      if ((HeadNumber(t) || EndMarkerLine(t)) && out.size() > 1) end.filePos = lines[i].offset;
      break;
    }
    const std::optional<Vnum> v = HeadNumber(t);
    if (!v) continue;
    NamedEntry e;
    e.filePos = lines[i].offset;
    e.vnum = *v;
    if (e.vnum == -1 || EndMarkerLine(lines[i + 1].text)) {
      end.filePos = e.filePos;
      break;
    }
    if (withNames) {
      // A mobile's keyword line is never a head; the lines behind keywords
      // without a "~" go on with them unless they start with "#".
      const std::string first = lines[++i].text;
      std::string keywords = first;
      while (keywords.find('~') == std::string::npos && i + 1 < lines.size() &&
             !lines[i + 1].text.starts_with("#"))
        keywords += "\n" + lines[++i].text;
      if (keywords.find('~') == std::string::npos) keywords = first;
      keywords = keywords.substr(0, std::min(keywords.size(), 4 * kLineCap));
      e.name = Cut(Upper(TildeFieldValue(keywords.substr(0, keywords.find('~')))), kMobIndexNameCap);
    }
    out.push_back(e);
  }
  out.push_back(end);
  return out;
}

// An index as one line: vnum@offset:name of each record.
inline std::string Describe(const std::vector<NamedEntry>& index) {
  std::string s;
  for (size_t i = 1; i < index.size(); ++i)
    s += std::to_string(index[i].vnum) + "@" + std::to_string(index[i].filePos) + ":" +
         index[i].name + " ";
  return s;
}

}  // namespace rk::reference
