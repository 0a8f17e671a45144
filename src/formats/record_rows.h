// A kind of record as rows: what one reader (record_reader) and one writer
// (record_writer) walk for every kind whose layout shares the shape of the
// family's records: a head, "~" fields and texts, lines of numbers whose
// words map to fields, tagged blocks in any order (each with rows of its
// own), an end line, named values, trigger lines. A kind is its rows and
// the access to the fields of its record in memory; its reader and writer
// are the engine's, given both.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_block.h"
#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {

// How a word of a numbers line is read and written.
enum class WordKind : uint8_t {
  kNumber16,  // a number within 16 bits (0 when it does not read)
  kNumber32,  // a number within 32 bits
  kFlags,     // a number, or letters (a = bit 0 ...), written back as read
  kDice,      // one word, NdS+B, kept as written (at most kDiceCap characters)
  kLetter,    // a type letter: the source keeps it, the record whether it is "E"
};

// One word: the field it is (the kind's number of it, also its place in
// the source's words) and how it reads. An optional word (an object's
// permanent affects, level, timer) may be missing without the line falling
// short; it is written anew in tbaMUD's layout, or when it is not 0.
struct WordField {
  int field;
  WordKind kind;
  bool optional = false;
};

struct WordsLayout {
  RecordLayout layout;
  std::span<const WordField> words;
};

// A group of numbers: the words of one numbers line (or of several, where
// the group runs on), in each layout. `layoutOf` tells, from the count of
// words of the group's first line, the words the line lacks and, for the
// group that tells the record's layout, that layout (LineLayout); the
// other groups take the record's layout, or their only one. A typed group
// is read only while the record's type letter is none or one the kind
// knows (RecordRows::types).
struct Group {
  std::span<const WordsLayout> layouts;
  LineLayout (*layoutOf)(int words) = nullptr;
  bool tellsLayout = false;
  bool typed = false;
};

enum class RowKind : uint8_t {
  kHead,       // the "#<number>" line
  kTilde,      // a "~" field read as one line (a name, keywords, a short description)
  kText,       // a text up to the line that holds its "~"
  kTextWords,  // a text kept as the words of its lines, joined by blanks (an object's keywords)
  kTextLine,   // a text kept as its lines joined by blanks (an object's short description)
  kNumbers,    // one line of numbers: its group
  kGroups,     // groups of numbers that run on across lines, as the game reads numbers
  kBlocks,     // tagged blocks in any order, up to the end line
  kValues,     // an E-type mobile's named values, up to its line "E"
  kTriggers,   // the trigger lines ("T <number>") behind the record's end
  kRest,       // the lines up to the record's end, kept as they stand
};

enum RowOption : uint8_t {
  kKeywords = 1,     // upper case in memory, lower case when written anew
  kNumberFirst = 2,  // a numbers line must begin with a number, else the record lacks it
  kBehindTag = 4,    // the numbers stand behind a block's tag on its line
  kOrNextLine = 8,   // or, where they are fewer than the group takes, on the next numbers line
  kTildeBehind = 16, // a text written anew ends with "~" behind its last line, unless
                     // the text read had it on a line of its own
  kAddedAtEnd = 32,  // triggers added to a record cut short go at its end
};

struct Row {
  RowKind kind;
  int field = 0;  // a text row's field; a numbers row's first group
  uint8_t options = 0;
  std::span<const Group> groups = {};  // kNumbers: one; kGroups: the run
};

// A tagged block: the first letter of its line's first word, and the rows
// of what follows it. An end row is the record's end line ("S"); an end of
// table row stops the record there (an end marker inside an object's bytes).
enum class BlockKind : uint8_t { kBlock, kEnd, kEndOfTable };
// Where a block added to a record is written: behind the last of its row
// in the run of blocks that follows the numbers (or behind the numbers);
// in front of the end line (or at the record's end); behind the last of
// its row, else of a row before it in the table, else the numbers.
enum class Added : uint8_t { kBehindRun, kBeforeEnd, kBehindLast };

struct BlockRow {
  char tag;
  BlockKind kind = BlockKind::kBlock;
  std::span<const Row> rows = {};
  Added added = Added::kBehindLast;
  // Slots told by the tag (D0 ... D5): written anew as the tag and the
  // slot, and a second block for a slot reads over the first.
  bool bySlot = false;
  // A block whose numbers do not read is no block: its line is stepped over.
  bool needsNumbers = false;
  // A block whose key word is at or below `unusedAt` holds nothing else
  // (an exit without a target): two such compare by that word alone.
  int keyWord = -1;
  int32_t unusedAt = 0;
};

