#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <strings.h>

namespace rk {

namespace {

void SplitPath(const std::string& name, std::string& dir, std::string& base) {
  size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = name;
  } else {
    dir = slash == 0 ? "/" : name.substr(0, slash);
    base = name.substr(slash + 1);
  }
}

}  // namespace

std::string ResolveName(const std::string& name) {
  if (name.empty()) return name;
  struct stat st;
  if (::lstat(name.c_str(), &st) == 0) return name;
  std::string dir, base;
  SplitPath(name, dir, base);
  if (base.empty()) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return name;
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  if (found.empty()) return name;
  size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? found : name.substr(0, slash + 1) + found;
}

bool FileExists(const std::string& name) {
  struct stat st;
  return ::stat(ResolveName(name).c_str(), &st) == 0;
}

bool IsReadableFile(const std::string& name) {
  std::string path = ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return false;
  std::fclose(fp);
  return true;
}

int64_t FileSize(const std::string& name) {
  struct stat st;
  if (::stat(ResolveName(name).c_str(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::string DataDirectory() {
#ifdef ROOMKIT_DATADIR
  return ROOMKIT_DATADIR;
#else
  return "/usr/local/share/roomkit";
#endif
}

std::string ErrorText(int err) { return std::strerror(err); }

bool OpenDataFile(DataFile& f, const std::string& name) {
  CloseDataFile(f);
  std::string path = ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f.fp = std::fopen(path.c_str(), "rb");
  if (!f.fp) return false;
  f.path = path;
  return true;
}

void CloseDataFile(DataFile& f) {
  if (f.fp) std::fclose(f.fp);
  f.fp = nullptr;
}

bool ReopenDataFile(DataFile& f) {
  std::string path = f.path;
  CloseDataFile(f);
  f.fp = std::fopen(path.c_str(), "rb");
  f.path = path;
  return f.fp != nullptr;
}

int64_t DataFilePos(DataFile& f) { return f.fp ? static_cast<int64_t>(::ftello(f.fp)) : 0; }

bool SeekDataFile(DataFile& f, int64_t pos) {
  return f.fp && ::fseeko(f.fp, static_cast<off_t>(pos), SEEK_SET) == 0;
}

bool DataFileAtEnd(DataFile& f) {
  if (!f.fp) return true;
  int c = std::fgetc(f.fp);
  if (c == EOF) return true;
  std::ungetc(c, f.fp);
  return false;
}

std::string_view LineText(std::string_view content, bool endedByLf, size_t cap) {
  if (endedByLf && !content.empty() && content.back() == '\r') content.remove_suffix(1);
  return content.substr(0, std::min(content.size(), cap));
}

bool ReadDataLine(DataFile& f, std::string& line, int64_t* bytes, size_t cap) {
  line.clear();
  if (bytes) *bytes = 0;
  if (!f.fp) return false;
  int64_t n = 0;
  bool endedByLf = false;
  for (int c; (c = std::fgetc(f.fp)) != EOF;) {
    ++n;
    if (c == '\n') {
      endedByLf = true;
      break;
    }
    if (line.size() <= cap) line.push_back(static_cast<char>(c));  // one more for a CR
  }
  line.resize(LineText(line, endedByLf, cap).size());
  if (bytes) *bytes = n;
  return n > 0;
}

std::string DetectLineEnd(const std::string& name) {
  std::FILE* fp = std::fopen(ResolveName(name).c_str(), "rb");
  if (!fp) return "\r\n";
  int prev = 0, c;
  std::string result = "\r\n";
  while ((c = std::fgetc(fp)) != EOF) {
    if (c == '\n') {
      result = prev == '\r' ? "\r\n" : "\n";
      break;
    }
    prev = c;
  }
  std::fclose(fp);
  return result;
}

bool OpenTextRead(TextFile& f, const std::string& name) {
  CloseTextFile(f);
  std::string path = ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  f.fp = std::fopen(path.c_str(), "rb");
  f.path = path;
  return f.fp != nullptr;
}

bool OpenTextCreate(TextFile& f, const std::string& name) {
  CloseTextFile(f);
  std::string path = ResolveName(name);
  f.fp = std::fopen(path.c_str(), "wb");
  f.path = path;
  return f.fp != nullptr;
}

bool OpenTextAppend(TextFile& f, const std::string& name) {
  CloseTextFile(f);
  std::string path = ResolveName(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  f.fp = std::fopen(path.c_str(), "ab");
  f.path = path;
  return f.fp != nullptr;
}

void CloseTextFile(TextFile& f) {
  if (f.fp) std::fclose(f.fp);
  f.fp = nullptr;
}

bool RewindTextFile(TextFile& f) {
  if (!f.fp) return false;
  std::rewind(f.fp);
  return true;
}

bool ReadTextLine(TextFile& f, std::string& line, size_t cap) {
  DataFile d{f.fp, f.path};
  bool ok = ReadDataLine(d, line, nullptr, cap);
  return ok;
}

bool WriteTextLine(TextFile& f, const std::string& text) {
  if (!f.fp) return false;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f.fp) != text.size()) return false;
  return std::fwrite("\r\n", 1, 2, f.fp) == 2;
}

bool FlushTextFile(TextFile& f) {
  if (!f.fp) return false;
  if (std::fflush(f.fp) != 0) return false;
  return ::fsync(::fileno(f.fp)) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(const std::string& name) { return ::unlink(ResolveName(name).c_str()) == 0; }

}  // namespace rk
