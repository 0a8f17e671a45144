/*
 * Feeds scripted keys to the console and records the rows it leaves, so that tests can run
 * commands and compare their output. Key strings are queued, the front end installed by ResetAll
 * hands them out one at a time, and rows that leave the screen are added to a transcript. Queue,
 * transcript and session are shared by the whole program, so a test calls ResetAll first or
 * inherits what the last one left. RunLine joins the parts for one command; the remaining helpers
 * handle temporary directories, file bytes and records.
 */
#include "test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/console.h"
#include "commands/command_table.h"
#include "commands/lifecycle.h"
#include "core/text_utils.h"
#include "core/word_reader.h"
#include "formats/index_scanner.h"

namespace rk::test {

namespace {
std::deque<int> gKeys;
std::vector<std::string> gTranscript;
std::unique_ptr<Session> gSession;

ConsoleFrontend ScriptedFrontend() {
  ConsoleFrontend fe;
  fe.nextKey = [](bool wait) -> int {
    // On an empty queue a waiting read reports the end of input, so a script that is too short
    // cannot hang the test; a poll just reports no key.
    if (gKeys.empty()) return wait ? kEndOfInput : kNoKey;
    int k = gKeys.front();
    gKeys.pop_front();
    return k;
  };
  fe.keyWaiting = [] { return !gKeys.empty(); };
  fe.rowLeft = [](int row) { gTranscript.push_back(ScreenRowText(row)); };
  return fe;
}

void Push(const std::string& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // Unsigned, so that bytes from 128 up do not become negative key codes.
    unsigned char c = static_cast<unsigned char>(keys[i]);
    // A zero byte and the byte after it make one extended key: 0 and 71 give kExtendedBase + 71. A
    // zero at the very end has no partner and is queued as a plain 0.
    if (c == 0 && i + 1 < keys.size()) {
      gKeys.push_back(kExtendedBase + static_cast<unsigned char>(keys[++i]));
    } else if (c == '\n') {
      gKeys.push_back('\r');
    } else {
      gKeys.push_back(c);
    }
  }
}
}  // namespace

void ScriptKeys(const std::string& keys) {
  gKeys.clear();
  Push(keys);
}
void AddKeys(const std::string& keys) { Push(keys); }

// Built with an explicit length, since a literal "\0" would convert to an empty string.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

const std::vector<std::string>& Transcript() { return gTranscript; }

std::string TranscriptText() {
  std::string s;
  for (size_t i = 0; i < gTranscript.size(); ++i) {
    if (i) s += '\n';
    s += gTranscript[i];
  }
  return s;
}

void ClearTranscript() { gTranscript.clear(); }

void ResetAll() {
  // The old session is destroyed before the new one is built; assigning directly would have both
  // alive for a moment.
  gSession.reset();
  gSession = std::make_unique<Session>();
  gKeys.clear();
  gTranscript.clear();
  ConsoleInit(ScriptedFrontend());
}

Session& S() {
  if (!gSession) gSession = std::make_unique<Session>();
  return *gSession;
}

void EndSession() { gSession.reset(); }

std::vector<std::string> ReadRecordLines(RecordFile& f, int entry) {
  const RecordRead r = ReadRecord(f, entry);
  return r.status ? SplitLines(r.bytes) : std::vector<std::string>{};
}

RecordFile& WorldRecords() { return FileOf(S().world, RecordType::Room); }
RecordFile& MobRecords() { return FileOf(S().world, RecordType::Mobile); }
RecordMarks& RoomMarks() { return MarksOf(S(), RecordType::Room); }
RecordMarks& MobileMarks() { return MarksOf(S(), RecordType::Mobile); }

StartReport StartOn(const std::string& world, const std::string& mob, const std::string& start,
                    const StartOptions& options) {
  // The order of the answers is the order of the questions: world file, mobile file, start.
  ScriptKeys(world + "\n" + mob + "\n" + start + "\n");
  StartReport report = StartUp(S(), options);
  ClearTranscript();
  return report;
}

std::vector<std::string> RunLine(const std::string& line, const std::string& answers, LineRun how) {
  ClearTranscript();
  if (how.keepKeys) AddKeys(answers);
  else ScriptKeys(answers);
  std::string typed = line;
  if (how.trimLine) TrimBlanks(typed);
  ExecuteCommand(S(), typed);
  if (how.dropUnusedKeys)
    while (KeyPressed()) ReadKey();
  if (!how.leaveLastRow) return Transcript();
  // A row enters the transcript only once it is left, so the line break pushes out the last one.
  WriteLn();
  std::vector<std::string> rows = Transcript();
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

TempDir::TempDir() {
  previous = std::filesystem::current_path().string();
  std::string tmpl = (std::filesystem::temp_directory_path() / "roomkit-test-XXXXXX").string();
  // mkdtemp replaces the X's in the buffer itself and returns null on failure.
  char* made = ::mkdtemp(tmpl.data());
  path = made ? made : tmpl;
  std::filesystem::current_path(path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Leaves the directory before removing it. The error_code forms keep a failure from throwing out
  // of the destructor.
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(path, ec);
}

void TempDir::Write(const std::string& name, const std::string& contents) const {
  WriteFile(path + "/" + name, contents);
}

std::string TempDir::Read(const std::string& name) const { return ReadFile(path + "/" + name); }

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

std::string Lines(const std::vector<std::string>& lines, bool crlf) {
  std::string s;
  for (const auto& l : lines) s += l + (crlf ? "\r\n" : "\n");
  return s;
}

std::vector<RecordBytes> RecordsOf(std::string_view data, bool withNames) {
  IndexScanner scan(withNames);
  scan.Feed(data);
  scan.Finish();
  std::vector<RecordBytes> out;
  // The first and last entries are no records; the last only marks where the one before it ends.
  // Four entries give two records, 1 and 2.
  for (size_t k = 1; k + 1 < scan.entries.size(); ++k) {
    const size_t at = static_cast<size_t>(scan.entries[k].filePos);
    out.push_back({scan.entries[k].vnum, at, data.substr(at, static_cast<size_t>(scan.entries[k + 1].filePos) - at)});
  }
  return out;
}

}  // namespace rk::test
