/*
 * Parses a mobile record by walking a table of rows. The rows give the order of the record's parts
 * and a field number for its texts and words, and MobileAccess turns such a number into the member
 * of the Mobile that takes it. ParseMobile fills the mobile first, then copies what was read into
 * its source, which the writer later compares with the mobile to find changed fields. The writer
 * works from the same rows and access, so a change to either alters both directions.
 */
#include "formats/mobile_reader.h"

#include <memory>

#include "formats/record_reader.h"
#include "formats/record_words.h"

namespace rk {

namespace {

// The numbers: four groups, one line each. The flags line's words tell the
// layout (MobileFlagsLayout): classic, or tbaMUD's with four words each of
// action and affect flags, which it reads between. Only the types "S" and
// "E" have the groups after the first; the lines of other layouts are kept
// as they are.
constexpr WordField kClassicFlags[] = {{kActionFlags, WordKind::kFlags},
                                  {kAffectionFlags, WordKind::kFlags},
                                  {kAlignment, WordKind::kNumber16},
                                  {kMobileType, WordKind::kLetter}};
// The first action and the first affection word share their fields with the classic line, so code
// that knows four words still finds them; words two to four have places of their own.
constexpr WordField kTbaFlags[] = {{kActionFlags, WordKind::kFlags},    {kAction2, WordKind::kFlags},
                              {kAction3, WordKind::kFlags},        {kAction4, WordKind::kFlags},
                              {kAffectionFlags, WordKind::kFlags}, {kAffection2, WordKind::kFlags},
                              {kAffection3, WordKind::kFlags},     {kAffection4, WordKind::kFlags},
                              {kAlignment, WordKind::kNumber16},   {kMobileType, WordKind::kLetter}};
constexpr WordField kFighting[] = {{kLevel, WordKind::kNumber16},
                              {kThac0, WordKind::kNumber16},
                              {kArmorClass, WordKind::kNumber16},
                              {kHitDice, WordKind::kDice},
                              {kDamageDice, WordKind::kDice}};
constexpr WordField kWealth[] = {{kGold, WordKind::kNumber32}, {kExp, WordKind::kNumber32}};
constexpr WordField kPositions[] = {
    {kPosition, WordKind::kNumber16}, {kDefaultPos, WordKind::kNumber16}, {kSex, WordKind::kNumber16}};
constexpr WordsLayout kFlagsLayouts[] = {{RecordLayout::kClassic, kClassicFlags}, {RecordLayout::kTba, kTbaFlags}};
constexpr WordsLayout kFightingLayout[] = {{RecordLayout::kClassic, kFighting}};
constexpr WordsLayout kWealthLayout[] = {{RecordLayout::kClassic, kWealth}};
constexpr WordsLayout kPositionsLayout[] = {{RecordLayout::kClassic, kPositions}};
// Only the flags line comes in two layouts, so it alone has a function that picks one by the count
// of words.
constexpr Group kGroups[] = {{kFlagsLayouts, MobileFlagsLayout, true},
                             {kFightingLayout, nullptr, false, true},
                             {kWealthLayout, nullptr, false, true},
                             {kPositionsLayout, nullptr, false, true}};

// The order here is the order of the parts in the record. Triggers come behind the named values,
// and new ones are added at the end.
constexpr Row kRows[] = {{RowKind::kHead},
                         {RowKind::kTilde, kMobileKeywords, kKeywords},
                         {RowKind::kTilde, kMobileShortDesc},
                         {RowKind::kText, kMobileLongDesc},
                         {RowKind::kText, kMobileDescription},
                         {RowKind::kGroups, 0, 0, kGroups},
                         {RowKind::kValues},
                         {RowKind::kTriggers, 0, kAddedAtEnd},
                         {RowKind::kRest}};

struct MobileAccess {
  using Record = Mobile;
  static constexpr bool kSource = true;

  static FieldRef Text(Mobile& m, int, int, int field) {
    switch (field) {
      case kMobileKeywords: return {.line = &m.keywords};
      case kMobileShortDesc: return {.line = &m.shortDesc};
      case kMobileLongDesc: return {.text = &m.longDesc};
      default: return {.text = &m.description};
    }
  }

