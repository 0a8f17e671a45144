/*
 * Turns the bytes of an object record into an ObjectRecord by means of tables: the rows say in
 * which order lines stand and which words they hold, and ObjectAccess turns a block, slot and
 * field number into a pointer to the member that takes the value. ParseObject hands both to the
 * shared reader, copies what was read into a source, and attaches that source to the object last.
 * ReadObjectFile runs ParseObject over a whole table. The field numbers tie the rows to
 * ObjectAccess, so a change of one needs the same change in the other.
 */
#include "formats/object_reader.h"

#include <memory>

#include "formats/record_reader.h"
#include "formats/record_words.h"
#include "formats/records.h"
#include "formats/table_lines.h"

namespace rk {

namespace {

// The flags line: the type, then the extra, wear and permanent-affect
// flags, one word each (the last may be missing) in the classic layout and
// four each in tbaMUD's. Three or four words are the classic layout,
// thirteen or more tbaMUD's; any other count is read by no loader as it
// stands.
LineLayout ObjectFlagsLayout(int words) {
  if (words >= 13) return {RecordLayout::kTba, 0};
  if (words == 3 || words == 4) return {RecordLayout::kClassic, 0};
  // The second number is 0 where the count fits and otherwise the count the line falls short of: 2
  // words give 3, while 7 words, too many for the classic layout, give 13.
  return {RecordLayout::kClassic, words < 3 ? 3 : 13};
}
// The true on the last word marks it as one the line may lack, so three words fill this table as
// well as four.
constexpr WordField kClassicFlags[] = {{kObjectTypeWord, WordKind::kNumber32},
                                  {kObjectExtraWord, WordKind::kFlags},
                                  {kObjectWearWord, WordKind::kFlags},
                                  {kObjectPermWord, WordKind::kFlags, true}};
// One type and three sets of four flag words make the 13 that ObjectFlagsLayout asks for, so no
// word here is optional. Word k of a set is its first field number plus k.
constexpr WordField kTbaFlags[] = {
    {kObjectTypeWord, WordKind::kNumber32},  {kObjectExtraWord, WordKind::kFlags},
    {kObjectExtraWord + 1, WordKind::kFlags}, {kObjectExtraWord + 2, WordKind::kFlags},
    {kObjectExtraWord + 3, WordKind::kFlags}, {kObjectWearWord, WordKind::kFlags},
    {kObjectWearWord + 1, WordKind::kFlags},  {kObjectWearWord + 2, WordKind::kFlags},
    {kObjectWearWord + 3, WordKind::kFlags},  {kObjectPermWord, WordKind::kFlags},
    {kObjectPermWord + 1, WordKind::kFlags},  {kObjectPermWord + 2, WordKind::kFlags},
    {kObjectPermWord + 3, WordKind::kFlags}};
constexpr WordsLayout kFlagsLayouts[] = {{RecordLayout::kClassic, kClassicFlags}, {RecordLayout::kTba, kTbaFlags}};

// The four values; weight, cost and rent, and tbaMUD's level and timer
// where the line holds them.
LineLayout ValuesLayout(int words) { return {RecordLayout::kClassic, words < kObjectValues ? kObjectValues : 0}; }
// The layout here just picks the word table, which the families share, so it is kClassic for a
// tbaMUD line too. A line of two words gives 3, the count it needs.
LineLayout CostsLayout(int words) { return {RecordLayout::kClassic, words < 3 ? 3 : 0}; }
constexpr WordField kValues[] = {{kObjectValueWord, WordKind::kNumber32},
                            {kObjectValueWord + 1, WordKind::kNumber32},
                            {kObjectValueWord + 2, WordKind::kNumber32},
                            {kObjectValueWord + 3, WordKind::kNumber32}};
// Level and timer are optional, so a line of three words is complete and leaves both at the 0 that
// the record starts with.
constexpr WordField kCosts[] = {{kObjectWeightWord, WordKind::kNumber32},
                           {kObjectCostWord, WordKind::kNumber32},
                           {kObjectRentWord, WordKind::kNumber32},
                           {kObjectLevelWord, WordKind::kNumber32, true},
                           {kObjectTimerWord, WordKind::kNumber32, true}};
constexpr WordsLayout kValuesLayout[] = {{RecordLayout::kClassic, kValues}};
constexpr WordsLayout kCostsLayout[] = {{RecordLayout::kClassic, kCosts}};
constexpr Group kFlags[] = {{kFlagsLayouts, ObjectFlagsLayout, true}};
constexpr Group kValuesGroup[] = {{kValuesLayout, ValuesLayout}};
constexpr Group kCostsGroup[] = {{kCostsLayout, CostsLayout}};

// An affect: its location and modifier behind the "A" on its line, or on
// the next line, where the loaders read them. A trigger: its number behind
// the "T"; a "T" line without one is stepped over.
LineLayout AffectLayout(int words) { return {RecordLayout::kClassic, words < 2 ? 2 : 0}; }
LineLayout TriggerLayout(int words) { return {RecordLayout::kClassic, words < 1 ? 1 : 0}; }
constexpr WordField kAffectWords[] = {{kAffectLocationWord, WordKind::kNumber32},
                                      {kAffectModifierWord, WordKind::kNumber32}};
constexpr WordField kTriggerWords[] = {{kTriggerWord, WordKind::kNumber32}};
constexpr WordsLayout kAffectLayout[] = {{RecordLayout::kClassic, kAffectWords}};
constexpr WordsLayout kTriggerLayout[] = {{RecordLayout::kClassic, kTriggerWords}};
constexpr Group kAffectGroup[] = {{kAffectLayout, AffectLayout}};
constexpr Group kTriggerGroup[] = {{kTriggerLayout, TriggerLayout}};
constexpr Row kExtraRows[] = {{RowKind::kTextWords, kExtraKeywords, kKeywords},
                              {RowKind::kText, kExtraText}};
// The numbers may stand behind the tag or on the line after it, hence both flags.
constexpr Row kAffectRows[] = {{RowKind::kNumbers, 0, kBehindTag | kOrNextLine | kNumberFirst, kAffectGroup}};
// Without kOrNextLine the line after a bare "T" is not taken for its number, so it can still be
// read as a block of its own.
constexpr Row kTriggerRows[] = {{RowKind::kNumbers, 0, kBehindTag, kTriggerGroup}};

// Extra descriptions, affects and triggers in any order, up to the next
// record or an end marker.
constexpr BlockRow kBlocks[] = {
    {'E', BlockKind::kBlock, kExtraRows},
    {'A', BlockKind::kBlock, kAffectRows},
    {'T', BlockKind::kBlock, kTriggerRows, Added::kBehindLast, false, true},
    {'$', BlockKind::kEndOfTable},
};

// The rows stand in the order of the record's lines. The blocks come last, since their number is
// open and they run up to the next record or an end marker.
constexpr Row kRows[] = {{RowKind::kHead},
                         {RowKind::kTextWords, kObjectKeywords, kKeywords},
                         {RowKind::kTextLine, kObjectShortDesc},
                         {RowKind::kText, kObjectLongDesc, kTildeBehind},
                         {RowKind::kText, kObjectActionDesc, kTildeBehind},
                         {RowKind::kNumbers, 0, kNumberFirst, kFlags},
                         {RowKind::kNumbers, 1, kNumberFirst, kValuesGroup},
                         {RowKind::kNumbers, 2, kNumberFirst, kCostsGroup},
                         {RowKind::kBlocks}};

// Element k of a list of the object's, made when the list is shorter.
template <typename T>
T& Slot(std::vector<T>& list, int k) {
  // k must not be negative, as the cast would make it huge. Growing fills the gap with default
  // elements (k = 3 on a list of two makes four) and may move the list, so a reference or FieldRef
  // taken earlier from the same list must not be used afterwards.
  if (static_cast<size_t>(k) >= list.size()) list.resize(static_cast<size_t>(k) + 1);
  return list[static_cast<size_t>(k)];
}

// The reader's way into an ObjectRecord. A block number is the place of a row in kBlocks, so the
// order there must match kObjectExtraBlocks, kObjectAffectBlocks and kObjectTriggerBlocks; a
// negative one means a field of the object itself.
struct ObjectAccess {
  using Record = ObjectRecord;
  static constexpr bool kSource = true;

