#include "core/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text_utils.h"
#include "platform/atomic_file.h"
#include "core/text_block_io.h"

namespace rk {

namespace {

// The start locations of their line: numbers apart by blanks, other
// words passed over.
std::vector<int32_t> StartRoomsOf(std::string_view rest) {
  std::vector<int32_t> starts;
  for (size_t b = 0; b < rest.size();) {
    const size_t e = std::min(rest.find(' ', b), rest.size());
    if (const std::optional<int32_t> v = e > b ? ParseNumber32(rest.substr(b, e - b)) : std::nullopt)
      starts.push_back(*v);
    b = e + 1;
  }
  return starts;
}

}  // namespace

void ReadSettings(Settings& settings, CopyBuffers& buffers) {
  TextFile f;
  // A link, a FIFO or a directory under the name reads as no settings file.
  if (!OpenTextRead(f, kSettingsFile, Symlinks::Refuse)) return;
  // Past the end of the file every line reads as empty.
  auto next = [&f]() {
    std::string line;
    ReadTextLine(f, line);
    return line;
  };
  std::string line = next();
  int pos = 4;
  FieldStatus st;
  int16_t version = 0;
  IntField(line, version, pos, ' ', st);
  if (version != 50) {
    CloseTextFile(f);
    return;
  }
  bool* flags[] = {&settings.brief, &settings.colors, &settings.compact, &settings.exits, &settings.track};
  for (bool* flag : flags) {
    line = next();
    pos = 1;
    SkipField(line, pos, ' ', st);
    BoolField(line, *flag, pos, ' ', st);
  }
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  IntField(line, settings.palette, pos, ' ', st);
  if (settings.palette > 4 || settings.palette < 1) settings.palette = 1;
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  LongField(line, settings.offset, pos, ' ', st);
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  std::string value;
  ExtractField(line, value, pos, ' ', st);
  if (!value.empty() && value[0] == 'R') settings.defaultEditor = EditorTarget::Room;
  else if (!value.empty() && value[0] == 'M') settings.defaultEditor = EditorTarget::Mobile;
  else if (!value.empty() && value[0] == 'O') settings.defaultEditor = EditorTarget::Object;
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  ExtractField(line, value, pos, ' ', st);
  settings.defWorld = Cut(value, kNameCap);
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  ExtractField(line, value, pos, ' ', st);
  settings.defMob = Cut(value, kNameCap);

  LineSource source = TextLines(f);
  next();  // "DefExit:"
  ReadTextBlock(source, buffers.exit, true);
  next();  // "DefExtra:"
  buffers.extra.keywords = Cut(next(), kNameCap);
  ReadTextBlock(source, buffers.extra.description, true);
  next();  // "DefDesc:"
  ReadTextBlock(source, buffers.desc, true);
  // Settings beyond the buffers, each a line of its own after them: a file
  // without them keeps the built-in values, and a reader that stops at the
  // buffers never sees them.
  constexpr std::string_view kStarts = "StartRooms:";
  for (line = next(); !line.empty(); line = next()) {
    pos = 1;
    ExtractField(line, value, pos, ' ', st);
    if (value == "MapNumbers:") BoolField(line, settings.mapNumbers, pos, ' ', st);
    else if (value == "Family:") ExtractField(line, settings.family, pos, ' ', st);
    if (value == kStarts) settings.startRooms = StartRoomsOf(std::string_view(line).substr(kStarts.size()));
  }
  CloseTextFile(f);
}

const char* EditorTargetName(EditorTarget target) {
  switch (target) {
    case EditorTarget::Mobile: return "MOBILE";
    case EditorTarget::Object: return "OBJECT";
    default: return "ROOM";
  }
}

Status WriteSettings(const Settings& settings, const CopyBuffers& buffers, const std::string& worldFile,
                     const std::string& mobFile) {
  const std::string crlf = "\r\n";
  std::string out;
  auto line = [&](const std::string& text) { out += text + crlf; };
  line("V0.50 Definition file");
  line("Brief: " + BoolText(settings.brief));
  line("Colors: " + BoolText(settings.colors));
  line("Compact: " + BoolText(settings.compact));
  line("Exits: " + BoolText(settings.exits));
  line("Track: " + BoolText(settings.track));
  line("Palette: " + std::to_string(settings.palette));
  line("OffSet: " + std::to_string(settings.offset));
  line(std::string("Defeault: ") + EditorTargetName(settings.defaultEditor));
  line("DefWorld: " + worldFile);
  line("DefMob: " + mobFile);
  line("DefExit:");
  out += TextBlockToString(buffers.exit, crlf);
  line("DefExtra:");
  line(buffers.extra.keywords);
  out += TextBlockToString(buffers.extra.description, crlf);
  line("DefDesc:");
  out += TextBlockToString(buffers.desc, crlf);
  line("MapNumbers: " + BoolText(settings.mapNumbers));
  if (!settings.family.empty()) line("Family: " + settings.family);
  if (!settings.startRooms.empty()) {
    std::string starts = "StartRooms:";
    for (const int32_t v : settings.startRooms) starts += " " + std::to_string(v);
    line(starts);
  }
  // Replaced whole, never written through a link: a crash or a full disk
  // leaves the old file, never half of a new one.
  return WriteFileAtomically(kSettingsFile, out);
}

void AddOffset(int32_t offset, int32_t& number) {
  if (number <= 0 || number >= 1000) return;
  // OFFSET refuses offsets that would leave the range of location numbers; a
  // hand-edited settings file may still hold one (negative, or too large),
  // and then the number is used as typed rather than turned into -1, -2 or a
  // wrapped value.
  const int64_t sum = int64_t{number} + offset;
  if (sum >= 0 && sum <= INT32_MAX) number = static_cast<int32_t>(sum);
}

}  // namespace rk
