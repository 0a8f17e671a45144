// CHECK at the prompt and `roomkit --check` on the command line: the world
// checks over every record of the data files, read through their indexes,
// and the report of what they found.
#pragma once

#include <cstdio>
#include <string>
#include <vector>
#include <functional>
#include <string>

#include "core/word_reader.h"
#include "files/session.h"
#include "formats/world_check.h"
#include "formats/zone_check.h"

namespace rk {

// CHECK: the report on the data files as they are on disk, from the
// current location, paced like SHOW's listing; a key stops the listing and
// the counts follow.
void CheckCommand(Session& s, Words& w);

// `roomkit --check WORLD[.WLD] [MOBILES[.MOB]]`: the report on standard
// output, without the console, the questions or any file written. Returns
// the exit status: 0 no error found, 1 errors found, 2 a bad argument or a
// file that cannot be read. The report goes to `out`, complaints to `err`.
int CheckCommandLine(const std::vector<std::string>& args, std::FILE* out = stdout,
                     std::FILE* err = stderr);

// The report's lines, in order: Text lines open it; the listing is made of
// Heading lines (one for each kind found) and Finding lines under them;
// Count lines, one for each kind, end it.
enum class ReportLine { Text, Heading, Finding, Count };
// Returns false to stop the listing: the findings that are left are skipped
// and the counts are written all the same.
using ReportSink = std::function<bool(const std::string& line, ReportLine kind)>;

// The names are those of the files checked; mobName is not shown when the
// report's mobiles were not checked. `files`: the names of a world's files
// by the numbers its findings carry, each finding's line led by its file's.
// The findings about the zone and object files, when given, follow the
// others, and their counts those of the others (only for what was checked).
void WriteCheckReport(const CheckReport& report, const std::string& worldName,
                      const std::string& mobName, const ReportSink& out,
                      const std::vector<std::string>& files = {}, const ZoneCheckReport* zones = nullptr);

}  // namespace rk
