#include "files/records.h"

#include "platform/console.h"

namespace rk {

Room CurrentRoom;
Mobile CurrentMobile;
bool RSaved = true;
bool RPurged = false;
bool MSaved = true;
bool MPurged = false;

void ResetRecords() {
  CurrentRoom = Room{};
  CurrentMobile = Mobile{};
  RSaved = true;
  RPurged = false;
  MSaved = true;
  MPurged = false;
}

const std::array<const char*, 6> DirectionNames = {"north", "east", "south", "west", "up", "down"};
const std::array<const char*, 8> SectorNames = {"Inside", "City",     "Field",       "Forest",
                                                "Hills",  "Mountain", "Water(Swim)", "Water(No Swin)"};
const std::array<const char*, 9> PositionNames = {"Dead",     "MW",      "Incap.",   "Stunned", "Sleeping",
                                                  "Resting", "Sitting", "Fighting", "Standing"};
const std::array<const char*, 3> SexNames = {"Neutral", "Male", "Female"};

namespace {
template <size_t N>
std::string NameOr(const std::array<const char*, N>& table, int v) {
  if (v >= 0 && v < static_cast<int>(N)) return table[v];
  return std::to_string(v);
}
}  // namespace

std::string SectorName(int v) { return NameOr(SectorNames, v); }
std::string PositionName(int v) { return NameOr(PositionNames, v); }
std::string SexName(int v) { return NameOr(SexNames, v); }

LineSource DataLines(DataFile& f) {
  return [&f](std::string& line) { return ReadDataLine(f, line); };
}

LineSource TextLines(TextFile& f) {
  return [&f](std::string& line) { return ReadTextLine(f, line); };
}

std::string ReadFileLine(DataFile& f) {
  std::string line;
  ReadDataLine(f, line);
  return line;
}

void ReadTextBlock(const LineSource& source, TextBlock& block, bool padAtEnd) {
  std::string line;
  bool more = source(line);
  int n = 0;
  while (line.find('~') == std::string::npos && n < kBlockLines) {
    if (!more && !padAtEnd) break;  // the end of the source ends the field
    block.lines[n++] = line.substr(0, kBlockLineCap);
    if (more) more = source(line);
  }
  if (n < kBlockLines && more && line.find('~') != std::string::npos && line != "~") {
    block.lines[n++] = line.substr(0, line.size() - 1).substr(0, kBlockLineCap);
  }
  // A field longer than 20 lines: read on to its end line.
  while (n >= kBlockLines && more && line.find('~') == std::string::npos) more = source(line);
  if (n < kBlockLines) block.lines[n] = "@";
}

int TextBlockLength(const TextBlock& block) {
  int n = 0;
  while (n < kBlockLines && block.lines[n] != "@") ++n;
  return n;
}

bool TextBlockEmpty(const TextBlock& block) { return block.lines[0] == "@"; }

std::string TextBlockToString(const TextBlock& block, const std::string& lineEnd) {
  std::string out;
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) out += block.lines[i] + lineEnd;
  out += "~" + lineEnd;
  return out;
}

bool WriteTextBlock(TextFile& f, const TextBlock& block) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i)
    if (!WriteTextLine(f, block.lines[i])) return false;
  return WriteTextLine(f, "~");
}

void PrintTextBlock(const TextBlock& block) {
  int n = TextBlockLength(block);
  for (int i = 0; i < n; ++i) WriteLn(block.lines[i]);
}

}  // namespace rk