// A kind: its rows, in the order of the record, and its block rows.
// `strict`: every field and number must read for the record to be whole,
// a text without its "~" and a number that does not read among them, and
// the blank lines passed over are listed (objects). `types`: the type
// letters whose layouts the kind knows (a mobile's "S" and "E"), for typed
// groups and rows; empty for a kind without.
struct RecordRows {
  std::span<const Row> rows;
  std::span<const BlockRow> blocks = {};
  bool strict = false;
  std::string_view types = {};
  // A record read without its numbers is written anew whole when changed
  // (its texts hold all its lines).
  bool freshWithoutNumbers = false;
};

// A field of a record in memory, as the access of its kind gives it: one
// of these is set (none: a field the record does not keep).
struct FieldRef {
  TextBlock* text = nullptr;     // a text
  std::string* line = nullptr;   // a "~" field of one line, a text kept as one line, dice
  int16_t* n16 = nullptr;
  int32_t* n32 = nullptr;
  bool* flag = nullptr;          // a type letter: whether it is "E"
  bool* blank = nullptr;         // a text kept as whether it holds nothing but blanks
};

// What the reader found so far, for the access's Finish.
struct ReadState {
  std::string type;  // the type letter read
  bool ended = false;
};

// Slots that Open may give instead of one of the record's: the block is
// read to stay in step and stepped over (a direction that names no exit),
// or kept as lines (more extras than the record can count).
constexpr int kSlotStepped = -1;
constexpr int kSlotKept = -2;

// A kind's access to one type of record in memory: a struct of static
// functions that reach its fields by the numbers the rows give them
// (block -1: the record's own; else a block row and slot):
//
//   using Record = ...;
//   static constexpr bool kSource;  // whether its records keep a source
//   static FieldRef Text(Record&, int block, int slot, int field);
//   static FieldRef Word(Record&, int block, int slot, int field);
//   static int32_t* VnumOf(Record&);
//   static RecordLayout* Layout(Record&);            // null: keeps none
//   static std::vector<Vnum>* Triggers(Record&);     // null: keeps none
//   static std::vector<NamedValue>* Values(Record&); // null: keeps none
//   // Reading: the fields made ready before the rows are read (what the
//   // rows do not read anew), the slot of a block about to be read (from
//   // its tag's first word, its file line and the blocks of its row read so
//   // far), a block read, and what the record takes from the whole.
//   static void Begin(Record&);
//   static int Open(Record&, int block, std::string_view tag, int line, int count);
//   static void Close(Record&, int block, int slot);
//   static void Finish(Record&, const ReadState&);
//   // Writing: the slots of a block row the record has, whether one holds
//   // a block, and whether a block read is gone from the record now.
//   static int Slots(const Record&, int block);
//   static bool Used(const Record&, int block, int slot);
//   static bool Gone(const Record& now, const Record& read, int block, int slot);
//
// A slot the record does not have yet is made by Text and Word (so that a
// copy of a record can be filled slot by slot). The reader takes the
// access as a template argument; the writer, which runs once a save, the
// same functions through RecordAccess.
struct RecordAccess {
  FieldRef (*text)(void* record, int block, int slot, int field);
  FieldRef (*word)(void* record, int block, int slot, int field);
  int32_t* (*vnum)(void* record);
  RecordLayout* (*layout)(void* record);
  std::vector<Vnum>* (*triggers)(void* record);
  std::vector<NamedValue>* (*values)(void* record);
  int (*slots)(const void* record, int block);
  bool (*used)(const void* record, int block, int slot);
  bool (*gone)(const void* now, const void* read, int block, int slot);
};

template <typename A>
constexpr RecordAccess MakeAccess() {
  using R = typename A::Record;
  return {
      [](void* r, int b, int s, int f) { return A::Text(*static_cast<R*>(r), b, s, f); },
      [](void* r, int b, int s, int f) { return A::Word(*static_cast<R*>(r), b, s, f); },
      [](void* r) { return A::VnumOf(*static_cast<R*>(r)); },
      [](void* r) { return A::Layout(*static_cast<R*>(r)); },
      [](void* r) { return A::Triggers(*static_cast<R*>(r)); },
      [](void* r) { return A::Values(*static_cast<R*>(r)); },
      [](const void* r, int b) { return A::Slots(*static_cast<const R*>(r), b); },
      [](const void* r, int b, int s) { return A::Used(*static_cast<const R*>(r), b, s); },
      [](const void* n, const void* w, int b, int s) {
        return A::Gone(*static_cast<const R*>(n), *static_cast<const R*>(w), b, s);
      },
  };
}

}  // namespace rk
