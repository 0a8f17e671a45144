#include "core/settings.h"

#include <cerrno>

#include "core/text_utils.h"
#include "platform/atomic_file.h"

namespace rk {

bool BriefMode = false;
bool ColorsOn = true;
bool CompactMode = false;
bool ShowExits = true;
bool TrackMode = false;
int16_t PaletteNumber = 1;
int32_t OffSet = 0;
EditorTarget DefaultEditor = EditorTarget::Room;
std::string DefWorld = "WORK.WLD";
std::string DefMob = "WORK.MOB";
TextBlock DefExit;
ExtraDesc DefExtra;
TextBlock DefDesc;

void SetDefaults() {
  BriefMode = false;
  ColorsOn = true;
  ShowExits = true;
  CompactMode = false;
  TrackMode = false;
  OffSet = 0;
  DefaultEditor = EditorTarget::Room;
  DefWorld = "WORK.WLD";
  DefMob = "WORK.MOB";
  PaletteNumber = 1;
  DefExit = TextBlock{};
  DefDesc = TextBlock{};
  DefExtra = ExtraDesc{};
}

void ReadSettings() {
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
  bool* flags[] = {&BriefMode, &ColorsOn, &CompactMode, &ShowExits, &TrackMode};
  for (bool* flag : flags) {
    line = next();
    pos = 1;
    SkipField(line, pos, ' ', st);
    BoolField(line, *flag, pos, ' ', st);
  }
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  IntField(line, PaletteNumber, pos, ' ', st);
  if (PaletteNumber > 4 || PaletteNumber < 1) PaletteNumber = 1;
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  LongField(line, OffSet, pos, ' ', st);
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  std::string value;
  ExtractField(line, value, pos, ' ', st);
  if (!value.empty() && value[0] == 'R') DefaultEditor = EditorTarget::Room;
  else if (!value.empty() && value[0] == 'M') DefaultEditor = EditorTarget::Mobile;
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  ExtractField(line, value, pos, ' ', st);
  DefWorld = Cut(value, kNameCap);
  line = next();
  pos = 1;
  SkipField(line, pos, ' ', st);
  ExtractField(line, value, pos, ' ', st);
  DefMob = Cut(value, kNameCap);

  LineSource source = TextLines(f);
  next();  // "DefExit:"
  ReadTextBlock(source, DefExit, true);
  next();  // "DefExtra:"
  DefExtra.keywords = Cut(next(), kNameCap);
  ReadTextBlock(source, DefExtra.description, true);
  next();  // "DefDesc:"
  ReadTextBlock(source, DefDesc, true);
  CloseTextFile(f);
}

Status WriteSettings(const std::string& worldFile, const std::string& mobFile) {
  const std::string crlf = "\r\n";
  std::string out;
  auto line = [&](const std::string& text) { out += text + crlf; };
  line("V0.50 Definition file");
  line("Brief: " + BoolText(BriefMode));
  line("Colors: " + BoolText(ColorsOn));
  line("Compact: " + BoolText(CompactMode));
  line("Exits: " + BoolText(ShowExits));
  line("Track: " + BoolText(TrackMode));
  line("Palette: " + std::to_string(PaletteNumber));
  line("OffSet: " + std::to_string(OffSet));
  line(std::string("Defeault: ") + (DefaultEditor == EditorTarget::Mobile ? "MOBILE" : "ROOM"));
  line("DefWorld: " + worldFile);
  line("DefMob: " + mobFile);
  line("DefExit:");
  out += TextBlockToString(DefExit, crlf);
  line("DefExtra:");
  line(DefExtra.keywords);
  out += TextBlockToString(DefExtra.description, crlf);
  line("DefDesc:");
  out += TextBlockToString(DefDesc, crlf);
  // Replaced whole, never written through a link: a crash or a full disk
  // leaves the old file, never half of a new one.
  return WriteFileAtomically(kSettingsFile, out);
}

}  // namespace rk
