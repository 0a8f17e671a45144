#include "commands/new_world.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>

#include "core/text_utils.h"
#include "platform/console.h"
#include "platform/files.h"

namespace rk {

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

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Another name on disk that is the same one ignoring case counts as taken.
bool Taken(const std::string& name) { return FileExists(name) || ResolveName(name) != name; }

// Creates the file; fails when anything stands under the name already.
bool WriteNewFile(const std::string& name, const char* contents, std::string& error) {
  std::FILE* fp = std::fopen(name.c_str(), "wbx");
  if (!fp) {
    error = "cannot create " + name + ": " + ErrorText(errno);
    return false;
  }
  const std::string text = contents;
  const bool written = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  const int err = errno;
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
  if (EndsWith(base, ".WLD") || EndsWith(base, ".MOB")) base.resize(base.size() - 4);
  if (base.find('/') != std::string::npos) {
    error = "--new takes a plain file name, without a directory";
    return false;
  }
  if (base.empty()) {
    error = "--new takes a name in front of the extension";
    return false;
  }
  worldFile = base + ".WLD";
  mobFile = base + ".MOB";
  if (worldFile.size() > kNameCap) {
    error = "the name is too long: the file questions take names of at most " + std::to_string(kNameCap) +
            " characters, the extension included";
    return false;
  }
  // A world the file questions would refuse could never be opened.
  for (const std::string& refusal : {DataFileRefusal(worldFile, ""), DataFileRefusal(mobFile, worldFile)}) {
    if (!refusal.empty()) {
      error = refusal + ", which the file questions refuse";
      return false;
    }
  }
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

int NewWorldOption(const std::vector<std::string>& args, StartOptions& start) {
  if (args.size() > 1) {
    std::fputs("usage: roomkit --new [NAME]\n", stderr);
    return 2;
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

void OfferStarterNames(Settings& settings, const StartOptions& start) {
  if (start.starterWorld.empty()) return;
  settings.defWorld = start.starterWorld;
  settings.defMob = start.starterMob;
}

bool NoWorldFileHere() {
  DIR* d = ::opendir(".");
  if (!d) return true;
  bool none = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".WLD") {
      none = false;
      break;
    }
  }
  ::closedir(d);
  return none;
}

const char* const kStarterHint = "A world needs at least one room; roomkit --new makes a starter world.";

void WriteStarterHint() { WriteLn(kStarterHint); }

}  // namespace rk
