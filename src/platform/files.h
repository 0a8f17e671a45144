// Files: case-insensitive names, byte-access data files with a line reader
// that accepts LF and CR LF, text files, and small file-system operations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace rk {

// The name to open for `name`: an exact match first, else the one entry of
// its directory whose name matches ignoring case, else `name` unchanged (a
// file created anew takes the name as the program spells it).
std::string ResolveName(const std::string& name);

// True when `name` (resolved) is a regular file that can be opened for reading.
bool IsReadableFile(const std::string& name);
bool FileExists(const std::string& name);
// Size in bytes, -1 when the file cannot be examined.
int64_t FileSize(const std::string& name);
// The program's installed data directory (HELP.MUD lives there too).
std::string DataDirectory();
std::string ErrorText(int err);  // the operating system's text for errno `err`

// A data file kept open for byte access.
struct DataFile {
  std::FILE* fp = nullptr;
  std::string path;  // resolved name on disk
};

bool OpenDataFile(DataFile& f, const std::string& name);  // at its start
void CloseDataFile(DataFile& f);
bool ReopenDataFile(DataFile& f);  // close and open again (after a rewrite)
int64_t DataFilePos(DataFile& f);
bool SeekDataFile(DataFile& f, int64_t pos);
bool DataFileAtEnd(DataFile& f);
// A line's text as data and text files are read: a CR right before the LF
// belongs to the line end, and the first `cap` characters are kept.
std::string_view LineText(std::string_view content, bool endedByLf, size_t cap = 255);

// Reads one line (up to LF; a CR right before the LF is dropped). Keeps the
// first `cap` characters and drops the rest of the line. `bytes` receives the
// number of bytes actually taken from the file, line end included. Returns
// false when the file was already at its end (nothing read).
bool ReadDataLine(DataFile& f, std::string& line, int64_t* bytes = nullptr, size_t cap = 255);

// The line end a data file uses: "\r\n" or "\n" (CR LF when none is found).
std::string DetectLineEnd(const std::string& name);

// Text files read line by line, created or appended to.
struct TextFile {
  std::FILE* fp = nullptr;
  std::string path;
};
bool OpenTextRead(TextFile& f, const std::string& name);
bool OpenTextCreate(TextFile& f, const std::string& name);
bool OpenTextAppend(TextFile& f, const std::string& name);
void CloseTextFile(TextFile& f);
bool RewindTextFile(TextFile& f);
// Reads the next line (LF or CR LF), cut to cap; false at the end.
bool ReadTextLine(TextFile& f, std::string& line, size_t cap = 255);
// Writes text followed by CR LF; false on a write error.
bool WriteTextLine(TextFile& f, const std::string& text);
bool FlushTextFile(TextFile& f);  // to the disk (fflush and fsync)

bool RenameFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& name);

}  // namespace rk
