// The index scanner: the records of a data file found from its bytes, as
// start-up indexes a file, and the split of a record's bytes into lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/record_words.h"
#include "formats/records.h"

namespace rk {

// One record of an index: its number and where its "#" line starts.
// A file offset kept in two 32-bit halves, so that an index entry takes 12
// bytes rather than 16 (a large world holds hundreds of thousands); it
// reads and is set as an int64_t.
struct FilePos {
  uint32_t low = 0;
  uint32_t high = 0;
  FilePos() = default;
  FilePos(int64_t pos)  // NOLINT: implicit, as the offset it stands for
      : low(static_cast<uint32_t>(static_cast<uint64_t>(pos))),
        high(static_cast<uint32_t>(static_cast<uint64_t>(pos) >> 32)) {}
  operator int64_t() const { return static_cast<int64_t>(uint64_t{high} << 32 | low); }
  int64_t Get() const { return *this; }
  FilePos& operator+=(int64_t d) { return *this = Get() + d; }
  FilePos& operator-=(int64_t d) { return *this = Get() - d; }
};

struct IndexEntry {
  Vnum vnum = -1;    // -1 in the end entry
  FilePos filePos;   // offset of the record's "#" line
};

// Names kept one after another in one string, so that a world of tens of
// thousands of mobiles keeps no string a name: name i runs from ends[i - 1]
// (0 for the first) up to ends[i].
struct NamePool {
  std::string bytes;
  std::vector<uint32_t> ends;
  bool operator==(const NamePool&) const = default;
};
inline size_t NameCount(const NamePool& p) { return p.ends.size(); }
std::string_view NameAt(const NamePool& p, size_t i);
void AddName(NamePool& p, std::string_view name);
void InsertName(NamePool& p, size_t at, std::string_view name);
void EraseName(NamePool& p, size_t at);
void SetName(NamePool& p, size_t at, std::string_view name);
// Empty names added up to n, or the names from n on dropped.
void ResizeNames(NamePool& p, size_t n);
// Gives back what the pool's growth left unused.
void ShrinkNames(NamePool& p);

// The index of a data file built from its bytes, fed in pieces of any size
// (no I/O). A record starts at a head: a line that holds "#" and a number
// and nothing else but blanks (HeadShape); the file's last line never does.
// Other lines that begin with "#" belong to the record in front of them. A
// "#-1" head, or a head whose next line is an end marker ("$" or "$~"),
// ends the table there. A mobile's keyword line (and a location's name line
// that starts with "$") is never a head; keywords without their "~" go on
// on the next line. An end marker without its head that only blank lines
// follow, at the file's end, stays as the tail (the game stops there, and
// what the builder adds goes in front of it). A UTF-8 byte-order mark at
// the file's start is skipped: the first record starts behind it. Only the
// heads, the lines right after them and the file's last bytes are looked
// at: the bytes between are passed over with one search for "#".
struct IndexScanner {
  explicit IndexScanner(bool withNames);
  void Feed(std::string_view bytes);
  void Finish();  // the end of the file
  bool Ended() const { return state_ == State::kDone; }  // the table ended (or Finish came)
  // Where the "#" line of the record being taken starts, while its entry is
  // not yet made; -1 when there is none.
  int64_t PendingHead() const {
    return state_ == State::kHead || state_ == State::kHeadEnded || state_ == State::kName ||
                   state_ == State::kNameNext
               ? head_.filePos.Get()
               : -1;
  }
  // After Finish: entries 0 (unused), the records and the end entry; with
  // names, the name of each entry beside it. While feeding: the records
  // taken so far.
  std::vector<IndexEntry> entries;
  NamePool names;

 private:
  enum class State {
    kSeek,       // between records: looking for a "#" at a line start
    kHead,       // inside a "#" line
    kHeadEnded,  // the "#" line ended; whether anything follows is open
    kName,       // inside the line behind a head (a mobile's keywords, or a "$" line)
    kNameNext,   // keywords without their "~" ended; the next line may go on with them
    kDone,       // the table has ended
  };
  void Scan(const char* p, size_t n);
  void NoteLastLine(const char* p, size_t n);
  void KeepTail(std::string_view bytes);
  int64_t MarkerBehindBlanks() const;
  void StartHead(int64_t filePos);
  void TakeNameLine(std::string_view text);
  void AddNamed(bool tilde);
  void End(int64_t filePos);
  void Add(const IndexEntry& e, std::string_view name = {});
  bool withNames_;
  State state_ = State::kSeek;
  IndexEntry head_;
  std::string line_;            // the head or name line so far (first 256 bytes)
  std::string name_;            // a mobile's keyword lines so far, separated by LF (first bytes)
  bool nameGoesOn_ = false;     // the keywords so far have no "~"
  int64_t nameLineStart_ = -1;  // where the last line that went on with them starts
  int64_t offset_ = 0;          // bytes fed so far
  char prevByte_ = '\n';        // the byte in front of the current piece
  int64_t lastLineStart_ = 0;   // where the line holding the last byte fed starts
  EndMarkerShape lastLine_;     // and whether it is an end marker so far
  std::string tail_;            // the last bytes fed (kTailBytes, up to twice as many)
  int64_t tailStart_ = 0;       // where they start
  std::string start_;           // the file's first three bytes, as they come
  int64_t bomEnd_ = 0;          // 3 behind a byte-order mark, else 0
};

// The split of a record's bytes into lines, each as the data files are read:
// up to LF, a CR right before the LF dropped, the first 255 characters kept.
std::vector<std::string> SplitLines(std::string_view bytes);
// The same into `lines`, reusing the strings it holds: for callers that
// split one record after another.
void SplitLinesInto(std::string_view bytes, std::vector<std::string>& lines);

}  // namespace rk
