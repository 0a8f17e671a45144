#include "formats/room_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/text_utils.h"
#include "formats/record_reader.h"
#include "formats/record_words.h"

namespace rk {

namespace {

// The numbers line: zone, flags and sector, or in tbaMUD's layout zone,
// four flag words and sector. Its words tell which (RoomNumbersLayout).
constexpr WordField kClassicNumbers[] = {
    {kRoomZoneWord, WordKind::kNumber16}, {kRoomFlagsWord, WordKind::kFlags}, {kRoomSectorWord, WordKind::kNumber16}};
constexpr WordField kTbaNumbers[] = {{kRoomZoneWord, WordKind::kNumber16},  {kRoomFlagsWord, WordKind::kFlags},
                                {kRoomFlagsWord + 1, WordKind::kFlags}, {kRoomFlagsWord + 2, WordKind::kFlags},
                                {kRoomFlagsWord + 3, WordKind::kFlags}, {kRoomSectorWord, WordKind::kNumber16}};
constexpr WordsLayout kNumbersLayouts[] = {{RecordLayout::kClassic, kClassicNumbers},
                                           {RecordLayout::kTba, kTbaNumbers}};
constexpr Group kNumbers[] = {{kNumbersLayouts, RoomNumbersLayout, true}};

// An exit: "D<direction>", its description, its keywords, and door type,
// key and target, after any blank lines.
LineLayout ExitNumbersLayout(int words) { return {RecordLayout::kClassic, words < 3 ? 3 : 0}; }
constexpr WordField kExitWords[] = {
    {kExitDoorWord, WordKind::kNumber16}, {kExitKeyWord, WordKind::kNumber32}, {kExitTargetWord, WordKind::kNumber32}};
constexpr WordsLayout kExitLayouts[] = {{RecordLayout::kClassic, kExitWords}};
constexpr Group kExitNumbers[] = {{kExitLayouts, ExitNumbersLayout}};
constexpr Row kExitRows[] = {{RowKind::kText, kExitDescription},
                             {RowKind::kTilde, kExitKeywords, kKeywords},
                             {RowKind::kNumbers, 0, 0, kExitNumbers}};
// An extra description: "E", its keywords and its text.
constexpr Row kExtraRows[] = {{RowKind::kTilde, kExtraKeywords, kKeywords}, {RowKind::kText, kExtraText}};

// Exits and extras in any order up to the "S" line. An exit's slot is its
// direction; a second block for a direction reads over the first, and an
// exit without a target (-2 or below) holds nothing else.
constexpr BlockRow kBlocks[] = {
    {'D', BlockKind::kBlock, kExitRows, Added::kBehindRun, true, false, kExitTargetWord, kNoExit},
    {'E', BlockKind::kBlock, kExtraRows, Added::kBeforeEnd},
    {'S', BlockKind::kEnd},
};

constexpr Row kRows[] = {
    {RowKind::kHead},    {RowKind::kTilde, kRoomName},     {RowKind::kText, kRoomDescription},
    {RowKind::kNumbers, 0, 0, kNumbers}, {RowKind::kBlocks}, {RowKind::kTriggers}, {RowKind::kRest}};

size_t ExtraCount(const Room& r) {
  return std::min(static_cast<size_t>(std::max<int16_t>(r.ExtraNum, 0)), r.extras.size());
}

// Extra k of the room, made when the room has fewer.
ExtraDesc& ExtraSlot(Room& r, int k) {
  if (static_cast<size_t>(k) >= r.extras.size()) r.extras.resize(static_cast<size_t>(k) + 1);
  return r.extras[static_cast<size_t>(k)];
}

// The direction of a "D" line: what follows the "D" that is not a number
// reads as 0 (north); none of the six is stepped over.
int Direction(std::string_view tag) {
  const int16_t d = ParseNumber16(tag.substr(1)).value_or(0);
  return d >= 0 && d < kExitSlots ? d : kSlotStepped;
}

struct RoomAccess {
  using Record = Room;
  static constexpr bool kSource = true;

  static FieldRef Text(Room& r, int block, int slot, int field) {
    if (block < 0) return field == kRoomName ? FieldRef{.line = &r.name} : FieldRef{.text = &r.description};
    if (slot < 0) return {};
    if (block == kExitBlocks) {
      Exit& e = r.exits[static_cast<size_t>(slot)];
      return field == kExitDescription ? FieldRef{.text = &e.description} : FieldRef{.line = &e.keywords};
    }
    ExtraDesc& x = ExtraSlot(r, slot);
    return field == kExtraKeywords ? FieldRef{.line = &x.keywords} : FieldRef{.text = &x.description};
  }

  static FieldRef Word(Room& r, int block, int slot, int field) {
    if (block < 0) {
      if (field == kRoomZoneWord) return {.n16 = &r.zone};
      if (field == kRoomSectorWord) return {.n16 = &r.sectorType};
      return {.n32 = &RoomFlagWord(r, field - kRoomFlagsWord)};
    }
    if (slot < 0 || block != kExitBlocks) return {};
    Exit& e = r.exits[static_cast<size_t>(slot)];
    if (field == kExitDoorWord) return {.n16 = &e.doorType};
    return {.n32 = field == kExitKeyWord ? &e.key : &e.toRoom};
  }

  static int32_t* VnumOf(Room& r) { return &r.vnum; }
  static RecordLayout* Layout(Room& r) { return &r.layout; }
  static std::vector<Vnum>* Triggers(Room& r) { return &r.triggers; }
  static std::vector<NamedValue>* Values(Room&) { return nullptr; }

