/*
 * Splits a trigger table into records, keeps each number with the text field behind it, and looks
 * names up by a linear scan.
 */
#include "formats/trigger_names.h"

#include "formats/record_cursor.h"
#include "formats/record_words.h"
#include "formats/table_lines.h"

namespace rk {

std::vector<TriggerName> ReadTriggerNames(std::string_view bytes) {
  std::vector<TriggerName> names;
  for (const RecordSpan& span : SplitTable(bytes).records) {
    RecordCursor c(span.bytes);
    c.PlacesWithoutLines();
    const std::optional<Vnum> head = HeadNumber(c.Next());
    // A head without a number drops only this record; later ones are still read.
    if (!head) continue;
    TriggerName t;
    t.vnum = *head;
    TextBlock field;
    c.ReadText(&field);
    t.name = FieldLine(field);
    names.push_back(std::move(t));
  }
  return names;
}

std::string TriggerNameOf(const std::vector<TriggerName>& names, Vnum vnum) {
  for (const TriggerName& t : names)
    if (t.vnum == vnum) return t.name;
  // A listed trigger with an empty name gives the same result.
  return "";
}

}  // namespace rk
