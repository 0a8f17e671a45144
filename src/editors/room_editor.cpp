/*
 * Runs a nine-item menu over a working copy of a location, then tidies that copy when the menu
 * ends. Text, numbers, exits and extras are changed in the location as they are edited. Sector and
 * flags take one of two paths: a record with named lists has them changed at once through long
 * lists, while a classic one collects them as check marks in RoomEditorState, and RoomEditor turns
 * these back into values after the menu. The conversions keep what the marks cannot show, so
 * opening and leaving the editor loses no unlisted bit or sector.
 */
#include "editors/room_editor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "editors/exit_editor.h"
#include "editors/extra_editor.h"
#include "editors/number_fields.h"
#include "editors/tba_lists.h"
#include "formats/records.h"
#include "formats/family_names.h"
#include "widgets/field_editor.h"

namespace rk {

// Entry 0 is the title, so sector n stands at entry n + 1: Inside, sector 0, is entry 1.
// SectorMarks and SectorFromMarks rely on this shift and on kSectorEntries matching the names.
const PickList SectorList = {"     Sector Type", "Inside", "City",        "Field",         "Forest",
                             "Hills",            "Mountain", "Water(Swim)", "Water(No Swin)", ""};

const PickList RoomFlagList = {"     Room Flags", "Dark",     "DeathTrap", "No Mobiles", "Indoors",
                               "No Magic",        "Private",  "",          "",           ""};

// Indexed like the marks and RoomFlagList, with a filler at 0: entry 5, No Magic, is 128. The
// values are not consecutive powers of two, so a bit cannot be worked out from its entry number.
// Names, values and kFlagEntries must change together.
const std::array<int16_t, 7> RoomFlagValues = {0, 1, 2, 4, 8, 128, 512};

namespace {

constexpr int kSectorEntries = 8;
constexpr int kFlagEntries = 6;
using namespace key;

// Cut is copy followed by erase, hence the fall through from Ctrl-X to Ctrl-E. Paste replaces the
// whole description rather than adding to it. Other keys return early, as the buffer mark cannot
// have changed.
void DescriptionBufferKey(EditorRun& run, Room& r, int key) {
  TextBlock& buffer = run.buffers.desc;
  switch (key) {
    case kCtrlC:
      buffer = r.description;
      break;
    case kCtrlX:
      buffer = r.description;
      [[fallthrough]];
    case kCtrlE:
      ClearText(r.description);
      ClearWindow(run.kit, TextWindow);
      break;
    case kCtrlP:
      r.description = buffer;
      ShowBlockField(run.kit, buffer);
      break;
    default:
      return;
  }
  PutDescBufferMark(run.buffers);
}

// A location in the long lists: its flag words with the family's names,
// changed in the working copy as they are marked.
LongList NamedRoomFlagsList(KitState& kit, Room& r, WorldFamily family) {
  // Outside tbaMUD's layout the list offers the first flag word alone.
  const int words = r.layout == RecordLayout::kTba ? kFlagWords : 1;
  // The list keeps a reference to the location, not a copy, so the location must outlive the list.
  return FlagWordsList(kit, "     Room Flags", FlagEntriesOf(TablesOf(family).roomFlags, words),
                       [&r](int k) -> int32_t& { return RoomFlagWord(r, k); });
}

}  // namespace

std::string RoomHeaderLine(const Room& r, int32_t offset) {
  return "  Room: " + PadLeft(std::to_string(r.vnum), 5) + "   Zone: " +
         PadLeft(std::to_string(r.zone), 3) + "   Offset: " + PadLeft(std::to_string(offset), 5);
}

void PutDescBufferMark(const CopyBuffers& buffers) { PutCellChar(75, 25, TextBlockEmpty(buffers.desc) ? ' ' : 'B'); }

CheckMarks SectorMarks(int16_t sectorType) {
  CheckMarks marks{};
  // Sector 7 marks entry 8. A sector outside 0..7 marks nothing, which SectorFromMarks later reads
  // as "keep the old one".
  if (sectorType >= 0 && sectorType < kSectorEntries) marks[sectorType + 1] = true;
  return marks;
}

CheckMarks RoomFlagMarks(int32_t roomFlags) {
  CheckMarks marks{};
  // Flags of 9 (1 + 8) mark entries 1 and 4. Bits without an entry leave no trace here, so the way
  // back needs the old value as well.
  for (int i = 1; i <= kFlagEntries; ++i) marks[i] = (roomFlags & RoomFlagValues[i]) != 0;
  return marks;
}

int16_t SectorFromMarks(const CheckMarks& marks, int16_t old) {
  int16_t sector = old;
  // Should several entries be marked, the last one wins; with none, the old sector stands.
  for (int i = 1; i <= kSectorEntries; ++i)
    if (marks[i]) sector = static_cast<int16_t>(i - 1);
  return sector;
}

int32_t RoomFlagsFromMarks(const CheckMarks& marks, int32_t old) {
  int listed = 0, marked = 0;
  for (int i = 1; i <= kFlagEntries; ++i) {
    listed |= RoomFlagValues[i];
    if (marks[i]) marked |= RoomFlagValues[i];
  }
  // The listed bits add up to 655. With old flags 17 and only entry 2 marked, 17 without the
  // listed bits leaves 16, and adding 2 gives 18: bit 16 survives and bit 1 is cleared.
  return (old & ~listed) | marked;
}

void CompactExtras(Room& r) {
  // An extra read from the file without keywords is kept as long as it is
  // as it was read: it stands in the file, and an unchanged save keeps it.
  auto readAsItIs = [&r](size_t i, const ExtraDesc& x) {
    // The count read from the file may be negative or larger than the extras held, so the place is
    // checked against both before the source is indexed.
    if (!r.source || i >= static_cast<size_t>(std::max<int16_t>(r.source->read.ExtraNum, 0)) ||
        i >= r.source->read.extras.size())
      return false;
    const ExtraDesc& was = r.source->read.extras[i];
    return was.keywords.empty() && x.keywords.empty() && SameText(x.description, was.description);
  };
  std::vector<ExtraDesc> used;
  // The order of the extras is kept. Each is tested at its original place, since readAsItIs
  // compares it with the extra read at that same place; it is moved out only after the test.
  for (size_t i = 0; i < r.extras.size(); ++i)
    if (!r.extras[i].keywords.empty() || readAsItIs(i, r.extras[i])) used.push_back(std::move(r.extras[i]));
  // The count is taken before the padding below, so blank slots are not counted. It is capped at
  // 32767 to fit its 16 bits; the list itself is not cut.
  r.ExtraNum = static_cast<int16_t>(std::min<size_t>(used.size(), 32767));
  // The list never ends shorter than kExtraSlots; a longer one keeps its length.
  if (used.size() < static_cast<size_t>(kExtraSlots)) used.resize(kExtraSlots);
  r.extras = std::move(used);
}

void NormaliseExits(Room& r) {
  int16_t count = 0;
  for (Exit& e : r.exits) {
    // An exit leading nowhere loses its door, key and texts, so nothing typed for it stays behind
    // in the record.
    if (e.toRoom <= kNoExit) {
      e.doorType = 0;
      e.key = -1;
      ClearText(e.description);
      e.keywords.clear();
    } else {
      ++count;
    }
  }
  r.ExitNum = count;
}

// The items hold references to the state, its location and the run, so all three must outlive the
// menu. The blank entry in front makes item numbers start at 1.
Menu RoomMenu(RoomEditorState& st) {
  EditorRun& run = st.run;
  KitState& kit = run.kit;
  Room& r = st.room;
  // Builds the line afresh at each call, so a number just edited shows in the header.
  const auto header = [&run, &r] { return RoomHeaderLine(r, run.offset); };
  const bool named = NamedLists(run.family, r.layout);
  const WorldFamily family = NamesFamily(run.family, r.layout);
  const LongList sectors = SectorLongList(r.sectorType, TablesOf(family).sectors);
  const LongList flags = NamedRoomFlagsList(kit, r, family);
  return {
      {},
      {5, 3, "Room Number", [&kit, &r] { ShowNumberField(kit, r.vnum); },
       [&run, &r, header] { EditRecordNumber(run, NumberField::RoomNumber, r.vnum, "location", header); }, {}},
      {28, 3, "Zone Number", [&kit, &r] { ShowNumberField(kit, r.zone); },
       [&run, &r, header] { EditHeaderNumber(run, NumberField::ZoneNumber, r.zone, header); }, {}},
      {5, 5, "Name", [&kit, &r] { ShowStringField(kit, r.name); },
       [&kit, &r] { EditLineField(kit, r.name, false, TextKind::Name); }, {}},
      named ? MenuEntry{28, 5, "Sector Type", [&kit, list = sectors] { ShowLongList(kit, list); },
                        [&kit, list = sectors] { RunLongList(kit, list); }, {}}
          : MenuEntry{28, 5, "Sector Type", [&kit, &st] { ShowCheckList(kit, SectorList, st.sectorMarks); },
                      [&kit, &st] { RunCheckList(kit, SectorList, st.sectorMarks, true); }, {}},
      {5, 6, "Description", [&kit, &r] { ShowBlockField(kit, r.description); },
       [&kit, &r] {
         EditBlockField(kit, r.description, TextKind::Text);
         ShowBlockField(kit, r.description);
       },
       [&run, &r](int key) { DescriptionBufferKey(run, r, key); }},
      named ? MenuEntry{28, 6, "Room Flags", [&kit, list = flags] { ShowLongList(kit, list); },
                        [&kit, list = flags] { RunLongList(kit, list); }, {}}
          : MenuEntry{28, 6, "Room Flags", [&kit, &st] { ShowCheckList(kit, RoomFlagList, st.flagMarks); },
                      [&kit, &st] { RunCheckList(kit, RoomFlagList, st.flagMarks, false); }, {}},
      {5, 8, "Edit Exits", [&run, &r] { ShowExitTable(run, r); }, [&run, &r] { ExitEditor(run, r); }, {}},
      {28, 8, "Edit Extras", [&run, &r] { ShowExtraList(run, r.extras); },
       [&run, &r] { ExtraEditor(run, r.extras); }, {}},
      {20, 10, "QUIT", {}, {}, {}},
  };
}

void RoomEditor(EditorRun& run, Room& r) {
  HideCursor();
  SelectWindow(run.kit, MenuWindow);
  // The marks are a snapshot taken before the menu is built; the short lists work on them and not
  // on the location.
  RoomEditorState st{run, r, SectorMarks(r.sectorType), RoomFlagMarks(r.roomFlags)};
  const Menu menu = RoomMenu(st);
  // The blank first entry is not counted, which makes this both the number of items and the place
  // of QUIT.
  run.kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = run.kit.menuCount;  // the bar starts on QUIT

  DrawMenu(run.kit, menu, RoomHeaderLine(r, run.offset), item);
  PutDescBufferMark(run.buffers);
  RunMainMenu(run.kit, menu, item);

  // The long lists change the copy as they go.
  if (!NamedLists(run.family, r.layout)) {
    // With named lists the marks still hold the values from the start, and writing them back would
    // undo what the long lists changed. The test must therefore match the one RoomMenu uses to
    // choose its lists.
    r.sectorType = SectorFromMarks(st.sectorMarks, r.sectorType);
    r.roomFlags = RoomFlagsFromMarks(st.flagMarks, r.roomFlags);
  }
  CompactExtras(r);
  NormaliseExits(r);
}

}  // namespace rk
