// Shared helpers for the tests: a scripted console, a session of the test's
// own, and temporary directories with fixture files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/lifecycle.h"
#include "files/session.h"

namespace rk::test {

// Installs a scripted key source: the bytes of `keys` are delivered one at a
// time ("\r" or "\n" is Enter; use Ext(scan) for an extended key). When the
// script runs out, reading a key throws InputEnded. Every row left is kept
// in Transcript().
void ScriptKeys(const std::string& keys);
void AddKeys(const std::string& keys);
std::string Ext(int scan);  // an extended key in a script
const std::vector<std::string>& Transcript();
std::string TranscriptText();  // rows joined with '\n'
void ClearTranscript();

// A fresh session for the test, and an empty scripted console installed.
void ResetAll();
// The session the helpers below work on: the one ResetAll made last.
Session& S();
// Drops the session (its files closed), as the end of a run would.
void EndSession();
// The session's world and mobile files, and the marks of its current records.
RecordFile& WorldRecords();
RecordFile& MobRecords();
RecordMarks& RoomMarks();
RecordMarks& MobileMarks();

// Start-up in the current directory on the named data files, the start
// question answered with `start`; the transcript is cleared afterwards.
// How the start went.
StartReport StartOn(const std::string& world, const std::string& mob, const std::string& start,
                    const StartOptions& options = {});

// One command line run as the main loop runs it, `answers` waiting for its
// questions (lines ended by "\n"); the transcript rows it left.
struct LineRun {
  bool keepKeys = true;        // answers go behind keys already waiting (else replace them)
  bool trimLine = true;        // blanks around the line go, as ReadCommand takes them
  bool dropUnusedKeys = true;  // answers no question asked are dropped afterwards
  bool leaveLastRow = false;   // the last row is left, so that it is in the transcript,
                               // and empty rows at the end are dropped
};
std::vector<std::string> RunLine(const std::string& line, const std::string& answers, LineRun how);

// A fresh temporary directory that becomes the current directory; the
// previous directory is restored and the directory removed on destruction.
struct TempDir {
  std::string path;
  std::string previous;
  TempDir();
  ~TempDir();
  void Write(const std::string& name, const std::string& contents) const;
  std::string Read(const std::string& name) const;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& contents);
// Lines joined with CR LF (crlf) or LF, each line ended.
std::string Lines(const std::vector<std::string>& lines, bool crlf = true);

// The records of a data file's bytes as start-up indexes them (mobile
// files withNames): its vnum, where it starts, and its bytes, which view
// `data`.
struct RecordBytes {
  int32_t vnum;
  size_t offset;
  std::string_view bytes;
};
std::vector<RecordBytes> RecordsOf(std::string_view data, bool withNames);

// The record of an entry of an indexed file as its lines, each as the data
// files are read; empty when it cannot be read (ReadRecord's status).
std::vector<std::string> ReadRecordLines(RecordFile& f, int entry);

// What the reader tests compare: "[a,b,c]" of f over v, and a number.
template <typename T, typename F>
std::string List(const std::vector<T>& v, F f) {
  std::string s;
  for (const T& x : v) s += (s.empty() ? "" : ",") + f(x);
  return "[" + s + "]";
}
inline std::string N(int32_t v) { return std::to_string(v); }

}  // namespace rk::test

namespace rk {
// The tests of namespace rk reach the session under test by these names.
using test::EndSession;
using test::MobileMarks;
using test::MobRecords;
using test::ReadRecordLines;
using test::RoomMarks;
using test::S;
using test::WorldRecords;
}  // namespace rk
