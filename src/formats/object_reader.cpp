#include "formats/object_reader.h"

#include <optional>

#include "core/text_utils.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

// Reads the lines of one record, noting what keeps it from being whole.
struct ObjectLines : RecordLines {
  ObjectRecord& o;
  ObjectLines(std::string_view record, int firstLine, ObjectRecord& object)
      : RecordLines(record, firstLine, object.blank), o(object) {}

  // A "~" field into `block`; false when the record ends before its "~".
  bool Field(TextBlock& block) { return ReadText(lines, i, block).endLine >= 0; }

  // The next line that is not blank, when it starts with a number: the
  // line of numbers the loader reads next. Its words, or nothing (the line
  // is then left for the blocks that follow).
  std::optional<std::vector<WordPlace>> NumbersLine() {
    SkipBlank();
    if (i >= Count() || !NumberWord(FirstWord(Text(i)))) return std::nullopt;
    return WordsOf(lines, i++);
  }

  // Word k of `words` as a number (flags: letters too); 0 and not whole
  // when it is missing or not a number.
  int32_t Number(const std::vector<WordPlace>& words, size_t k, bool flags = false) {
    const std::optional<int32_t> v =
        k < words.size() ? (flags ? FlagsWord(WordText(lines, words[k])) : NumberWord(WordText(lines, words[k])))
                         : std::nullopt;
    if (!v) o.whole = false;
    return v.value_or(0);
  }
};

void ReadFlagsLine(ObjectLines& r, const std::vector<WordPlace>& w) {
  ObjectRecord& o = r.o;
  o.type = r.Number(w, 0);
  if (w.size() >= 13) {
    o.layout = ObjectLayout::kTba;
    for (size_t k = 0; k < kFlagWords; ++k) {
      o.extraFlags[k] = r.Number(w, 1 + k, true);
      o.wearFlags[k] = r.Number(w, 5 + k, true);
      o.permFlags[k] = r.Number(w, 9 + k, true);
    }
    return;
  }
  o.layout = ObjectLayout::kClassic;
  // Three words, or four with the permanent affects; any other count is
  // read by no loader as it stands.
  if (w.size() != 3 && w.size() != 4) o.whole = false;
  o.extraFlags[0] = r.Number(w, 1, true);
  o.wearFlags[0] = r.Number(w, 2, true);
  if (w.size() >= 4) o.permFlags[0] = r.Number(w, 3, true);
}

// The affect's two numbers: behind the "A" on its own line, or on the next
// line, where the loaders read them.
void ReadAffect(ObjectLines& r) {
  ObjectAffect a;
  a.line = r.FileLine(r.i);
  std::vector<WordPlace> words = WordsOf(r.lines, r.i++);
  words.erase(words.begin());
  if (words.size() < 2) {
    const std::optional<std::vector<WordPlace>> next = r.NumbersLine();
    if (next) words = *next;
  }
  a.location = r.Number(words, 0);
  a.modifier = r.Number(words, 1);
  r.o.affects.push_back(a);
}

}  // namespace

ObjectRecord ParseObject(std::string_view record, int firstLine) {
  ObjectRecord o;
  o.line = firstLine;
  ObjectLines r(record, firstLine, o);
  if (!r.Head(o.vnum, o.whole)) return o;
  const int n = r.Count();

  TextBlock text;
  if (!r.Field(text)) o.whole = false;
  o.keywords = Upper(FieldWords(text));
  if (!r.Field(text)) o.whole = false;
  o.shortDesc = FieldLine(text);
  if (!r.Field(o.longDesc)) o.whole = false;
  if (!r.Field(o.actionDesc)) o.whole = false;

  if (const auto flags = r.NumbersLine()) ReadFlagsLine(r, *flags);
  else o.whole = false;
  if (const auto values = r.NumbersLine()) {
    for (size_t k = 0; k < kObjectValues; ++k) o.values[k] = r.Number(*values, k);
  } else {
    o.whole = false;
  }
  if (const auto costs = r.NumbersLine()) {
    o.weight = r.Number(*costs, 0);
    o.cost = r.Number(*costs, 1);
    o.rent = r.Number(*costs, 2);
    // tbaMUD's level and timer, where the line holds them.
    if (costs->size() > 3) o.level = r.Number(*costs, 3);
    if (costs->size() > 4) o.timer = r.Number(*costs, 4);
  } else {
    o.whole = false;
  }

  // Extra descriptions, affects and triggers in any order, up to the next
  // record or an end marker.
  while (r.i < n) {
    const std::string_view word = FirstWord(r.Text(r.i));
    if (word.empty()) {
      o.blank.push_back(r.FileLine(r.i++));
      continue;
    }
    switch (word[0]) {
      case 'E': {
        ++r.i;
        ExtraDesc x;
        if (!r.Field(text)) o.whole = false;
        x.keywords = Upper(FieldWords(text));
        if (!r.Field(x.description)) o.whole = false;
        o.extras.push_back(std::move(x));
        break;
      }
      case 'A': ReadAffect(r); break;
      case 'T': {
        const std::vector<WordPlace> words = WordsOf(r.lines, r.i);
        const std::optional<int32_t> v = words.size() >= 2 ? NumberWord(WordText(r.lines, words[1])) : std::nullopt;
        if (v) o.triggers.push_back({*v, r.FileLine(r.i)});
        else o.stepped.push_back(r.FileLine(r.i));
        ++r.i;
        break;
      }
      case '$': o.endsTable = true; return o;
      default: o.stepped.push_back(r.FileLine(r.i++)); break;
    }
  }
  return o;
}

ObjectFile ReadObjectFile(std::string_view bytes) {
  ObjectFile file;
  file.objects = ParseTable<ObjectRecord>(bytes, ParseObject, file.blank, file.stepped);
  return file;
}

}  // namespace rk