  static FieldRef Text(ObjectRecord& o, int block, int slot, int field) {
    // No check of which block it is: extra descriptions are the one kind whose rows hold text.
    if (block >= 0) {
      ExtraDesc& x = Slot(o.extras, slot);
      return field == kExtraKeywords ? FieldRef{.line = &x.keywords} : FieldRef{.text = &x.description};
    }
    switch (field) {
      case kObjectKeywords: return {.line = &o.keywords};
      case kObjectShortDesc: return {.line = &o.shortDesc};
      case kObjectLongDesc: return {.text = &o.longDesc};
      default: return {.text = &o.actionDesc};
    }
  }

  static FieldRef Word(ObjectRecord& o, int block, int slot, int field) {
    // The blocks are told apart before the fields, because their field numbers start at 0 again
    // and would otherwise land in the object's type and extra flags.
    if (block == kObjectAffectBlocks) {
      ObjectAffect& a = Slot(o.affects, slot);
      return {.n32 = field == kAffectLocationWord ? &a.location : &a.modifier};
    }
    if (block == kObjectTriggerBlocks) return {.n32 = &Slot(o.triggers, slot).vnum};
    if (field == kObjectTypeWord) return {.n32 = &o.type};
    // The tests climb through the field numbers, so each relies on the ones above it and on the
    // constants staying in ascending order. Field 7 is not below 5 but is below 9, which makes it
    // wearFlags[7 - 5], the third wear word.
    if (field < kObjectWearWord) return {.n32 = &o.extraFlags[static_cast<size_t>(field - kObjectExtraWord)]};
    if (field < kObjectPermWord) return {.n32 = &o.wearFlags[static_cast<size_t>(field - kObjectWearWord)]};
    if (field < kObjectValueWord) return {.n32 = &o.permFlags[static_cast<size_t>(field - kObjectPermWord)]};
    if (field < kObjectWeightWord) return {.n32 = &o.values[static_cast<size_t>(field - kObjectValueWord)]};
    switch (field) {
      case kObjectWeightWord: return {.n32 = &o.weight};
      case kObjectCostWord: return {.n32 = &o.cost};
      case kObjectRentWord: return {.n32 = &o.rent};
      case kObjectLevelWord: return {.n32 = &o.level};
      default: return {.n32 = &o.timer};
    }
  }

