// Reading the data files for the world checks: every record of an index,
// read from its data file in file order, parsed, run through the loaders of
// the families asked for (formats/boot_rules), and handed to the checker
// with what the parser and the loaders found. Each file is read once; a
// loader that reads on past a record's end (a text without its "~") reads
// the bytes behind it again, up to where its reading ends.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <string_view>
#include <vector>

#include "files/record_file.h"
#include "formats/object_check.h"
#include "formats/object_reader.h"
#include "formats/world_check.h"
#include "platform/files.h"
#include "platform/status.h"

namespace rk {

// A file is cut into ranges of whole records, which a few threads read and
// parse on their own (a small file takes the calling thread alone); the
// checker still gets the records one by one, in file order, one thread at
// a time. Memory: a window per thread and what the records give, whatever
// the size of the file. Each returns errno's Status when the file cannot be
// read.

// With the index in memory: entries 1..total are the records, each running
// up to the offset of the entry after it (entry total + 1 ends the last).
Status CheckLocations(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                      WorldChecker& checker);
Status CheckMobiles(DataFile& f, const std::vector<IndexEntry>& index, int total, const FamilySet& families,
                    WorldChecker& checker);

// Without one: each range is indexed as start-up indexes the file, each
// record checked as soon as the entry after it tells where it ends.
// `firstVnum` receives the vnum of the first location, if there is one.
Status ScanAndCheckLocations(DataFile& f, const FamilySet& families, WorldChecker& checker,
                             std::optional<Vnum>& firstVnum);
Status ScanAndCheckMobiles(DataFile& f, const FamilySet& families, WorldChecker& checker);

// What the reading of one file hands a checker, kept in its order and
// handed over later (HandTo), as if handed then: files read on several
// threads are so joined in file order. Memory: what the records give.
class FileChecks {
 public:
  void AddRoom(const RoomLinks& room, const RecordFindings& found);
  void AddMobile(const MobileFacts& mobile, const RecordFindings& found);
  void AddObject(const ObjectFacts& object, const RecordFindings& found);
  void AddEdge(LoaderKind kind, int base, int64_t offset, const RecordBoot& boot);
  void AddSigns(const FamilySigns& s);
  // To the checker, whose `file` the caller sets.
  void HandTo(WorldChecker& checker) const;

 private:
  enum class Call : uint8_t { kRoom, kMobile, kObject, kEdge, kSigns };
  struct Edge {
    LoaderKind kind;
    int base;
    int64_t offset;
    RecordBoot boot;
  };
  void Found(const RecordFindings& found);
  std::vector<Call> calls_;
  std::vector<RoomLinks> rooms_;
  std::vector<MobileFacts> mobiles_;
  std::vector<ObjectFacts> objects_;
  std::vector<Edge> edges_;
  std::vector<FamilySigns> signs_;
  // The findings of the records that have any, by their place in calls_.
  std::vector<std::pair<size_t, RecordFindings>> found_;
};

// The same reading into a FileChecks, on the calling thread alone.
Status ScanAndCheckLocations(DataFile& f, const FamilySet& families, FileChecks& checks);
Status ScanAndCheckMobiles(DataFile& f, const FamilySet& families, FileChecks& checks);

// An object file's bytes, whole: each record parsed for what the checks
// keep of objects, and run through the loaders; the records' numbers go to
// `records` when given, for the checks of the records themselves.
void CheckObjects(std::string_view bytes, const FamilySet& families, WorldChecker& checker,
                  std::vector<ObjectNumbers>* records = nullptr);
void CheckObjects(std::string_view bytes, const FamilySet& families, FileChecks& checks,
                  std::vector<ObjectNumbers>* records);

// Runs work(0) .. work(count - 1) on up to `workers` threads (the caller
// keeps each one's result) and calls take(k) on the calling thread for each
// in order, as soon as it and those before it are done; take returning
// false stops the work (the jobs running end first). At most `ahead` jobs
// run or wait ahead of the one to take next. An exception of a job is
// thrown here, in its turn.
void RunInOrder(size_t count, size_t workers, size_t ahead, const std::function<void(size_t)>& work,
                const std::function<bool(size_t)>& take);

}  // namespace rk