  // Which member of the FieldRef is set tells the width and kind of the target. The dice stay
  // text, so they can be written back as they were spelled.
  static FieldRef Word(Mobile& m, int, int, int field) {
    switch (field) {
      case kActionFlags: return {.n32 = &m.actionFlags};
      case kAffectionFlags: return {.n32 = &m.affectionFlags};
      case kAlignment: return {.n16 = &m.alignment};
      case kMobileType: return {.flag = &m.enhanced};
      case kLevel: return {.n16 = &m.level};
      case kThac0: return {.n16 = &m.thac0};
      case kArmorClass: return {.n16 = &m.armorClass};
      case kHitDice: return {.line = &m.hitDice};
      case kDamageDice: return {.line = &m.damageDice};
      case kGold: return {.n32 = &m.gold};
      case kExp: return {.n32 = &m.exp};
      case kPosition: return {.n16 = &m.position};
      case kDefaultPos: return {.n16 = &m.defaultPos};
      case kSex: return {.n16 = &m.sex};
      // The subtraction makes the field number an index, so kAction2 gives 0 and the numbers up to
      // kAction4 must follow one another.
      case kAction2:
      case kAction3:
      case kAction4: return {.n32 = &m.moreActionFlags[static_cast<size_t>(field - kAction2)]};
      // Whatever has no case above lands here, so a new word needs its own case, or its index
      // would fall outside the array.
      default: return {.n32 = &m.moreAffectionFlags[static_cast<size_t>(field - kAffection2)]};
    }
  }

  static int32_t* VnumOf(Mobile& m) { return &m.vnum; }
  static RecordLayout* Layout(Mobile& m) { return &m.layout; }
  static std::vector<Vnum>* Triggers(Mobile& m) { return &m.triggers; }
  static std::vector<NamedValue>* Values(Mobile& m) { return &m.namedValues; }

  // What the rows do not read anew: no dice, no layout but the classic
  // one, no named values or triggers.
  static void Begin(Mobile& m) {
    // The other numbers are left out on purpose: a short record keeps those the mobile had. Dice
    // are emptied, so a missing dice word shows as empty.
    m.hitDice.clear();
    m.damageDice.clear();
    m.layout = RecordLayout::kClassic;
    // A classic flags line does not set these, so a mobile used again would otherwise keep the
    // words of an earlier tbaMUD record.
    m.moreActionFlags = {};
    m.moreAffectionFlags = {};
    m.namedValues.clear();
    m.triggers.clear();
  }
  // A mobile has no blocks, so none is given a slot, and the slot functions below have nothing to
  // report.
  static int Open(Mobile&, int, std::string_view, int, int) { return kSlotStepped; }
  static void Close(Mobile&, int, int) {}
  // The type letter is judged once the reading is over: "E" gives true, while "S", another type or
  // none gives false.
  static void Finish(Mobile& m, const ReadState& state) { m.enhanced = state.type == "E"; }

  static int Slots(const Mobile&, int) { return 0; }
  static bool Used(const Mobile&, int, int) { return false; }
  static bool Gone(const Mobile&, const Mobile&, int, int) { return false; }
};

}  // namespace

const RecordRows kMobileRecordRows = {kRows, {}, false, "SE"};
const RecordAccess kMobileRecordAccess = MakeAccess<MobileAccess>();

RecordReading ParseMobile(std::string_view record, Mobile& m) {
  auto src = std::make_shared<MobileSource>();
  RecordReading read = ReadByRows<MobileAccess>(kMobileRecordRows, record, m, src.get());
  // This must come before the move below, which leaves src empty.
  CopyRead<MobileAccess>(kMobileRecordRows, m, src->read, *src);
  m.source = std::move(src);
  return read;
}

RecordReading ParseMobile(const std::vector<std::string>& lines, Mobile& mobile) {
  // The lines {"#12", "guard~"} become "#12\nguard~\n". The parser gets a view of these bytes, so
  // they must outlive the call.
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  RecordReading read = ParseMobile(std::string_view(bytes), mobile);
  // Lines without their line ends cannot be written back as they stood.
  mobile.source.reset();
  return read;
}

}  // namespace rk
