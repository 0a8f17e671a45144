/*
 * Runs a menu-driven editor over one object record, writing accepted changes straight into the
 * caller's copy. ObjectEditor builds the state, then the menu, whose entries hold lists of
 * closures that refer back to that state and record, so both must outlive the menu. Typed entries
 * go through EditTyped to a reader that parses the text, checks it against the family's tables and
 * answers with a reason for refusal or with nothing. Toggles and picks change the record directly.
 * Labels and meanings of the four values are looked up from the current type at each call, so a
 * new type takes effect without rebuilding the lists.
 */
#include "editors/object_editor.h"

#include <algorithm>

#include "talk/console_utils.h"
#include "core/text_utils.h"
#include "editors/extra_editor.h"
#include "editors/number_fields.h"
#include "widgets/field_editor.h"

namespace rk {

namespace {

constexpr size_t kLabelWidth = 12;  // "Max charges " and the value behind it fit a row
// A trigger's number is padded to this width, so the names behind the numbers line up.
constexpr size_t kTriggerWidth = 7;
// Refusals fit the status field, clear of the credit line (20 characters).
constexpr const char* kNotANumber = "Must be a number";

// Only the plus sign has to be added, since to_string writes the minus itself: 2 gives "+2", 0
// gives "0" and -3 gives "-3".
std::string Signed(int32_t v) { return (v > 0 ? "+" : "") + std::to_string(v); }

// The TextWindow with the given lines, as many as fit.
void ShowLines(KitState& kit, const std::vector<std::string>& lines) {
  // The window in use is remembered and selected again at the end, because callers go on drawing
  // in their list's window after this.
  const int keep = kit.currentWindow;
  SelectWindow(kit, TextWindow);
  ClrScr();
  TextColor(HighColor);
  // The limit of 7 keeps the output to rows 1 to 7; further lines are dropped without notice.
  for (size_t i = 0; i < lines.size() && i < 7; ++i) {
    GotoXY(1, static_cast<int>(i) + 1);
    WriteInRow(lines[i]);
  }
  SelectWindow(kit, keep);
}

// A value edited in the EditLine: it starts from `shown`; retyped as it
// was, the field is left alone; otherwise `read` takes the text or says why
// not, and a refused value leaves the field and the EditLine as they were.
void EditTyped(KitState& kit, const std::string& shown,
               const std::function<std::optional<std::string>(const std::string&)>& read) {
  ShowStringField(kit, shown);
  std::string text;
  EditLineField(kit, text, false);
  std::string trimmed = text;
  TrimBlanks(trimmed);
  if (trimmed == shown) return;
  // A reason returned here means that `read` stored nothing, which each callback in these lists
  // keeps to. The old text is shown again before the reason is given.
  if (const std::optional<std::string> why = read(trimmed)) {
    ShowStringField(kit, shown);
    RefuseValue(kit, why->c_str());
  }
}

// What the EditLine shows of value k: its name where the type names one,
// else its number.
std::string TypedForm(const ObjectTables& t, const ObjectRecord& o, int k) {
  // The kinds named here must match those ReadTypedValue reads by name. A kind added only here
  // would put a name in the EditLine that the reader then takes for a bad number.
  switch (SlotOf(t, o.type, k).meaning) {
    case ValueMeaning::kSpell:
    case ValueMeaning::kLiquid:
    case ValueMeaning::kAttack: return ValueText(t, o, k);
    default: return std::to_string(o.values[static_cast<size_t>(k)]);
  }
}

LongList TypeList(const ObjectTables& t, ObjectRecord& o) {
  LongList list;
  list.title = "     Item Type";
  list.count = [&t] { return static_cast<int>(t.types.size()); };
  list.row = [&t](int i) { return std::string(t.types[static_cast<size_t>(i)].name); };
  list.marked = [&t, &o](int i) { return t.types[static_cast<size_t>(i)].type == o.type; };
  // Only the type changes; the four values keep their numbers and are from then on labelled and
  // checked by the new type's slots.
  list.enter = [&t, &o](int i) { o.type = t.types[static_cast<size_t>(i)].type; };
  return list;
}

LongList LockBitsList(int32_t& bits) {
  LongList list;
  list.title = "     Locks";
  list.count = [] { return static_cast<int>(LockBitNames.size()); };
  list.row = [](int i) { return std::string(LockBitNames[static_cast<size_t>(i)]); };
  // The shift binds tighter than the mask, so this tests bit i alone: with bits 5, rows 0 and 2
  // are marked. Enter on row 1 then flips that bit and gives 7.
  list.marked = [&bits](int i) { return (bits >> i & 1) != 0; };
  list.enter = [&bits](int i) { bits ^= 1 << i; };
  return list;
}

LongList ValuesList(ObjectEditorState& st) {
  KitState& kit = st.run.kit;
  ObjectRecord& o = st.object;
  const ObjectEditorWorld& world = st.world;
  const ObjectTables& t = *world.tables;
  LongList list;
  list.title = "     Values";
  list.count = [] { return kObjectValues; };
  list.row = [&t, &o](int k) { return PadRight(SlotLabel(t, o.type, k), kLabelWidth) + ValueText(t, o, k); };
  list.enter = [&kit, &o, &world, &t](int k) {
    // A reference into the record, so the toggle and the lock list below change the object at
    // once, without passing through ReadTypedValue.
    int32_t& v = o.values[static_cast<size_t>(k)];
    switch (SlotOf(t, o.type, k).meaning) {
      case ValueMeaning::kYesNo:
        // Whatever is not zero counts as yes, so a stored 5 turns to 0 first and to 1 on the next
        // Enter.
        v = v != 0 ? 0 : 1;
        break;
      case ValueMeaning::kLockBits:
        RunLongList(kit, LockBitsList(v));
        break;
      default:
        EditTyped(kit, TypedForm(t, o, k), [&](const std::string& text) {
          int32_t typed = 0;
          // The text is read into a local first, and the record's value is written only when no
          // reason came back.
          std::optional<std::string> why = ReadTypedValue(t, o, k, text, typed);
          if (!why) v = typed;
          return why;
        });
    }
    // The TextWindow repeats the values in words, so it is written again after each Enter,
    // whichever case handled it.
    ShowLines(kit, ValueLines(o, world));
  };
  return list;
}

// Weight, cost and rent, and tbaMUD's level and timer.
LongList CostsList(ObjectEditorState& st) {
  KitState& kit = st.run.kit;
  ObjectRecord& o = st.object;
  const ObjectTables& t = *st.world.tables;
  struct Row {
    const char* label;
    // A pointer to member lets one pair of closures serve all rows: the row picks the field, and
    // `o.*field` reaches it in the record.
    int32_t ObjectRecord::*field;
  };
  static constexpr Row kRows[] = {{"Weight", &ObjectRecord::weight},
                                  {"Cost", &ObjectRecord::cost},
                                  {"Rent", &ObjectRecord::rent},
                                  {"Level", &ObjectRecord::level},
                                  {"Timer", &ObjectRecord::timer}};
  // The count cuts the table short, so the two rows that only tbaMUD's layout has must stay last.
  // It is taken once, when the list is built.
  const int rows = o.layout == ObjectLayout::kTba ? 5 : 3;
  LongList list;
  list.title = "     Weight and Cost";
  list.count = [rows] { return rows; };
  list.row = [&o](int i) { return PadRight(kRows[i].label, kLabelWidth) + std::to_string(o.*kRows[i].field); };
  list.enter = [&kit, &o, &t](int i) {
    int32_t& field = o.*kRows[i].field;
    EditTyped(kit, std::to_string(field), [&](const std::string& text) {
      int32_t typed = 0;
      std::optional<std::string> why = ReadTypedNumber(text, typed);
      // Comparing the member pointer tells which check the row needs. Cost and timer have none
      // here and take whatever number ReadTypedNumber accepts.
      if (!why && kRows[i].field == &ObjectRecord::weight) why = WeightRefusal(typed);
      if (!why && kRows[i].field == &ObjectRecord::rent) why = RentRefusal(t, typed);
      if (!why && kRows[i].field == &ObjectRecord::level) why = LevelRefusal(t, typed);
      if (!why) field = typed;
      return why;
    });
  };
  return list;
}

// The form ReadTypedAffect takes apart again: the modifier stands after the last blank and carries
// no plus sign, unlike in the list's rows, where 2 shows as "+2".
std::string AffectText(const ObjectTables& t, const ObjectAffect& a) {
  return ApplyName(t, a.location) + " " + std::to_string(a.modifier);
}

// The affects, then "<New affect>" while the loader takes another. Enter
// types one anew ("HITROLL 2"; emptied, it goes), Del removes it.
LongList AffectsList(ObjectEditorState& st) {
  KitState& kit = st.run.kit;
  ObjectRecord& o = st.object;
  const ObjectTables& t = *st.world.tables;
  // Counted anew at each call, since Enter and Del change the number of affects while the list is
  // open.
  const auto affects = [&o] { return static_cast<int>(o.affects.size()); };
  LongList list;
  list.title = "     Affects";
  list.count = [affects] { return affects() + 1; };
  list.row = [&o, &t, affects](int i) {
    if (i == affects()) return std::string("<New affect>");
    const ObjectAffect& a = o.affects[static_cast<size_t>(i)];
    return PadRight(ApplyName(t, a.location), 14) + Signed(a.modifier);
  };
  list.enter = [&kit, &o, &t, affects](int i) {
    const bool added = i == affects();
    // The row for a new affect is listed even when the record is full, so the limit is tested
    // here, before anything is typed. With a limit of 6 and six affects, row 6 is refused while
    // rows 0 to 5 can still be edited.
    if (added && affects() >= t.maxAffects) {
      const std::string why = "At most " + std::to_string(t.maxAffects) + " affects";
      RefuseValue(kit, why.c_str());
      return;
    }
    EditTyped(kit, added ? "" : AffectText(t, o.affects[static_cast<size_t>(i)]), [&](const std::string& text) {
      if (text.empty()) {
        if (!added) o.affects.erase(o.affects.begin() + i);
        return std::optional<std::string>();
      }
      // Work is done on a copy, so a refused text leaves the stored affect whole; it is put back
      // or appended only once accepted.
      ObjectAffect a = added ? ObjectAffect{} : o.affects[static_cast<size_t>(i)];
      std::optional<std::string> why = ReadTypedAffect(t, text, a);
      if (!why) {
        if (added) o.affects.push_back(a);
        else o.affects[static_cast<size_t>(i)] = a;
      }
      return why;
    });
  };
  list.other = [&o, affects](int i, int key) {
    // The parameter shares its name with the namespace, but before `::` only namespaces and types
    // are looked up, so `key::kDel` still finds the constant. Del on the row for a new affect is
    // not taken, as there is nothing behind it to erase.
    if (key != key::kDel || i >= affects()) return false;
    o.affects.erase(o.affects.begin() + i);
    return true;
  };
  return list;
}

// The "T" lines, then "<New trigger>": each by number and, where the world
// names it, its name. Enter types the number anew (emptied, it goes), Del
// removes it.
LongList TriggersList(ObjectEditorState& st) {
  KitState& kit = st.run.kit;
  ObjectRecord& o = st.object;
  const ObjectEditorWorld& world = st.world;
  const auto triggers = [&o] { return static_cast<int>(o.triggers.size()); };
  LongList list;
  list.title = "     Triggers";
  list.count = [triggers] { return triggers() + 1; };
  list.row = [&o, &world, triggers](int i) {
    if (i == triggers()) return std::string("<New trigger>");
    const int32_t v = o.triggers[static_cast<size_t>(i)].vnum;
    // The name lookup may be unset, and calling an empty std::function throws, so it is tested
    // first; without it the row shows the number alone.
    return PadRight(std::to_string(v), kTriggerWidth) + (world.triggerName ? world.triggerName(v) : "");
  };
  list.enter = [&kit, &o, triggers](int i) {
    const bool added = i == triggers();
    EditTyped(kit, added ? "" : std::to_string(o.triggers[static_cast<size_t>(i)].vnum), [&](const std::string& text) {
      if (text.empty()) {
        if (!added) o.triggers.erase(o.triggers.begin() + i);
        return std::optional<std::string>();
      }
      int32_t v = 0;
      std::optional<std::string> why = ReadTypedNumber(text, v);
      if (!why) {
        // An existing trigger has only its number replaced, so the rest of its entry stays as it
        // was read; a new one starts with 0 there.
        if (added) o.triggers.push_back(ObjectTrigger{v, 0});
        else o.triggers[static_cast<size_t>(i)].vnum = v;
      }
      return why;
    });
  };
  list.other = [&o, triggers](int i, int key) {
    if (key != key::kDel || i >= triggers()) return false;
    o.triggers.erase(o.triggers.begin() + i);
    return true;
  };
  return list;
}

// The extras emptied in the editor go; those the record had empty, and the
// others, keep their places.
void DropEmptiedExtras(std::vector<ExtraDesc>& extras, const std::vector<bool>& hadKeywords) {
  std::vector<ExtraDesc> kept;
  for (size_t i = 0; i < extras.size(); ++i) {
    const bool was = i < hadKeywords.size();
    // Extras are matched by position with the notes taken before editing. With notes {true, false}
    // and three extras now all without keywords, the first goes because it was emptied, the second
    // stays because it came that way, and the third goes because it was added and never filled.
    if (extras[i].keywords.empty() && (!was || hadKeywords[i])) continue;
    kept.push_back(std::move(extras[i]));
  }
  // The kept extras were moved out of the old vector, which holds only moved-from leftovers by
  // now, so it has to be replaced as a whole.
  extras = std::move(kept);
}

}  // namespace

std::string ObjectHeaderLine(const ObjectRecord& o, const ObjectTables& t, int32_t offset) {
  return "  Object: " + PadLeft(std::to_string(o.vnum), 5) + "  " + PadRight(ItemTypeName(t, o.type), 13) +
         " Offset: " + PadLeft(std::to_string(offset), 5);
}

std::vector<FlagEntry> ObjectFlagEntries(const std::vector<const char*>& names, ObjectLayout layout) {
  if (names.empty()) {
    // The label counts from one and the index from zero: "Word 1" is word 0, and the loop below
    // goes on with "Word 2" for index 1.
    std::vector<FlagEntry> entries = {{"Word 1", 0, -1}};
    if (layout == ObjectLayout::kTba)
      for (int k = 1; k < kFlagWords; ++k) entries.push_back({"Word " + std::to_string(k + 1), k, -1});
    return entries;
  }
  return FlagEntriesOf(names, layout == ObjectLayout::kTba ? kFlagWords : 1);
}

// On refusal `value` is not touched, so a caller's default survives a bad text.
std::optional<std::string> ReadTypedNumber(const std::string& text, int32_t& value) {
  const std::optional<int32_t> n = ParseNumber32(text);
  if (!n) return std::string(kNotANumber);
  value = *n;
  return std::nullopt;
}

std::optional<std::string> ReadTypedValue(const ObjectTables& t, const ObjectRecord& o, int k,
                                          const std::string& text, int32_t& value) {
  std::optional<int32_t> n;
  switch (SlotOf(t, o.type, k).meaning) {
    case ValueMeaning::kSpell:
      n = SpellNumberOrName(t, text);
      if (!n) return std::string("No such spell");
      break;
    case ValueMeaning::kLiquid:
      n = NumberOrName(text, t.liquids);
      if (!n) return std::string("No such liquid");
      break;
    case ValueMeaning::kAttack:
      n = NumberOrName(text, t.attacks);
      if (!n) return std::string("No such attack");
      break;
    default:
      n = ParseNumber32(text);
      if (!n) return std::string(kNotANumber);
  }
  // Numbers and names meet here, so a spell typed by name passes the same check for its slot as
  // one typed by number. `value` is written only after it.
  if (std::optional<std::string> why = ValueRefusal(t, o.type, k, *n)) return why;
  value = *n;
  return std::nullopt;
}

std::optional<std::string> ReadTypedAffect(const ObjectTables& t, const std::string& text, ObjectAffect& affect) {
  // Splitting at the last blank lets a location's name hold blanks itself. "HITROLL 2" gives the
  // location "HITROLL" and the modifier 2; a text without a blank leaves both unset and is
  // answered with the pattern to type.
  const size_t blank = text.find_last_of(' ');
  const std::optional<int32_t> modifier =
      blank == std::string::npos ? std::nullopt : ParseNumber32(text.substr(blank + 1));
  const std::optional<int32_t> location =
      blank == std::string::npos ? std::nullopt : NumberOrName(text.substr(0, blank), t.applies);
  if (!modifier || !location) return std::string("As: HITROLL 2");
  if (std::optional<std::string> why = AffectRefusal(t, *location, *modifier)) return why;
  // Both parts are stored together after the check, so a refusal never leaves a new location with
  // an old modifier.
  affect.location = *location;
  affect.modifier = *modifier;
  return std::nullopt;
}

std::vector<std::string> ValueLines(const ObjectRecord& o, const ObjectEditorWorld& world) {
  const ObjectTables& t = *world.tables;
  std::vector<std::string> lines;
  for (int k = 0; k < kObjectValues; ++k) {
    const ValueSlot slot = SlotOf(t, o.type, k);
    const int32_t v = o.values[static_cast<size_t>(k)];
    std::string line = PadRight(SlotLabel(t, o.type, k) + ":", 14) + ValueText(t, o, k);
    // The number is added only where the text differs from it, so a plain 5 is not shown as "5
    // (5)".
    if (ValueText(t, o, k) != std::to_string(v)) line += " (" + std::to_string(v) + ")";
    // Zero and negative numbers are not looked up, and neither is any key when the world gives no
    // lookup for objects.
    if (slot.meaning == ValueMeaning::kKeyObject && v > 0 && world.objectName) {
      const std::string name = world.objectName(v);
      line += name.empty() ? "  (no such object)" : "  " + name;
    }
    lines.push_back(line);
  }
  return lines;
}

Menu ObjectMenu(ObjectEditorState& st) {
  EditorRun& run = st.run;
  KitState& kit = run.kit;
  ObjectRecord& o = st.object;
  const ObjectTables& t = *st.world.tables;
  const auto header = [&run, &o, &t] { return ObjectHeaderLine(o, t, run.offset); };
  const auto flags = [&kit](const char* title, const std::vector<FlagEntry>& entries,
                           std::array<int32_t, kFlagWords>& words) {
    // The accessor returns a reference to the record's own word, so the list changes the flags in
    // place; it must not be used after the record is gone.
    return FlagWordsList(kit, title, entries, [&words](int k) -> int32_t& { return words[static_cast<size_t>(k)]; });
  };
  // The lists are locals, so the menu's closures below capture them by value; what the lists refer
  // to lives in the state and the record.
  const LongList types = TypeList(t, o);
  const LongList extra = flags("     Extra Flags", st.extraEntries, o.extraFlags);
  const LongList wear = flags("     Wear Flags", st.wearEntries, o.wearFlags);
  const LongList values = ValuesList(st);
  const LongList costs = CostsList(st);
  const LongList affects = AffectsList(st);
  const auto showValues = [&kit, &st, values] {
    ShowLongList(kit, values);
    ShowLines(kit, ValueLines(st.object, st.world));
  };
  // The first entry is a blank placeholder, so the items are numbered from 1 and "Object Number"
  // is item 1.
  Menu menu = {
      {},
      {5, 3, "Object Number", [&kit, &o] { ShowNumberField(kit, o.vnum); },
       [&run, &o, header] { EditRecordNumber(run, NumberField::ObjectNumber, o.vnum, "object", header); }, {}},
      {28, 3, "Type", [&kit, types] { ShowLongList(kit, types); },
       [&kit, types, header] {
         RunLongList(kit, types);
         // The header line carries the type's name, so it is written again once the type list
         // closes.
         WriteHeader(header);
       },
       {}},
      {5, 4, "Extra Flags", [&kit, extra] { ShowLongList(kit, extra); }, [&kit, extra] { RunLongList(kit, extra); },
       {}},
      {28, 4, "Wear Flags", [&kit, wear] { ShowLongList(kit, wear); }, [&kit, wear] { RunLongList(kit, wear); }, {}},
      {5, 5, "Values", showValues, [&kit, values] { RunLongList(kit, values); }, {}},
      {28, 5, "Weight/Cost", [&kit, costs] { ShowLongList(kit, costs); }, [&kit, costs] { RunLongList(kit, costs); },
       {}},
      {5, 6, "Affects", [&kit, affects] { ShowLongList(kit, affects); },
       [&kit, affects] { RunLongList(kit, affects); }, {}},
      {28, 6, "Extras", [&run, &o] { ShowExtraList(run, o.extras); }, [&run, &o] { ExtraEditor(run, o.extras); }, {}},
      {5, 7, "Long Desc", [&kit, &o] { ShowBlockField(kit, o.longDesc); },
       [&kit, &o] { EditBlockField(kit, o.longDesc, TextKind::Text); }, {}},
      {28, 7, "Short Desc", [&kit, &o] { ShowStringField(kit, o.shortDesc); },
       [&kit, &o] { EditLineField(kit, o.shortDesc, false, TextKind::Name); }, {}},
      {5, 8, "Action Desc", [&kit, &o] { ShowBlockField(kit, o.actionDesc); },
       [&kit, &o] {
         EditBlockField(kit, o.actionDesc, TextKind::Text);
         ShowBlockField(kit, o.actionDesc);
       },
       {}},
      {28, 8, "Keywords", [&kit, &o] { ShowStringField(kit, o.keywords); },
       [&kit, &o] { EditLineField(kit, o.keywords, true, TextKind::Keywords); }, {}},
      {20, 10, "QUIT", {}, {}, {}},
  };
  // Permanent affects and triggers belong to tbaMUD's layout; a classic
  // record that has them shows them too.
  const bool tba = o.layout == ObjectLayout::kTba;
  // Decided once, when the menu is built: clearing the last such flag during the run does not take
  // the item away.
  const bool perm = tba || std::any_of(o.permFlags.begin(), o.permFlags.end(), [](int32_t w) { return w != 0; });
  if (perm) {
    const LongList list = flags("     Perm Affects", st.permEntries, o.permFlags);
    // Inserting before the last entry keeps QUIT at the end, where ObjectEditor expects it when it
    // places the bar.
    menu.insert(menu.end() - 1, MenuEntry{5, 9, "Perm Affects", [&kit, list] { ShowLongList(kit, list); },
                                          [&kit, list] { RunLongList(kit, list); }, {}});
  }
  if (tba || !o.triggers.empty()) {
    const LongList list = TriggersList(st);
    menu.insert(menu.end() - 1, MenuEntry{28, 9, "Triggers", [&kit, list] { ShowLongList(kit, list); },
                                          [&kit, list] { RunLongList(kit, list); }, {}});
  }
  return menu;
}

void ObjectEditor(EditorRun& run, ObjectRecord& o, const ObjectEditorWorld& world) {
  const ObjectTables& t = *world.tables;
  // The braces fill the members in the order they are declared, so the three flag lists must stay
  // in the order extra, wear, permanent.
  ObjectEditorState st{run,
                       o,
                       world,
                       ObjectFlagEntries(t.extraFlags, o.layout),
                       ObjectFlagEntries(t.wearFlags, o.layout),
                       ObjectFlagEntries(o.layout == ObjectLayout::kTba ? t.permFlags : std::vector<const char*>{},
                                         o.layout)};
  // Noted before the menu runs, since afterwards an extra emptied by the builder could not be told
  // from one that was read without keywords.
  std::vector<bool> hadKeywords;
  for (const ExtraDesc& x : o.extras) hadKeywords.push_back(!x.keywords.empty());
  HideCursor();
  SelectWindow(run.kit, MenuWindow);
  const Menu menu = ObjectMenu(st);
  // The placeholder at index 0 is not counted. The 13 fixed items make 14 entries and a count of
  // 13, or 15 with both optional items, and that count is also QUIT's index.
  run.kit.menuCount = static_cast<int>(menu.size()) - 1;
  int item = run.kit.menuCount;  // the bar starts on QUIT
  DrawMenu(run.kit, menu, ObjectHeaderLine(o, t, run.offset), item);
  RunMainMenu(run.kit, menu, item);
  DropEmptiedExtras(o.extras, hadKeywords);
}

}  // namespace rk
