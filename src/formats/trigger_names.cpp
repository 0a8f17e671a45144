#include "formats/trigger_names.h"

#include "formats/record_words.h"
#include "formats/table_lines.h"

namespace rk {

std::vector<TriggerName> ReadTriggerNames(std::string_view bytes) {
  std::vector<TriggerName> names;
  std::vector<int> blank;
  for (const RecordSpan& span : SplitTable(bytes).records) {
    RecordLines r(span.bytes, span.firstLine, blank);
    TriggerName t;
    bool read = false;
    if (!r.Head(t.vnum, read) || !read) continue;
    TextBlock field;
    ReadText(r.lines, r.i, field);
    t.name = FieldLine(field);
    names.push_back(std::move(t));
  }
  return names;
}

std::string TriggerNameOf(const std::vector<TriggerName>& names, Vnum vnum) {
  for (const TriggerName& t : names)
    if (t.vnum == vnum) return t.name;
  return "";
}

}  // namespace rk