  // Every field the rows do not read anew: no layout but the classic one,
  // no exits, six empty extras, no triggers. Door states are not part of
  // the file: every door reads closed and unlocked.
  static void Begin(Room& r) {
    r.layout = RecordLayout::kClassic;
    r.moreRoomFlags = {};
    for (Exit& e : r.exits) BlankExit(e);
    r.ExitNum = r.ExtraNum = r.doorCount = 0;
    r.extras.resize(kExtraSlots);
    for (ExtraDesc& x : r.extras) {
      x.keywords.clear();
      ClearText(x.description);
      x.description.more.clear();
    }
    r.triggers.clear();
  }

  // ExtraNum is 16 bits: blocks beyond its range are read and kept as lines.
  static int Open(Room& r, int block, std::string_view tag, int, int count) {
    if (block == kExitBlocks) return Direction(tag);
    if (count >= INT16_MAX) return kSlotKept;
    ExtraSlot(r, count);
    return count;
  }

  static void Close(Room& r, int block, int slot) {
    if (block != kExitBlocks) {
      r.ExtraNum = static_cast<int16_t>(r.ExtraNum + 1);
      return;
    }
    r.ExitNum = static_cast<int16_t>(r.ExitNum + 1);
    if (r.exits[static_cast<size_t>(slot)].doorType > 0) r.doorCount = static_cast<int16_t>(r.doorCount + 1);
  }

  static void Finish(Room&, const ReadState&) {}

  static int Slots(const Room& r, int block) {
    return block == kExitBlocks ? kExitSlots : static_cast<int>(ExtraCount(r));
  }

  static bool Used(const Room& r, int block, int slot) {
    return block != kExitBlocks || r.exits[static_cast<size_t>(slot)].toRoom != kNoExit;
  }

  // A removed exit (a block whose numbers never gave it a target is no
  // exit either, but it stays as it stood); an extra that is gone, or whose
  // keywords were emptied (one read without keywords stays as it stood).
  static bool Gone(const Room& now, const Room& read, int block, int slot) {
    const size_t k = static_cast<size_t>(slot);
    if (block == kExitBlocks) return now.exits[k].toRoom == kNoExit && read.exits[k].toRoom != kNoExit;
    if (k >= ExtraCount(now)) return true;
    const bool readEmpty = k >= read.extras.size() || read.extras[k].keywords.empty();
    return now.extras[k].keywords.empty() && !readEmpty;
  }
};

// The links of the world check: the zone, whether the name and the
// description hold anything but blanks, and each exit's numbers; no text,
// and no source.
struct LinksAccess {
  using Record = RoomLinks;
  static constexpr bool kSource = false;

  static FieldRef Text(RoomLinks& l, int block, int, int field) {
    if (block >= 0) return {};
    return {.blank = field == kRoomName ? &l.noName : &l.noDescription};
  }
  static FieldRef Word(RoomLinks& l, int block, int slot, int field) {
    if (block < 0) return field == kRoomZoneWord ? FieldRef{.n32 = &l.zone} : FieldRef{};
    if (slot < 0 || block != kExitBlocks) return {};
    const size_t d = static_cast<size_t>(slot);
    if (field == kExitDoorWord) return {.n16 = &l.doorType[d]};
    return {.n32 = field == kExitKeyWord ? &l.key[d] : &l.to[d]};
  }
  static int32_t* VnumOf(RoomLinks& l) { return &l.vnum; }
  static RecordLayout* Layout(RoomLinks&) { return nullptr; }
  static std::vector<Vnum>* Triggers(RoomLinks&) { return nullptr; }
  static std::vector<NamedValue>* Values(RoomLinks&) { return nullptr; }
  static void Begin(RoomLinks& l) {
    l.to.fill(kNoExit);
    l.doorType.fill(0);
    l.key.fill(-1);
  }
  static int Open(RoomLinks&, int block, std::string_view tag, int, int) {
    return block == kExitBlocks ? Direction(tag) : 0;
  }
  static void Close(RoomLinks&, int, int) {}
  static void Finish(RoomLinks&, const ReadState&) {}
};

}  // namespace

const RecordRows kRoomRecordRows = {kRows, kBlocks, false, {}, true};
const RecordAccess kRoomRecordAccess = MakeAccess<RoomAccess>();

RecordReading ParseRoom(std::string_view record, Room& r) {
  std::shared_ptr<RoomSource> owned;
  if (r.source && r.source.use_count() == 1) {
    // The room's own source, held nowhere else: filled again in place, so
    // that its lines and texts keep their storage.
    owned = std::const_pointer_cast<RoomSource>(std::move(r.source));
  } else {
    owned = std::make_shared<RoomSource>();
  }
  RecordReading read = ReadByRows<RoomAccess>(kRoomRecordRows, record, r, owned.get());
  // The values as read, kept for the writer's comparisons; and the counts
  // of what the file holds, which are no fields of it.
  Room& was = owned->read;
  CopyRead<RoomAccess>(kRoomRecordRows, r, was, *owned);
  was.ExitNum = r.ExitNum;
  was.ExtraNum = r.ExtraNum;
  was.doorCount = r.doorCount;
  r.source = std::move(owned);
  return read;
}

RecordReading ParseRoom(const std::vector<std::string>& lines, Room& room) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  RecordReading read = ParseRoom(std::string_view(bytes), room);
  // Lines without their line ends cannot be written back as they stood.
  room.source.reset();
  return read;
}

RoomLinks ReadRoomLinks(std::string_view record, RecordFindings& found) {
  RoomLinks links;
  RecordReading read = ReadByRows<LinksAccess>(kRoomRecordRows, record, links, nullptr);
  found.shortfall = read.shortfall;
  found.steppedOver = std::move(read.stepped);
  found.lineEnds = CountLineEnds(record);
  found.endMarker = read.endMarker;
  return links;
}

}  // namespace rk
