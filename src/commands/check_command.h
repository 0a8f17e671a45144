// CHECK at the prompt and `roomkit --check` on the command line: the world
// as its game boots it, checked over every record of the data files, and
// the report: whether the game boots the world, then the errors by weight
// (will not boot, disabled at boot, wrong in play), each with its file,
// line and record, then the information, counted by kind.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/word_reader.h"
#include "files/session.h"
#include "formats/world_check.h"
#include "formats/zone_check.h"

namespace rk {

// CHECK [ALL]: the report on the data files as they are on disk, paced like
// SHOW's listing; a key stops the listing and the summary follows. ALL
// lists the information in full.
void CheckCommand(Session& s, Words& w);

// The exit statuses of `roomkit --check`.
constexpr int kCheckClean = 0;      // nothing found of the first three weights
constexpr int kCheckErrors = 1;     // errors found, but the game boots the world
constexpr int kCheckBadArgument = 2;  // a bad argument, or a file that cannot be read
constexpr int kCheckNoBoot = 4;     // the game will not boot the world

// `roomkit --check [--all] [--json] [--start N,M] WORLD[.WLD] [MOBILES[.MOB]]`
// or `... DIR`: the report on standard output, without the console, the
// questions or any file written. Returns the exit status. The report goes
// to `out`, complaints to `err`.
int CheckCommandLine(const std::vector<std::string>& args, std::FILE* out = stdout, std::FILE* err = stderr);

// How a report is written.
struct CheckOptions {
  bool all = false;   // the information in full
  bool json = false;  // one JSON object a line, every finding
  std::vector<Vnum> starts;  // --start: the start locations; empty: the setting, else the game's
  const char* listAll = "--all";  // what lists the information, as the report names it
};

// Everything a report is made of.
struct CheckResult {
  CheckReport world;
  ZoneCheckReport zones;
  std::vector<std::string> files;  // the files checked, by the numbers the findings carry
  std::string checked;             // what the first line names: "tbamud/" or "TINY.WLD and TINY.MOB"
  // A world directory's files the game opens and finds missing: an index
  // ("mob/index"), or a file one lists ("wld/32.wld", listed in "wld/index").
  struct MissingFile {
    std::string file;
    std::string listedIn;  // empty for an index
  };
  std::vector<MissingFile> missingFiles;
  int zoneCount = 0;
  const char* startsFrom = "the game's";  // where the start locations come from
  bool familyNamed = false;               // the Family setting names the game
};

// The report's lines, in order: Text lines open it; the listing is made of
// Heading lines and Finding lines under them; Count lines end it (the
// information's counts and the summary).
enum class ReportLine { Text, Heading, Finding, Count };
// Returns false to stop the listing: the findings that are left are skipped
// and the counts are written all the same.
using ReportSink = std::function<bool(const std::string& line, ReportLine kind)>;

void WriteCheckReport(const CheckResult& result, const CheckOptions& options, const ReportSink& out);
// Every finding as one JSON object a line: weight, kind, file, line,
// record, text (null where a finding has none).
void WriteCheckJson(const CheckResult& result, const ReportSink& out);
// The exit status the result calls for.
int CheckStatus(const CheckResult& result);
// The row of a kind of finding by its key ("missing-target"), among the
// world's and the zones' kinds (the loaders' rules have BootRuleRows);
// null when none has it.
const CheckKindRow* FindCheckKind(std::string_view key);

// A string as a JSON string, quotes included: quotes, backslashes and
// control characters escaped, bytes that are no UTF-8 written as the
// characters of ISO 8859-1 they stand for.
std::string JsonString(std::string_view s);

}  // namespace rk