  static int32_t* VnumOf(ObjectRecord& o) { return &o.vnum; }
  static RecordLayout* Layout(ObjectRecord& o) { return &o.layout; }
  // No such list is offered here: an object's triggers are ObjectTrigger entries, reached as
  // blocks through Word and Open.
  static std::vector<Vnum>* Triggers(ObjectRecord&) { return nullptr; }
  static std::vector<NamedValue>* Values(ObjectRecord&) { return nullptr; }

  // Assigning a fresh record also drops the lists and the source of an earlier reading, so an
  // object can be used again.
  static void Begin(ObjectRecord& o) { o = ObjectRecord{}; }
  // The block's place in its list, which holds its line.
  static int Open(ObjectRecord& o, int block, std::string_view, int line, int count) {
    // count is the place of the new entry, which Slot makes here even if no field of it is read
    // later. Extra descriptions are given no line.
    if (block == kObjectExtraBlocks) Slot(o.extras, count);
    else if (block == kObjectAffectBlocks) Slot(o.affects, count).line = line;
    else Slot(o.triggers, count).line = line;
    return count;
  }
  static void Close(ObjectRecord&, int, int) {}
  static void Finish(ObjectRecord&, const ReadState&) {}

  static int Slots(const ObjectRecord& o, int block) {
    if (block == kObjectExtraBlocks) return static_cast<int>(o.extras.size());
    if (block == kObjectAffectBlocks) return static_cast<int>(o.affects.size());
    return static_cast<int>(o.triggers.size());
  }
  static bool Used(const ObjectRecord&, int, int) { return true; }
  // Slots are compared by place, not by content. With the first of three affects erased, slot 2 is
  // the one gone, while slots 0 and 1 now hold what stood in 1 and 2.
  static bool Gone(const ObjectRecord& now, const ObjectRecord&, int block, int slot) {
    return slot >= Slots(now, block);
  }
};

}  // namespace

// The extern declarations in the header give these two external linkage, which a const at
// namespace scope lacks by itself.
const RecordRows kObjectRecordRows = {kRows, kBlocks, true, {}, true};
const RecordAccess kObjectRecordAccess = MakeAccess<ObjectAccess>();

RecordReading ParseObject(std::string_view record, ObjectRecord& o, int firstLine) {
  auto src = std::make_shared<ObjectSource>();
  RecordReading read = ReadByRows<ObjectAccess>(kObjectRecordRows, record, o, src.get(), firstLine);
  // Set after the reading, since Begin makes the object anew and would wipe it.
  o.line = firstLine;
  // The source keeps its own copy of the values as read, with its line, so that later edits of the
  // object can be told from them. It is filled while src is still writable; through o.source it is
  // const.
  CopyRead<ObjectAccess>(kObjectRecordRows, o, src->read, *src);
  src->read.line = o.line;
  o.source = std::move(src);
  return read;
}

// Records of a file go through the same ParseObject as a single one, so both ways of reading give
// the same object for the same bytes.
ObjectFile ReadObjectFile(std::string_view bytes) {
  ObjectFile file;
  ParseTable(bytes, ParseObject, file.objects, file.reads, file.blank, file.stepped);
  return file;
}

}  // namespace rk
