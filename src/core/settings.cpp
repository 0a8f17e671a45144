#include "core/settings.h"

#include <cerrno>

#include "core/text_utils.h"

namespace rk {

bool BriefMode = false;
bool ColorsOn = true;
bool CompactMode = false;
bool ShowExits = true;
bool TrackMode = false;
int16_t PaletteNumber = 1;
int16_t OffSet = 0;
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
  if (!OpenTextRead(f, kSettingsFile)) return;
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
  IntField(line, OffSet, pos, ' ', st);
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

bool WriteSettings(const std::string& worldFile, const std::string& mobFile) {
  TextFile f;
  if (!OpenTextCreate(f, kSettingsFile)) return false;
  bool ok = WriteTextLine(f, "V0.50 Definition file") &&
            WriteTextLine(f, "Brief: " + BoolText(BriefMode)) &&
            WriteTextLine(f, "Colors: " + BoolText(ColorsOn)) &&
            WriteTextLine(f, "Compact: " + BoolText(CompactMode)) &&
            WriteTextLine(f, "Exits: " + BoolText(ShowExits)) &&
            WriteTextLine(f, "Track: " + BoolText(TrackMode)) &&
            WriteTextLine(f, "Palette: " + std::to_string(PaletteNumber)) &&
            WriteTextLine(f, "OffSet: " + std::to_string(OffSet)) &&
            WriteTextLine(f, std::string("Defeault: ") + (DefaultEditor == EditorTarget::Mobile ? "MOBILE" : "ROOM")) &&
            WriteTextLine(f, "DefWorld: " + worldFile) && WriteTextLine(f, "DefMob: " + mobFile) &&
            WriteTextLine(f, "DefExit:") && WriteTextBlock(f, DefExit) &&
            WriteTextLine(f, "DefExtra:") && WriteTextLine(f, DefExtra.keywords) &&
            WriteTextBlock(f, DefExtra.description) && WriteTextLine(f, "DefDesc:") &&
            WriteTextBlock(f, DefDesc) && FlushTextFile(f);
  int err = errno;
  CloseTextFile(f);
  errno = err;
  return ok;
}

}  // namespace rk
