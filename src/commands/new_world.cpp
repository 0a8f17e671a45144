/*
 * Makes a small starter world on disk for --new and hands its names to start-up. NewWorldOption
 * picks the form: a .WLD and .MOB pair, or a directory with wld, mob and zon folders and their
 * indexes. The pair is only offered as the default of the file questions, through
 * OfferStarterNames, while a directory goes into worldDir and is opened without them. Both forms
 * check that their names are free before creating data files, and report failure through an error
 * text. The rest tells a user without a world file how to get one.
 */
#include "commands/new_world.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>

#include "core/text_utils.h"
#include "files/world_files.h"
#include "platform/console.h"
#include "platform/files.h"

namespace rk {

// The two rooms lead to each other: exit D5 (down) of room 0 goes to 1, and D4 (up) of room 1 goes
// back to 0. The last number of an exit's third line is its target, so renumbering a room means
// changing both places. Room 0 also lets the start question's default of 0 succeed when no offset
// is set.
const char* const kStarterWorld =
    "#0\r\n"
    "The Void~\r\n"
    "Nothing surrounds you: no floor, no walls, no sky. Lost things drift\r\n"
    "through here now and then. A faint light glows somewhere below.\r\n"
    "~\r\n"
    "0 0 0\r\n"
    "D5\r\n"
    "~\r\n"
    "~\r\n"
    "0 -1 1\r\n"
    "S\r\n"
    "#1\r\n"
    "A New Beginning~\r\n"
    "An empty plain stretches away on every side, waiting to be shaped.\r\n"
    "This is where your world begins: walk, dig and build from here.\r\n"
    "~\r\n"
    "0 0 0\r\n"
    "D4\r\n"
    "~\r\n"
    "~\r\n"
    "0 -1 0\r\n"
    "S\r\n"
    "$~\r\n";

// Number 1 is the mobile IndexFiles looks for first, so it becomes the current mobile after
// start-up.
const char* const kStarterMobiles =
    "#1\r\n"
    "mobile new~\r\n"
    "a new mobile~\r\n"
    "A new mobile stands here, waiting to be made into something.\r\n"
    "~\r\n"
    "It has no shape yet; the mobile editor will give it one.\r\n"
    "~\r\n"
    "0 0 0 S\r\n"
    "1 20 10 1d8+4 1d4+0\r\n"
    "0 100\r\n"
    "8 8 0\r\n"
    "$~\r\n";

namespace {

// The size test must come first: with a shorter s the subtraction would wrap around and compare
// would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Another name on disk that is the same one ignoring case counts as taken.
bool Taken(const std::string& name) { return FileExists(name) || ResolveName(name) != name; }

// Creates the file; fails when anything stands under the name already.
bool WriteNewFile(const std::string& name, const char* contents, std::string& error) {
  // The "x" makes fopen fail on an existing file, so nothing is overwritten even if the name was
  // taken after the caller's check. The "b" keeps the line ends as they stand in the text.
  std::FILE* fp = std::fopen(name.c_str(), "wbx");
  if (!fp) {
    error = "cannot create " + name + ": " + ErrorText(errno);
    return false;
  }
  const std::string text = contents;
  const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  // Kept because fclose may change errno; the later message needs the error of the failed write.
  const int err = errno;
  // fclose runs whether or not the write succeeded, and its result counts too, since buffered
  // bytes may fail only when they are flushed. A partly written file is removed.
  if (std::fclose(fp) != 0 || !written) {
    error = "cannot write " + name + ": " + ErrorText(written ? errno : err);
    std::remove(name.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool WriteStarterWorld(const std::string& name, std::string& worldFile, std::string& mobFile,
                       std::string& error) {
  std::string base = Upper(name.empty() ? "WORK" : name);
  // Either extension may be typed and names the whole pair: "town.mob" becomes TOWN, then TOWN.WLD
  // and TOWN.MOB.
  if (EndsWith(base, ".WLD") || EndsWith(base, ".MOB")) base.resize(base.size() - 4);
  if (base.find('/') != std::string::npos) {
    error = "--new takes a plain file name, without a directory";
    return false;
  }
  // Reached by a bare extension such as ".wld", which is empty once its four characters are cut;
  // no name at all became WORK above.
  if (base.empty()) {
    error = "--new takes a name in front of the extension";
    return false;
  }
  worldFile = base + ".WLD";
  mobFile = base + ".MOB";
  // Both extensions have four characters, so this one test covers the mobile file as well.
  if (worldFile.size() > kNameCap) {
    error = "the name is too long: the file questions take names of at most " + std::to_string(kNameCap) +
            " characters, the extension included";
    return false;
  }
  // A world the file questions would refuse could never be opened.
  for (const std::string& refusal : {DataFileRefusal(worldFile, ""), DataFileRefusal(mobFile, worldFile)}) {
    // For example, "backup" gives BACKUP.WLD, one of the names saving uses, and stops here.
    if (!refusal.empty()) {
      error = refusal + ", which the file questions refuse";
      return false;
    }
  }
  // Both names are tested before either file is created, so a taken .MOB leaves no new .WLD
  // behind.
  for (const std::string& f : {worldFile, mobFile}) {
    if (Taken(f)) {
      error = f + " exists already; --new makes only new files";
      return false;
    }
  }
  if (!WriteNewFile(worldFile, kStarterWorld, error)) return false;
  if (!WriteNewFile(mobFile, kStarterMobiles, error)) {
    std::remove(worldFile.c_str());
    return false;
  }
  return true;
}

namespace {

// The starter files with the line ends of the MUDs that keep world
// directories (LF).
std::string WithLf(const char* text) {
  // Drops each CR, so "#0\r\n" becomes "#0\n"; the starter texts have CR only at line ends.
  std::string out;
  for (const char* c = text; *c; ++c)
    if (*c != '\r') out += *c;
  return out;
}

}  // namespace

bool WriteStarterDirectory(const std::string& dir, std::string& error) {
  if (IsWorldDirectory(dir)) {
    error = dir + " is a world directory already; --new makes only new files";
    return false;
  }
  if (!IsDirectory(dir)) {
    if (Status st = MakeDirectory(dir); !st) {
      error = "cannot create " + dir + ": " + ErrorText(st.err);
      return false;
    }
  }
  // Zone 0 takes the numbers 0 to 99: the starter's rooms and mobile, and
  // the new records a builder makes first.
  const std::string zone = "#0\nThe Starter Zone~\n0 99 30 2\nS\n$~\n";
  struct NewFile {
    const char* folder;
    const char* name;
    std::string text;
  };
  // Each index names the one data file of its folder and ends with a "$" line; a new data file
  // needs its line there.
  const NewFile files[] = {
      {"wld", "0.wld", WithLf(kStarterWorld)},   {"wld", kIndexName, "0.wld\n$\n"},
      {"mob", "0.mob", WithLf(kStarterMobiles)}, {"mob", kIndexName, "0.mob\n$\n"},
      {"zon", "0.zon", zone},                    {"zon", kIndexName, "0.zon\n$\n"},
  };
  // All three folders are checked before the first is made, so an existing directory with other
  // contents is accepted as long as these names are free.
  for (const char* folder : {"wld", "mob", "zon"}) {
    if (Taken(InWorld(dir, folder))) {
      error = InWorld(dir, folder) + " exists already; --new makes only new files";
      return false;
    }
  }
  // What was made goes again when a later step fails: the files, then the
  // folders.
  std::vector<std::string> folders, written;
  // The files go first because remove deletes a directory only when it is empty. The lists are
  // captured by reference, so each call sees what has been made up to then.
  auto undo = [&] {
    for (const std::string& path : written) std::remove(path.c_str());
    for (const std::string& path : folders) std::remove(path.c_str());
  };
  for (const char* folder : {"wld", "mob", "zon"}) {
    const std::string path = InWorld(dir, folder);
    if (Status st = MakeDirectory(path); !st) {
      error = "cannot create " + path + ": " + ErrorText(st.err);
      undo();
      return false;
    }
    // Recorded only after success, so undo never touches a path this call did not make.
    folders.push_back(path);
  }
  for (const NewFile& f : files) {
    const std::string path = InWorld(dir, std::string(f.folder) + "/" + f.name);
    if (!WriteNewFile(path, f.text.c_str(), error)) {
      undo();
      return false;
    }
    written.push_back(path);
  }
  return true;
}

int NewWorldOption(const std::vector<std::string>& args, StartOptions& start) {
  if (args.size() > 1) {
    std::fputs("usage: roomkit --new [NAME | DIR/]\n", stderr);
    return 2;
  }
  // A name ending in "/", or an existing directory: a world directory.
  if (!args.empty() && !args[0].empty() && (args[0].back() == '/' || IsDirectory(args[0]))) {
    // "town/" and "town//" both become "town"; the size test keeps "/" itself from becoming empty.
    std::string dir = args[0];
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::string error;
    if (!WriteStarterDirectory(dir, error)) {
      std::fprintf(stderr, "roomkit: %s\n", error.c_str());
      return 2;
    }
    std::printf("A starter world is made in %s: wld/, mob/ and zon/ with their indexes.\n", dir.c_str());
    // Flushed so the line does not wait in the buffer while start-up draws its screen.
    std::fflush(stdout);
    start.worldDir = dir;
    return 0;
  }
  std::string world, mob, error;
  if (!WriteStarterWorld(args.empty() ? "" : args[0], world, mob, error)) {
    std::fprintf(stderr, "roomkit: %s\n", error.c_str());
    return 2;
  }
  std::printf("A starter world is made: %s and %s.\n", world.c_str(), mob.c_str());
  std::fflush(stdout);
  start.starterWorld = world;
  start.starterMob = mob;
  return 0;
}

// StartUp calls this after ReadSettings, which would otherwise put the stored names back over
// these.
void OfferStarterNames(Settings& settings, const StartOptions& start) {
  if (start.starterWorld.empty()) return;
  settings.defWorld = start.starterWorld;
  settings.defMob = start.starterMob;
}

bool NoWorldFileHere() {
  DIR* d = ::opendir(".");
  // A directory that cannot be listed counts as having no world file, so the hint is shown.
  if (!d) return true;
  bool none = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // More than four characters means something stands before the extension: "a.wld" counts,
    // ".wld" alone does not.
    if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".WLD") {
      none = false;
      break;
    }
  }
  ::closedir(d);
  return none;
}

// IndexFiles also gives this text to FailStart when a world has no rooms.
const char* const kStarterHint = "A world needs at least one room; roomkit --new makes a starter world.";

void WriteStarterHint() { WriteLn(kStarterHint); }

}  // namespace rk
