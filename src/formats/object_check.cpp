/*
 * Checks objects for values outside their tables or at odds with one another, and adds what it
 * finds to the report. Objects are handled as bare numbers, read straight from record bytes by
 * ReadObjectNumbers or taken from full records by NumbersOf. CheckObjectRecords first indexes them
 * by number, because containers and doors name their keys that way, then goes through the objects
 * and last the rooms. The index points into the list of numbers, so that list must not change
 * until the check ends.
 */
#include "formats/object_check.h"

#include <unordered_map>

#include "formats/record_reader.h"

namespace rk {

namespace {

// The object's rows read into its numbers alone: the texts, the other flag
// words and the blocks are passed over, and nothing keeps a source.
struct NumbersAccess {
  using Record = ObjectNumbers;
  static constexpr bool kSource = false;

  static FieldRef Text(ObjectNumbers&, int, int, int) { return {}; }
  static FieldRef Word(ObjectNumbers& o, int block, int, int field) {
    // Words inside a block get no target, so they cannot overwrite the object's own numbers.
    if (block >= 0) return {};
    if (field == kObjectTypeWord) return {.n32 = &o.type};
    if (field == kObjectWearWord) return {.n32 = &o.wear};
    // The value words lie next to one another just before the weight word, so the distance from
    // the first is the index.
    if (field >= kObjectValueWord && field < kObjectWeightWord)
      return {.n32 = &o.values[static_cast<size_t>(field - kObjectValueWord)]};
    if (field == kObjectWeightWord) return {.n32 = &o.weight};
    if (field == kObjectRentWord) return {.n32 = &o.rent};
    return {};
  }
  static int32_t* VnumOf(ObjectNumbers& o) { return &o.vnum; }
  static RecordLayout* Layout(ObjectNumbers& o) { return &o.layout; }
  static std::vector<Vnum>* Triggers(ObjectNumbers&) { return nullptr; }
  static std::vector<NamedValue>* Values(ObjectNumbers&) { return nullptr; }
  // Unlike a mobile, the object starts from its defaults, so a short record shows nothing of the
  // one read before into the same place.
  static void Begin(ObjectNumbers& o) { o = ObjectNumbers{}; }
  static int Open(ObjectNumbers&, int, std::string_view, int, int count) { return count; }
  static void Close(ObjectNumbers&, int, int) {}
  static void Finish(ObjectNumbers&, const ReadState&) {}
};

std::string Num(long v) { return std::to_string(v); }

// Where a finding stands: the file, line and record it is told at
// ("object 7", "location 3001"), and the type whose name opens its text,
// if any. Its words are made only for a finding.
struct At {
  const std::string* file = nullptr;
  int line = 0;
  const char* kind = "";
  int32_t vnum = 0;
  const ObjectTables* types = nullptr;
  int32_t type = 0;
};

// With types set, the text opens with the type's name and a colon; without, it stands alone. A
// null file gives an empty file name.
void Add(ZoneCheckReport& r, ZoneCheckKind kind, const At& at, std::string text) {
  std::string lead = at.types ? ItemTypeName(*at.types, at.type) + ": " : std::string();
  r.findings.push_back({kind, at.file ? *at.file : std::string(), at.line, at.kind + Num(at.vnum), lead + text});
}

// The sign is tested before the cast, since -1 as a size_t would be a huge index. A number outside
// the list gives null.
const std::string* FileName(std::span<const std::string> files, int32_t file) {
  return file >= 0 && static_cast<size_t>(file) < files.size() ? &files[static_cast<size_t>(file)] : nullptr;
}

// The first record of each number: what a key names.
using Firsts = std::unordered_map<int32_t, const ObjectNumbers*>;

// A container's key: 0 and below are no key (the stock worlds write both).
bool NoKey(int32_t key) { return key <= 0; }

// Works in two passes: the loop holds single values against the family's tables, and the switch
// then compares values of one object with each other or with the object they name.
void CheckValues(WorldFamily family, const ObjectNumbers& o, const Firsts& firsts, const At& at,
                 ZoneCheckReport& r) {
  const ObjectTables& t = ObjectTablesOf(family);
  const auto& v = o.values;
  auto bad = [&](const std::string& what) { Add(r, ZoneCheckKind::ObjectValues, at, what + "."); };
  for (int k = 0; k < kObjectValues; ++k) {
    // The same value means different things by item type, so the slot is looked up anew for the
    // object's type. Meanings other than spell, liquid and level are passed over here.
    const ValueSlot slot = SlotOf(t, o.type, k);
    if (slot.meaning != ValueMeaning::kSpell && slot.meaning != ValueMeaning::kLiquid &&
        slot.meaning != ValueMeaning::kLevel)
      continue;
    const int32_t value = v[static_cast<size_t>(k)];
    if (!ValueRefusal(t, o.type, k, value)) continue;
    const std::string what = SlotLabel(t, o.type, k) + " " + Num(value);
    if (slot.meaning == ValueMeaning::kLevel)
      bad(what + " lies outside 0 to " + Num(t.topLevel));
    else
      bad(what + " is no " + (slot.meaning == ValueMeaning::kSpell ? "spell" : "liquid") + " of " + t.family +
          "'s table");
  }
  switch (o.type) {
    case 5:  // weapon
      // Either number at 0 or below is enough: 0 and 6 are told as "0d6".
      if (v[1] <= 0 || v[2] <= 0) bad("a weapon of " + Num(v[1]) + "d" + Num(v[2]) + " does no damage");
      break;
    case 3:  // wand
    case 4:  // staff
      // Charges equal to the maximum pass: 3 of 3 is fine, 5 of 3 is told.
      if (v[2] > v[1]) bad("it has " + Num(v[2]) + " charges, more than its maximum of " + Num(v[1]));
      break;
    case kItemContainer:
      if (NoKey(v[2])) {
        // Bit 8 of the second value is the lock, so 13 (8 + 4 + 1) counts as locked and 5 does
        // not. A container without a key is told only when it is locked.
        if ((v[1] & 8) != 0) bad("it is locked and has no key");
      } else if (!firsts.count(v[2])) {
        bad("its key " + Num(v[2]) + " names no object");
      } else if (const ObjectNumbers* key = firsts.at(v[2]); key->type != kItemKey) {
        // Added directly, because the helper above files its findings as ObjectValues and this one
        // is of the kind KeyNotKey.
        Add(r, ZoneCheckKind::KeyNotKey, at, "its key " + Num(v[2]) + " is " + ItemTypeName(t, key->type) + ", not KEY.");
      }
      break;
    case 17:  // drink container
    case 23:  // fountain
      // A capacity of 0 or below is not compared. With 10 and 12 the drink is told as holding more
      // than it takes.
      if (v[0] > 0 && v[1] > v[0]) bad("it holds " + Num(v[1]) + ", more than the " + Num(v[0]) + " it takes");
      break;
    case 6:  // tbaMUD's furniture
      // The number 6 is read as furniture in the tbaMUD family alone; other families skip the
      // test.
      if (family == WorldFamily::kTba && v[1] > v[0])
        bad("it seats " + Num(v[1]) + ", more than its " + Num(v[0]));
      break;
  }
}

}  // namespace

// The values are given in the order of the members of ObjectNumbers, and only the first word of
// the wear flags is taken, the one that holds TAKE.
ObjectNumbers NumbersOf(const ObjectRecord& o) {
  return {o.vnum, o.line, o.layout, o.type, o.wearFlags[0], o.values, o.weight, o.rent};
}

RecordReading ReadObjectNumbers(std::string_view record, ObjectNumbers& o, int firstLine) {
  RecordReading read = ReadByRows<NumbersAccess>(kObjectRecordRows, record, o, nullptr, firstLine);
  // Set after the read, because Begin replaces the whole object and would wipe a line set earlier.
  o.line = firstLine;
  return read;
}

void CheckObjectRecords(const ObjectCheckInput& in, ZoneCheckReport& r) {
  r.objectRecordsChecked = true;
  std::vector<ObjectNumbers> parsed;
  // Numbers already read take precedence; the full records are converted only when there are none.
  if (in.numbers.empty())
    for (const ObjectRecord& o : in.objects) parsed.push_back(NumbersOf(o));
  const std::vector<ObjectNumbers>& objects = in.numbers.empty() ? parsed : in.numbers;
  Firsts firsts;
  firsts.reserve(objects.size());
  // emplace leaves an existing entry alone, so the first of two objects with the same number
  // stays. The loop below tells the two apart by address.
  for (const ObjectNumbers& o : objects) firsts.emplace(o.vnum, &o);
  for (size_t i = 0; i < objects.size(); ++i) {
    const ObjectNumbers& o = objects[i];
    // A repeated number is the first record's: the game and the lookups
    // never reach the others.
    if (firsts.at(o.vnum) != &o) continue;
    // The record's own layout has a say in the family, so the tables are chosen for each object
    // and not once for the world.
    const WorldFamily family = ObjectNamesFamily(in.family, o.layout);
    const ObjectTables& t = ObjectTablesOf(family);
    // The file numbers run beside the objects by index; an object past their end gets -1 and so no
    // file name.
    const At at{FileName(in.files, i < in.objectFiles.size() ? in.objectFiles[i] : -1), o.line, "object ", o.vnum,
                &t, o.type};
    CheckValues(family, o, firsts, at, r);
    if (WeightRefusal(o.weight))
      Add(r, ZoneCheckKind::ObjectWeight, at, "weight " + Num(o.weight) + ".");
    if (RentRefusal(t, o.rent)) Add(r, ZoneCheckKind::ObjectWeight, at, "rent " + Num(o.rent) + ".");
    const ItemType* type = FindItemType(t, o.type);
    // FindItemType gives null for a type it does not know, and such an object is not judged. Bit 1
    // of the wear word is TAKE.
    if (type && type->carried && (o.wear & 1) == 0)
      Add(r, ZoneCheckKind::NotTakeable, at, "its wear flags lack TAKE.");
  }
  // A door's key that is an object of another type than KEY.
  for (const RoomLinks& links : in.rooms) {
    for (int d = 0; d < kExitSlots; ++d) {
      // 0 and -1 (and tbaMUD's 65535) are no key: nothing to tell.
      const int32_t k = links.key[d];
      // Slots without an exit or without a door are skipped as well, whatever key they hold.
      if (links.to[d] == kNoExit || links.doorType[d] <= 0 || k <= 0 || (in.family == WorldFamily::kTba && k == 65535))
        continue;
      const auto key = firsts.find(links.key[d]);
      // A key that names no object is passed over here, while a container's is told.
      if (key == firsts.end() || key->second->type == kItemKey) continue;
      const At at{FileName(in.roomFiles, links.file), links.line, "location ", links.vnum};
      // The type's name comes from the tables of the key's own layout, as the same number can name
      // another type in another family.
      Add(r, ZoneCheckKind::KeyNotKey, at,
          std::string(DirectionNames[static_cast<size_t>(d)]) + ": key " + Num(links.key[d]) + " is " +
              ItemTypeName(ObjectTablesOf(ObjectNamesFamily(in.family, key->second->layout)), key->second->type) +
              ", not KEY.");
    }
  }
}

}  // namespace rk
