#include "formats/boot_rules.h"

#include <algorithm>
#include <cstring>

#include "formats/record_words.h"

namespace rk {

namespace {

constexpr std::array<const char*, kWeights> kWeightNames = {"will not boot", "disabled at boot", "wrong in play",
                                                          "information"};

constexpr Weight kStop = Weight::kWillNotBoot;
constexpr Weight kDrop = Weight::kDisabledAtBoot;
constexpr Weight kPlay = Weight::kWrongInPlay;
constexpr Weight kInfo = Weight::kInformation;

// In the order of BootRule.
constexpr std::array<BootRuleRow, kBootRules> kBootRules_ = {{
    {BootRule::kStrayLine, kStop, "stray-line", "Lines where a record's head must stand",
     "discrete_load: a line that begins with neither \"#\" nor \"$\" (\"Format error ... offending line\")"},
    {BootRule::kHeadNumber, kStop, "head-number", "\"#\" lines without a number",
     "discrete_load: sscanf(\"#%d\") reads no number (\"Format error after ...\")"},
    {BootRule::kNoEnd, kStop, "no-end", "Files without their \"$\"",
     "discrete_load: the file ends before \"$\" (\"maybe the file is not terminated with '$'?\")"},
    {BootRule::kTableEndsEarly, kDrop, "table-ends-early", "Files the game stops reading before their last record",
     "discrete_load returns at a line that begins with \"$\", or at a head of 99999 and up"},
    {BootRule::kOpenText, kStop, "open-text", "Texts without their \"~\"",
     "fread_string: the file ends inside a text (\"format error at or near\")"},
    {BootRule::kLongText, kStop, "long-text", "Texts longer than the game takes",
     "fread_string: \"string too large\""},
    {BootRule::kReadsOn, kPlay, "reads-on", "Records the game reads on past their end",
     "the loader reads the record's fields from the lines of the records behind it"},
    {BootRule::kRoomNumbers, kStop, "room-numbers", "Location numbers lines that do not read",
     "parse_room: sscanf(\" %d %s %d \") must read 3 (tbaMUD: 3 or 6 of \" %d %s %s %s %s %d \") "
     "(\"Format error in roomflags/sector type\")"},
    {BootRule::kRoomBlock, kStop, "room-block", "Lines where \"D\", \"E\" or \"S\" must stand",
     "parse_room: \"Format error in room #%d (expecting D/E/S)\""},
    {BootRule::kRoomEnd, kStop, "room-end", "Files that end inside a location",
     "parse_room: the file ends before the location's \"S\""},
    {BootRule::kExitNumbers, kStop, "exit-numbers", "Exit numbers lines that do not read",
     "setup_dir: sscanf(\" %d %d %d \") must read 3 (\"Format error, room #%d, direction D%d\")"},
    {BootRule::kExitDirection, kStop, "exit-direction", "Exits of no direction",
     "setup_dir stores the exit at dir_option[n], past the room's exits"},
    {BootRule::kDiagonalExit, kDrop, "diagonal-exit", "Diagonal exits (directions 6 to 9)",
     "setup_dir: \"Diagonal direction disabled\" (the block's texts are then read as the location's lines)"},
    {BootRule::kTriggerLine, kDrop, "trigger-line", "Trigger lines that do not read",
     "dg_read_trigger: \"Error assigning trigger!\""},
    {BootRule::kMobileFlags, kStop, "mobile-flags", "Mobile flags lines that do not read",
     "parse_mobile: sscanf(\"%s %s %d %c\") must read 4 (tbaMUD: 4 or 10 words) "
     "(\"Format error after string section of mob\")"},
    {BootRule::kMobileType, kStop, "mobile-type", "Mobiles of a type the game does not take",
     "parse_mobile: \"Unsupported mob type\""},
    {BootRule::kMobileDice, kStop, "mobile-dice", "Mobile level and dice lines that do not read",
     "parse_simple_mob: sscanf(\" %d %d %d %dd%d+%d %dd%d+%d \") must read 9"},
    {BootRule::kMobileGold, kStop, "mobile-gold", "Mobile gold lines that do not read",
     "parse_simple_mob: sscanf(\" %d %d \") must read 2"},
    {BootRule::kMobilePosition, kStop, "mobile-position", "Mobile position lines that do not read",
     "parse_simple_mob: sscanf(\" %d %d %d \") must read 3"},
    {BootRule::kMobileEnd, kStop, "mobile-end", "Files that end inside a mobile",
     "parse_simple_mob: the file ends inside the numbers (\"but file ended!\")"},
    {BootRule::kNamedValuesEnd, kStop, "named-values-end", "Named values without their line \"E\"",
     "parse_enhanced_mob: \"Unterminated E section\" or \"Unexpected end of file\""},
    {BootRule::kNamedValueName, kDrop, "named-value-name", "Named values the game does not know",
     "interpret_espec: \"unrecognized espec keyword\" (the value is dropped)"},
    {BootRule::kObjectName, kStop, "object-name", "Objects without keywords",
     "parse_object: \"Null obj name or format error\""},
    {BootRule::kObjectFlags, kStop, "object-flags", "Object flags lines that do not read",
     "parse_object: sscanf(\" %d %s %s\") must read 3 (tbaMUD: 3, 4 or 13) (\"Format error in first numeric line\")"},
    {BootRule::kObjectValues, kStop, "object-values", "Object values lines that do not read",
     "parse_object: sscanf(\"%d %d %d %d\") must read 4 (\"Format error in second numeric line\")"},
    {BootRule::kObjectWeight, kStop, "object-weight", "Object weight lines that do not read",
     "parse_object: sscanf(\"%d %d %d\") must read 3 (tbaMUD: 3 to 5) (\"Format error in third numeric line\")"},
    {BootRule::kObjectBlock, kStop, "object-block", "Lines where \"E\", \"A\" or the next record must stand",
     "parse_object: \"Format error in (%c)\""},
    {BootRule::kObjectAffects, kStop, "object-affects", "Objects with more than 6 \"A\" lines",
     "parse_object: \"Too many A fields\""},
    {BootRule::kAffectNumbers, kStop, "affect-numbers", "\"A\" lines that do not read",
     "parse_object: sscanf(\" %d %d \") must read 2 (\"Format error in 'A' field\")"},
    {BootRule::kObjectEnd, kStop, "object-end", "Files that end inside an object",
     "parse_object: the file ends inside the record (\"Format error in object\")"},
    {BootRule::kDikuHead, kPlay, "diku-head", "Records DikuMUD reads under the number before them",
     "boot_world: fscanf(\" #%d\") fails and the number of the record before stays"},
    {BootRule::kDikuNumber, kPlay, "diku-number", "Words where DikuMUD reads a number",
     "fscanf(\" %d \") fails on a word: the value is lost and the fields behind it are read out of step"},
    {BootRule::kDikuWords, kPlay, "diku-words", "Words DikuMUD steps over in a location",
     "boot_world: fscanf(\" %s \") reads words until one begins with D, E or S"},
    {BootRule::kDikuEndless, kStop, "diku-endless", "Files that end inside a location (DikuMUD)",
     "boot_world reads words for D, E or S at the end of the file without end"},
    {BootRule::kDikuEmptyName, kStop, "diku-empty-name", "Empty names DikuMUD reads through",
     "fread_string gives no string for \"~\" alone, and boot_world and boot_zones read its first character"},
    {BootRule::kDikuOldMobile, kPlay, "diku-old-mobile", "Mobiles DikuMUD reads in its older layout",
     "read_mobile: a type other than S is read as the detailed monster of the old files"},
    {BootRule::kDikuAffects, kPlay, "diku-affects", "\"A\" lines beyond DikuMUD's two",
     "read_object: MAX_OBJ_AFFECT is 2"},
    {BootRule::kDikuExtraLate, kPlay, "diku-extra-late", "Extra descriptions behind the \"A\" lines",
     "read_object reads the E blocks in front of the A lines only"},
    {BootRule::kDikuNoDollar, kStop, "diku-no-dollar", "Files without a line that begins with \"$\"",
     "generate_indices: the file ends before \"$\" (\"generate indices\")"},
    {BootRule::kZoneEmpty, kStop, "zone-empty", "Zone files without commands", "load_zones: \"is empty!\""},
    {BootRule::kZoneHead, kStop, "zone-head", "Zone heads without a number",
     "load_zones: sscanf(\"#%hd\") reads no number (\"Format error in %s, line %d\")"},
    {BootRule::kZoneNumbers, kStop, "zone-numbers", "Zone numbers lines that do not read",
     "load_zones: sscanf(\" %hd %hd %d %d \") must read 4 (tbaMUD: 4 or 10) (\"Format error in numeric constant line\")"},
    {BootRule::kZoneNoBuilders, kInfo, "zone-no-builders", "Zones tbaMUD reads without a builders line",
     "load_zones: \"Format error in numeric constant line of %s, attempting to fix\""},
    {BootRule::kZoneRange, kStop, "zone-range", "Zones whose bottom lies above their top",
     "load_zones: \"Zone %d bottom (%d) > top (%d)\""},
    {BootRule::kZoneCommand, kStop, "zone-command", "Reset lines that do not read",
     "load_zones: sscanf of the command's numbers fails (\"Format error in %s, line %d\")"},
    {BootRule::kZoneUncounted, kStop, "zone-count", "Reset lines that upset the count of commands",
     "load_zones counts the lines that begin with a command letter and a blank (and \"S\" alone) first: "
     "\"Zone command count mismatch\""},
    {BootRule::kZoneUnknown, kDrop, "zone-unknown", "Reset commands the game does not know",
     "reset_zone: \"unknown cmd in reset table; cmd disabled\""},
    {BootRule::kDikuZoneUnknown, kStop, "diku-zone-unknown", "Reset commands DikuMUD stops on",
     "reset_zone: \"Undefd cmd in reset table\" and exit"},
    {BootRule::kZoneEnd, kStop, "zone-end", "Files that end inside a zone",
     "load_zones: \"premature end of file\" (DikuMUD's boot_zones reads on past the end)"},
    {BootRule::kRoomBelowZone, kStop, "room-below-zone", "Locations out of their zones' order",
     "parse_room: \"Room #%d is below zone %d\" (the locations are read in the order of the zones)"},
    {BootRule::kRoomNoZone, kStop, "room-no-zone", "Locations above every zone",
     "parse_room: \"Room %d is outside of any zone\""},
    {BootRule::kNoRecords, kStop, "no-records", "Kinds without any record",
     "index_boot: \"boot error - 0 records counted\""},
}};

// A text read up to its "~" that holds nothing but blanks and line ends.
bool BlankText(std::string_view text) {
  return text.substr(0, text.find('~')).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// C's atoi: blanks, a sign, digits; 0 without any.
int32_t Atoi(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && Space(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && Digit(s[i]); ++i) v = std::min<int64_t>(v * 10 + (s[i] - '0'), INT32_MAX);
  return static_cast<int32_t>(negative ? -v : v);
}

std::string Shown(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  constexpr size_t kMost = 40;
  return s.size() > kMost ? std::string(s.substr(0, kMost)) + "..." : std::string(s);
}

// The limits of each family: the longest text its fread_string takes.
constexpr std::array<int, kWorldFamilies> kLongestText = {4096, 8192, 49152};
constexpr int kReadSize = 256;     // get_line's buffer (fgets reads one byte less)
constexpr int kStringPiece = 512;  // fread_string's buffer of CircleMUD and tbaMUD
constexpr int kMaxAffects = 6;     // CircleMUD's and tbaMUD's MAX_OBJ_AFFECT
constexpr int kDikuAffects = 2;    // DikuMUD's

// The bytes handed in, read as the loaders read their FILE: fgets pieces,
// get_line, fread_string, and for DikuMUD fscanf's words and numbers.
struct Reader {
  std::string_view b;
  size_t pos = 0;
  WorldFamily family;
  // What tbaMUD's run met that the other families read otherwise: a text
  // not ended as all three end it, or longer than CircleMUD's third; a line
  // cut short; a "*" line skipped (which DikuMUD reads as words).
  bool unlikeCircle = false;
  bool unlikeDiku = false;

  bool AtEnd() const { return pos >= b.size(); }
  // fgets(buf, n): up to n - 1 bytes, or through the line end.
  std::string_view Fgets(size_t n) {
    const size_t rest = b.size() - pos;
    const size_t most = std::min(rest, n - 1);
    const void* lf = std::memchr(b.data() + pos, '\n', most);
    const size_t len = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (b.data() + pos)) + 1 : most;
    const std::string_view s = b.substr(pos, len);
    pos += len;
    return s;
  }
  // get_line: the next line that is neither empty nor begins with "*",
  // without its line end; false at the end. `at`: where it begins.
  bool GetLine(std::string_view& out, size_t& at) {
    for (;;) {
      if (AtEnd()) return false;
      at = pos;
      std::string_view s = Fgets(kReadSize);
      if (s.empty()) return false;
      if (s.back() != '\n' && !AtEnd()) unlikeCircle = unlikeDiku = true;
      if (s[0] == '*') unlikeDiku = true;
      if (s[0] == '*' || s[0] == '\n' || s[0] == '\r') continue;
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
      out = s;
      return true;
    }
  }
  // The next line as get_line would give it, without taking it.
  bool PeekLine(std::string_view& out, size_t& at) {
    const size_t p = pos;
    const bool got = GetLine(out, at);
    pos = p;
    return got;
  }

  // fread_string of the family. `empty`: it gave no string (the game's
  // NULL: "~" first on the text's first line).
  enum class Text { kRead, kOpen, kLong };
  Text ReadString(bool& empty) {
    const int longest = kLongestText[FamilySlot(family)];
    empty = false;
    // The usual text ends with a "~" last on its line that no "~" comes
    // before: all three loaders end it there. Its lines are counted as
    // each loader counts them (a line end becomes CR LF) within a margin.
    if (const void* t = std::memchr(b.data() + pos, '~', b.size() - pos)) {
      const size_t at = static_cast<size_t>(static_cast<const char*>(t) - b.data());
      size_t e = at + 1;
      if (e < b.size() && b[e] == '\r') ++e;
      if (e < b.size() && b[e] == '\n') {
        // A text shorter than a piece holds no line too long for one; a
        // text a third of the longest holds fewer line ends than would
        // make it one.
        const size_t bytes = at - pos;
        if (bytes * 3 + 2 < static_cast<size_t>(longest) &&
            (bytes + 2 < static_cast<size_t>(kStringPiece) - 1 || LinesShort(pos, e + 1))) {
          empty = at == pos && (family != WorldFamily::kDiku || b[at + 1] == '\n');
          if (bytes * 3 + 2 >= static_cast<size_t>(kLongestText[FamilySlot(WorldFamily::kDiku)]))
            unlikeCircle = unlikeDiku = true;
          pos = e + 1;
          return Text::kRead;
        }
      }
    }
    unlikeCircle = unlikeDiku = true;
    return family == WorldFamily::kDiku ? DikuString(empty, longest) : PieceString(empty, longest);
  }

  // Whether no line in [from, to) is as long as a piece of fread_string.
  bool LinesShort(size_t from, size_t to) const {
    for (size_t p = from; p < to;) {
      const void* lf = std::memchr(b.data() + p, '\n', to - p);
      const size_t e = lf ? static_cast<size_t>(static_cast<const char*>(lf) - b.data()) : to;
      if (e - p + 1 >= static_cast<size_t>(kStringPiece) - 1) return false;
      p = e + 1;
    }
    return true;
  }

  // CircleMUD's and tbaMUD's fread_string, piece by piece of 511 bytes:
  // CircleMUD ends the text at the first "~" of a piece, tbaMUD at a piece
  // whose last character before its line end is "~".
  Text PieceString(bool& empty, int longest) {
    int length = 0;
    bool first = true;
    for (;;) {
      if (AtEnd()) return Text::kOpen;
      const std::string_view s = Fgets(kStringPiece);
      int take;  // what the piece adds to the text
      bool done;
      if (family == WorldFamily::kCircle) {
        const size_t t = s.find('~');
        done = t != std::string_view::npos;
        take = done ? static_cast<int>(t) : static_cast<int>(s.size()) + 1;
        if (done && first && t == 0) empty = true;
      } else {
        std::string_view body = s;
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
        done = !body.empty() && body.back() == '~';
        take = done ? static_cast<int>(body.size()) - 1 : static_cast<int>(body.size()) + 2;
        if (done && first && body.size() == 1) empty = true;
      }
      if (length + take >= longest) return Text::kLong;
      length += take;
      first = false;
      if (done) return Text::kRead;
    }
  }

  // DikuMUD's fread_string: lines up to one whose last character other
  // than white space, before its last character (taken for the line end),
  // is "~".
  Text DikuString(bool& empty, int longest) {
    int length = 0;
    bool first = true;
    for (;;) {
      if (AtEnd()) return Text::kOpen;
      const std::string_view s = Fgets(b.size() - pos + 1);
      if (length + static_cast<int>(s.size()) > longest) return Text::kLong;
      std::string_view body = s.substr(0, s.size() - 1);
      while (!body.empty() && Space(body.back())) body.remove_suffix(1);
      const bool done = !body.empty() && body.back() == '~';
      if (done && first && s == "~\n") empty = true;
      length += static_cast<int>(s.size()) + (done ? 0 : 1);
      first = false;
      if (done) return Text::kRead;
    }
  }

  // fscanf's white space, a number, a word, a character.
  void SkipSpace() {
    while (pos < b.size() && Space(b[pos])) ++pos;
  }
  bool Number(int32_t* value = nullptr) {
    SkipSpace();
    size_t p = pos;
    if (p < b.size() && (b[p] == '-' || b[p] == '+')) ++p;
    const size_t d = p;
    while (p < b.size() && Digit(b[p])) ++p;
    if (p == d) return false;
    if (value) *value = Atoi(b.substr(pos, p - pos));
    pos = p;
    return true;
  }
  std::string_view Word() {
    SkipSpace();
    const size_t from = pos;
    while (pos < b.size() && !Space(b[pos])) ++pos;
    return b.substr(from, pos - from);
  }
  bool Literal(char c) {
    if (pos < b.size() && b[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  std::string_view WordAt() const {
    size_t e = pos;
    while (e < b.size() && !Space(b[e])) ++e;
    return b.substr(pos, e - pos);
  }
};

constexpr size_t kNone = static_cast<size_t>(-1);

// Where the first line from line `from` on that begins with "$" begins, or
// kNone.
size_t DollarLine(std::string_view b, int from) {
  int line = 0;
  for (size_t p = 0; p < b.size(); ++line) {
    if (line >= from && b[p] == '$') return p;
    const void* lf = std::memchr(b.data() + p, '\n', b.size() - p);
    if (!lf) break;
    p = static_cast<size_t>(static_cast<const char*>(lf) - b.data()) + 1;
  }
  return kNone;
}

// The findings' places made lines: each place's line ends in front of it.
void PlacesToLines(std::string_view b, std::vector<BootFinding>& findings, const std::vector<size_t>& at) {
  std::vector<size_t> order(at.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&at](size_t x, size_t y) { return at[x] < at[y]; });
  size_t counted = 0;
  int lines = 0;
  for (size_t k : order) {
    const size_t to = std::min(at[k], b.size());
    if (to > counted) {
      lines += static_cast<int>(std::count(b.data() + counted, b.data() + to, '\n'));
      counted = to;
    }
    findings[k].line = lines;
  }
}

// A word of decimal digits, with a sign allowed: what fscanf's %d reads whole.
bool NumberText(std::string_view w) {
  size_t d = !w.empty() && (w[0] == '-' || w[0] == '+') ? 1 : 0;
  if (d == w.size()) return false;
  for (; d < w.size(); ++d)
    if (!Digit(w[d])) return false;
  return true;
}
// sscanf of conversions apart by blanks only, each a slot: 'd' a number,
// 's' a word, 'c' a character (" %d %s %c"): when every word a %d takes
// is a whole number, sscanf takes the line word by word. -2 when one is
// not (the whole reading is needed then).
int ScanSlots(std::string_view in, std::string_view slots, std::string_view* out, int cap) {
  size_t i = 0;
  int count = 0;
  for (const char conv : slots) {
    while (i < in.size() && Space(in[i])) ++i;
    if (i >= in.size()) return count == 0 ? -1 : count;
    const size_t from = i;
    if (conv == 'c') {
      i = from + 1;
    } else {
      while (i < in.size() && !Space(in[i])) ++i;
      if (conv == 'd' && !NumberText(in.substr(from, i - from))) return -2;
    }
    if (out && count < cap) out[count] = in.substr(from, i - from);
    ++count;
  }
  return count;
}

// A line read by a format of slots: quickly where it can be, else whole.
// `words`, when given: whether its numbers were whole words.
int Scan(std::string_view in, std::string_view slots, std::string_view format, std::string_view* out, int cap,
         bool* words = nullptr) {
  const int quick = ScanSlots(in, slots, out, cap);
  if (words) *words = quick != -2;
  return quick != -2 ? quick : ScanFormat(in, format, out, cap);
}

// A 16-bit field from a word, as Roomkit's reader of exits takes it: 0
// when it is no number of that width.
int16_t Number16(std::string_view word) {
  const std::optional<int32_t> v = NumberWord(word);
  return v && *v >= INT16_MIN && *v <= INT16_MAX ? static_cast<int16_t>(*v) : 0;
}

// A line of one word (a block's letter line: "D0", "E", "S").
bool OneWord(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && !Space(line[i])) ++i;
  while (i < line.size() && Space(line[i])) ++i;
  return i == line.size();
}

// A run of one loader over bytes, with its findings.
struct Run {
  Reader r;
  BootRun out;
  BootMode mode;
  LoaderKind kind;

  std::vector<size_t> at_;  // where each finding stands in the bytes
  // tbaMUD's run: whether CircleMUD and DikuMUD would read the bytes as it
  // does (no shape that they read otherwise met).
  bool likeCircle = true;
  bool likeDiku = true;
  bool plainLinks = true;  // the exits' words as Roomkit's reader of exits takes them
  void Unlike(bool circle) {
    if (circle) likeCircle = false;
    likeDiku = false;
  }
  // A line DikuMUD reads word by word (with fscanf) reads as sscanf reads
  // it when it holds just the numbers taken: `probe` takes them and one
  // word more, and must make `n` conversions.
  void DikuNumbers(std::string_view line, std::string_view probe, int n) {
    if (Tba() && likeDiku && ScanFormat(line, probe) != n) likeDiku = false;
  }
  void DikuNumberWords(const std::string_view* words, int from, int to) {
    for (int k = from; Tba() && likeDiku && k < to; ++k)
      if (!NumberText(words[k])) likeDiku = false;
  }
  void DikuOneWord(std::string_view line) {
    if (Tba() && likeDiku && !OneWord(line)) likeDiku = false;
  }

  void Note(BootRule rule, size_t at, int32_t value = 0, std::string word = {}) {
    out.findings.push_back({rule, 0, value, std::move(word)});
    at_.push_back(at);
  }
  // A finding that stops the boot.
  bool Stop(BootRule rule, size_t at, int32_t value = 0, std::string word = {}) {
    Note(rule, at, value, std::move(word));
    out.stopped = true;
    return false;
  }
  // The bytes ended inside a record: the file's end stops the boot with
  // `rule`, the end of a piece asks for more.
  bool Ended(BootRule rule, size_t at) {
    if (!mode.fileEnds) {
      out.wantsMore = true;
      return false;
    }
    return Stop(rule, at);
  }
  bool Text(size_t line) {
    bool empty;
    return Text(line, empty);
  }
  // A text, its findings at its first line.
  bool Text(size_t, bool& empty) {
    const size_t from = r.pos;
    switch (r.ReadString(empty)) {
      case Reader::Text::kRead: return true;
      case Reader::Text::kOpen: return Ended(BootRule::kOpenText, from);
      case Reader::Text::kLong: return Stop(BootRule::kLongText, from, kLongestText[FamilySlot(r.family)]);
    }
    return false;
  }
  bool First() const { return out.records <= 1; }

  // ---- CircleMUD and tbaMUD ----

  bool Tba() const { return r.family == WorldFamily::kTba; }

  // The trigger lines behind a location or a mobile: fread_letter skips
  // white space and looks for "T".
  void Triggers() {
    if (!Tba()) return;
    for (;;) {
      r.SkipSpace();
      if (r.AtEnd() || r.b[r.pos] != 'T') return;
      std::string_view line;
      size_t at;
      if (!r.GetLine(line, at)) return;
      Unlike(true);
      out.signs.tbaLines = out.signs.tbaLines || First();
      if (ScanFormat(line, "%7s %d") != 2) Note(BootRule::kTriggerLine, at, 0, Shown(line));
    }
  }

  bool Room(size_t head) {
    bool empty = false;
    // DikuMUD takes a name that begins with "$" for the end of its table
    // (its fscanf of the head reads the blanks and line ends behind it).
    {
      size_t p = r.pos;
      while (p < r.b.size() && Space(r.b[p])) ++p;
      if (p < r.b.size() && r.b[p] == '$') Unlike(false);
    }
    const size_t nameAt = r.pos;
    if (!Text(head, empty)) return false;
    const size_t descriptionAt = r.pos;
    if (!Text(head)) return false;
    if (empty) Unlike(false);
    if (First()) {
      out.links.noName = BlankText(r.b.substr(nameAt, descriptionAt - nameAt));
      out.links.noDescription = BlankText(r.b.substr(descriptionAt, r.pos - descriptionAt));
    }
    std::string_view line;
    size_t at;
    if (!r.GetLine(line, at)) return Ended(BootRule::kRoomEnd, head);
    std::string_view words[6];
    bool whole = false;
    const int n = Tba() ? Scan(line, "dssssd", " %d %s %s %s %s %d ", words, 6, &whole)
                        : Scan(line, "dsd", " %d %s %d ", words, 3, &whole);
    if (!whole) plainLinks = false;
    // CircleMUD reads the third word as a number, tbaMUD as a word.
    if (n != 3 || !NumberText(words[2])) Unlike(true);
    DikuNumberWords(words, 1, 3);  // three words: the sixth-word format read no fourth
    if (First() && Tba() && n >= 1) out.links.zone = Number16(words[0]);
    if (First()) {
      out.signs.tbaLines = Tba() && n == 6;
      bool letters = false;
      if (n >= 2) {
        const std::optional<int32_t> flags = FlagsWord(words[1], &letters);
        out.death = flags && (*flags & 2) != 0;
      }
      out.signs.circleLines = letters;
    }
    if (!(n == 3 || (Tba() && n == 6))) return Stop(BootRule::kRoomNumbers, at, n, Shown(line));
    for (;;) {
      if (!r.GetLine(line, at)) return Ended(BootRule::kRoomEnd, head);
      DikuOneWord(line);
      switch (line[0]) {
        case 'D':
          if (!Exit(line, at, head)) return false;
          break;
        case 'E':
          if (!Text(at) || !Text(at)) return false;
          break;
        case 'S':
          Triggers();
          return true;
        default:
          return Stop(BootRule::kRoomBlock, at, 0, Shown(line));
      }
    }
  }

  // A "D" block of a location, its line `line` at `at`: setup_dir's
  // reading; false when the loader stopped or the bytes ended.
  bool Exit(std::string_view line, size_t at, size_t head) {
    const int32_t dir = Atoi(line.substr(1));
    if (Tba() && dir >= 6 && dir <= 9) {
      Note(BootRule::kDiagonalExit, at, dir);
      return true;
    }
    if (dir < 0 || dir > 5) return Stop(BootRule::kExitDirection, at, dir);
    if (!NumberText(line.substr(1)) || line[1] == '-' || line[1] == '+') plainLinks = false;
    if (!Text(at) || !Text(at)) return false;
    std::string_view numbers;
    size_t n2;
    if (!r.GetLine(numbers, n2)) return Ended(BootRule::kRoomEnd, head);
    std::string_view exit[4];
    bool whole = false;
    const int read = Scan(numbers, "ddds", " %d %d %d %s", exit, 4, &whole);
    if (read < 3) return Stop(BootRule::kExitNumbers, n2, dir, Shown(numbers));
    if (read > 3) Unlike(false);
    if (read != 3 || !whole) plainLinks = false;
    if (First() && Tba()) {
      const size_t d = static_cast<size_t>(dir);
      out.links.doorType[d] = Number16(exit[0]);
      out.links.key[d] = NumberWord(exit[1]).value_or(0);
      out.links.to[d] = NumberWord(exit[2]).value_or(0);
    }
    return true;
  }

  bool KnownValue(std::string_view name) const { return KnownValue(name, r.family); }
  static bool KnownValue(std::string_view name, WorldFamily family) {
    static constexpr const char* kNames[] = {"BareHandAttack", "Str", "StrAdd", "Int", "Wis", "Dex", "Con", "Cha",
                                             "SavingPara", "SavingRod", "SavingPetri", "SavingBreath", "SavingSpell"};
    const size_t known = family == WorldFamily::kTba ? std::size(kNames) : 8;
    for (size_t k = 0; k < known; ++k) {
      const std::string_view n = kNames[k];
      if (n.size() == name.size() &&
          std::equal(n.begin(), n.end(), name.begin(), [](char a, char c) { return Upper(a) == Upper(c); }))
        return true;
    }
    return false;
  }

  bool Mobile(size_t head) {
    for (int k = 0; k < 4; ++k)
      if (!Text(head)) return false;
    std::string_view line;
    size_t at;
    if (!r.GetLine(line, at)) return Ended(BootRule::kMobileEnd, head);
    std::string_view words[10];
    char letter = 0;
    int n;
    bool fits;
    if (Tba()) {
      n = ScanFormat(line, "%s %s %s %s %s %s %s %s %d %c", words, 10);
      fits = n == 10 || n == 4;
      if (fits) letter = n == 10 ? words[9][0] : words[3][0];
    } else {
      n = ScanFormat(line, "%s %s %d %c", words, 4);
      fits = n == 4;
      if (fits) letter = words[3][0];
    }
    if (First()) {
      out.signs.tbaLines = Tba() && n == 10;
      bool letters = false;
      for (int w = 0; w < std::min(n, 2); ++w) {
        bool l = false;
        FlagsWord(words[w], &l);
        letters = letters || l;
      }
      out.signs.circleLines = letters || (fits && Upper(letter) == 'E');
    }
    if (!fits) return Stop(BootRule::kMobileFlags, at, n, Shown(line));
    if (Upper(letter) != 'S' && Upper(letter) != 'E') return Stop(BootRule::kMobileType, at, 0, std::string(1, letter));
    if (Tba()) {
      // Four words (the ten-word format read no fifth): CircleMUD's read
      // takes the third as a number, DikuMUD's all three and "S".
      if (n != 4 || !NumberText(words[2])) Unlike(true);
      DikuNumberWords(words, 0, 2);
      if (words[3] != "S") Unlike(false);
    }
    // Each line's numbers, and one word more that must not stand there.
    static constexpr struct {
      const char* format;
      int reads;
      BootRule rule;
    } kLines[] = {
        {" %d %d %d %dd%d+%d %dd%d+%d %s", 9, BootRule::kMobileDice},
        {" %d %d %s", 2, BootRule::kMobileGold},
        {" %d %d %d %s", 3, BootRule::kMobilePosition},
    };
    for (const auto& l : kLines) {
      if (!r.GetLine(line, at)) return Ended(BootRule::kMobileEnd, head);
      const int read = ScanFormat(line, l.format);
      if (read < l.reads) return Stop(l.rule, at, 0, Shown(line));
      if (read > l.reads) Unlike(false);
    }
    if (Upper(letter) == 'E') {
      for (;;) {
        if (!r.GetLine(line, at)) return Ended(BootRule::kNamedValuesEnd, head);
        if (line == "E") break;
        if (line[0] == '#') return Stop(BootRule::kNamedValuesEnd, at);
        const size_t colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        const bool known = colon != std::string_view::npos && KnownValue(name);
        if (!known) Note(BootRule::kNamedValueName, at, 0, Shown(name));
        // CircleMUD knows fewer names.
        else if (Tba() && !KnownValue(name, WorldFamily::kCircle)) Unlike(true);
      }
    }
    Triggers();
    return true;
  }

  // Returns with the line that ends the object ("#" or "$") in `next`, or
  // at the end of the bytes (`next` empty).
  bool Object(size_t head, std::string_view& next, size_t& nextAt) {
    next = {};
    bool empty = false;
    if (!Text(head, empty)) return false;
    if (empty) return Stop(BootRule::kObjectName, head);
    for (int k = 0; k < 3; ++k)
      if (!Text(head)) return false;
    std::string_view line;
    size_t at;
    if (!r.GetLine(line, at)) return Ended(BootRule::kObjectEnd, head);
    std::string_view words[13];
    const int n = Tba() ? ScanFormat(line, " %d %s %s %s %s %s %s %s %s %s %s %s %s", words, 13)
                        : ScanFormat(line, " %d %s %s", words, 3);
    if (First()) {
      out.signs.tbaLines = Tba() && n == 13;
      bool letters = false;
      for (int w = 1; w < std::min(n, 3); ++w) {
        bool l = false;
        FlagsWord(words[w], &l);
        letters = letters || l;
      }
      out.signs.circleLines = letters;
    }
    if (!(n == 3 || (Tba() && (n == 4 || n == 13)))) return Stop(BootRule::kObjectFlags, at, n, Shown(line));
    if (n != 3) Unlike(true);
    DikuNumberWords(words, 1, 3);
    if (!r.GetLine(line, at)) return Ended(BootRule::kObjectEnd, head);
    const int values = ScanFormat(line, "%d %d %d %d %s");
    if (values < 4) return Stop(BootRule::kObjectValues, at, 0, Shown(line));
    if (values > 4) Unlike(false);
    if (!r.GetLine(line, at)) return Ended(BootRule::kObjectEnd, head);
    DikuNumbers(line, "%d %d %d %s", 3);
    const bool weighs = Tba() ? ScanFormat(line, "%d %d %d %d %d") >= 3 : ScanFormat(line, "%d %d %d") == 3;
    if (!weighs) return Stop(BootRule::kObjectWeight, at, 0, Shown(line));
    int affects = 0;
    for (;;) {
      if (!r.GetLine(line, at)) {
        // The end of the bytes here is where the next record's head stands.
        if (!mode.fileEnds) return true;
        return Stop(BootRule::kObjectEnd, head);
      }
      if (line[0] != '#' && line[0] != '$') DikuOneWord(line);
      switch (line[0]) {
        case 'E':
          if (affects > 0) Unlike(false);  // DikuMUD reads no extra behind an affect
          if (!Text(at) || !Text(at)) return false;
          break;
        case 'A': {
          ++affects;
          if (affects > kDikuAffects) Unlike(false);
          if (affects > kMaxAffects) return Stop(BootRule::kObjectAffects, at, kMaxAffects);
          std::string_view numbers;
          size_t n2;
          if (!r.GetLine(numbers, n2)) return Ended(BootRule::kObjectEnd, head);
          const int read = ScanFormat(numbers, " %d %d %s");
          if (read < 2) return Stop(BootRule::kAffectNumbers, n2, 0, Shown(numbers));
          if (read > 2) Unlike(false);
          break;
        }
        case 'T':
          if (!Tba()) return Stop(BootRule::kObjectBlock, at, 0, Shown(line));
          Unlike(true);
          out.signs.tbaLines = out.signs.tbaLines || First();
          if (ScanFormat(line, "%s %d") != 2) Note(BootRule::kTriggerLine, at, 0, Shown(line));
          break;
        case '$':
        case '#':
          next = line;
          nextAt = at;
          return true;
        default:
          return Stop(BootRule::kObjectBlock, at, 0, Shown(line));
      }
    }
  }

  // discrete_load over the bytes.
  void Discrete() {
    std::string_view line;
    size_t at = 0;
    bool pending = false;  // `line` ended an object and is not yet handled
    for (;;) {
      if (!pending) {
        if (mode.resync && out.records > 0) {
          std::string_view peek;
          size_t peekAt;
          if (r.PeekLine(peek, peekAt) && HeadNumber(peek)) return InStep(peekAt);
        }
        if (!r.GetLine(line, at)) {
          if (mode.fileEnds) {
            Stop(BootRule::kNoEnd, r.pos);
            return Close();
          }
          return InStep(r.pos);
        }
      }
      pending = false;
      if (mode.resync && out.records > 0 && HeadNumber(line)) return InStep(at);
      if (line[0] == '$') return TableEnd(at);
      if (line[0] != '#') {
        Stop(BootRule::kStrayLine, at, 0, Shown(line));
        return Close();
      }
      // sscanf("#%d"): the "#", blanks, a sign and digits.
      size_t d = 1;
      while (d < line.size() && Space(line[d])) ++d;
      const size_t number = d;
      if (d < line.size() && (line[d] == '-' || line[d] == '+')) ++d;
      if (d >= line.size() || !Digit(line[d])) {
        Stop(BootRule::kHeadNumber, at, 0, Shown(line));
        return Close();
      }
      if (Atoi(line.substr(number)) >= 99999) return TableEnd(at);
      // DikuMUD reads on behind a location's number into its name.
      while (d < line.size() && Digit(line[d])) ++d;
      while (d < line.size() && Space(line[d])) ++d;
      if (d < line.size() && kind == LoaderKind::kRoom) Unlike(false);
      ++out.records;
      bool ok;
      if (kind == LoaderKind::kRoom) {
        ok = Room(at);
      } else if (kind == LoaderKind::kMobile) {
        ok = Mobile(at);
      } else {
        ok = Object(at, line, at);
        if (ok && line.empty()) return InStep(r.pos);
        pending = ok;
      }
      if (!ok) return Close();
    }
  }
  void InStep(size_t at) {
    out.inStep = true;
    out.consumed = at;
  }
  void TableEnd(size_t at) {
    out.tableEnded = true;
    if (!mode.tail) Note(BootRule::kTableEndsEarly, at);
    out.consumed = r.pos;
  }
  void Close() { out.consumed = r.pos; }

  // ---- DikuMUD ----

  // A number where fscanf reads one; a finding when it cannot (once for a
  // place: fscanf stands at the word, and the numbers behind it fail there
  // too).
  size_t failedAt = kNone;
  bool DikuNumber(int32_t* value = nullptr) {
    if (r.Number(value)) return true;
    r.SkipSpace();
    if (r.AtEnd()) return false;
    if (r.pos != failedAt) Note(BootRule::kDikuNumber, r.pos, 0, Shown(r.WordAt()));
    failedAt = r.pos;
    return false;
  }
  bool DikuDice() {
    r.SkipSpace();
    const size_t line = r.pos;
    const std::string word(Shown(r.WordAt()));
    const bool read = r.Number() && r.Literal('d') && r.Number() && r.Literal('+') && r.Number();
    if (!read && !r.AtEnd()) {
      if (line != failedAt) Note(BootRule::kDikuNumber, line, 0, word);
      failedAt = r.pos;
    }
    r.SkipSpace();
    return read;
  }

  bool DikuRoom(size_t head) {
    bool empty = false;
    if (!Text(head, empty)) return false;
    if (empty) return Stop(BootRule::kDikuEmptyName, head);
    const bool endMarker = !r.b.empty() && NameIsDollar();
    if (endMarker) return true;
    if (!Text(head)) return false;
    DikuNumber();  // the zone, which the game skips
    int32_t flags = 0;
    const bool flagsRead = DikuNumber(&flags);
    if (First()) out.death = flagsRead && (flags & 2) != 0;
    DikuNumber();
    int steppedOver = 0;
    size_t steppedLine = 0;
    std::string stepped;
    for (;;) {
      r.SkipSpace();
      const size_t at = r.pos;
      const std::string_view w = r.Word();
      r.SkipSpace();
      if (w.empty()) {
        if (!mode.fileEnds) {
          out.wantsMore = true;
          return false;
        }
        return Stop(BootRule::kDikuEndless, head);
      }
      if (w[0] == 'D') {
        const int32_t dir = Atoi(w.substr(1));
        if (dir < 0 || dir > 5) return Stop(BootRule::kExitDirection, at, dir);
        if (!Text(at) || !Text(at)) return false;
        DikuNumber();
        DikuNumber();
        DikuNumber();
      } else if (w[0] == 'E') {
        if (!Text(at) || !Text(at)) return false;
      } else if (w[0] == 'S') {
        break;
      } else {
        if (steppedOver++ == 0) {
          stepped = Shown(w);
          steppedLine = at;
        }
      }
    }
    if (steppedOver > 0) Note(BootRule::kDikuWords, steppedLine, steppedOver, stepped);
    return true;
  }
  // Whether the name just read began with "$": the end of DikuMUD's table.
  size_t nameStart = 0;
  bool NameIsDollar() const { return nameStart < r.b.size() && r.b[nameStart] == '$'; }

  void DikuRooms() {
    for (;;) {
      r.SkipSpace();
      if (mode.resync && out.records > 0 && (r.pos == 0 || r.b[r.pos - 1] == '\n')) {
        std::string_view peek;
        size_t peekAt;
        if (r.PeekLine(peek, peekAt) && HeadNumber(peek)) return InStep(r.pos);
      }
      if (r.AtEnd()) {
        if (!mode.fileEnds) return InStep(r.pos);
        Stop(BootRule::kNoEnd, r.pos);
        return Close();
      }
      const size_t at = r.pos;
      // A head fscanf cannot read leaves the number of the record before;
      // behind it the name is read all the same, and "$" ends the table.
      bool headRead = true;
      std::string stray;
      if (r.Literal('#')) {
        headRead = r.Number();
        r.SkipSpace();
      } else {
        headRead = false;
        stray = Shown(r.WordAt());
      }
      nameStart = r.pos;
      ++out.records;
      const size_t noted = out.findings.size();
      const bool ok = DikuRoom(at);
      if (ok && NameIsDollar()) {
        --out.records;
        return TableEnd(at);
      }
      // A "$" there is the table's end as meant, whatever its name's end.
      const bool dollar = nameStart < r.b.size() && r.b[nameStart] == '$';
      if (!headRead && !dollar) {
        out.findings.insert(out.findings.begin() + static_cast<std::ptrdiff_t>(noted), {BootRule::kDikuHead, 0, 0, stray});
        at_.insert(at_.begin() + static_cast<std::ptrdiff_t>(noted), at);
      }
      if (!ok) return Close();
    }
  }

  // read_mobile and read_object read one record from behind its head.
  void DikuRecord() {
    // The head line, as generate_indices takes it.
    const size_t head = r.pos;
    r.Fgets(81);
    ++out.records;
    const bool ok = kind == LoaderKind::kMobile ? DikuMobile(head) : DikuObject(head);
    if (!ok) return Close();
    InStep(r.pos);
    // generate_indices stops at the first line behind the head that begins
    // with "$" (a run over more bytes than the record's does not look).
    if (mode.resync) return;
    if (const size_t at = DollarLine(r.b, 1); at != kNone) {
      out.tableEnded = true;
      Note(BootRule::kTableEndsEarly, at);
    }
  }

  bool DikuMobile(size_t head) {
    for (int k = 0; k < 4; ++k)
      if (!Text(head)) return false;
    for (int k = 0; k < 3; ++k) DikuNumber();
    r.SkipSpace();
    const size_t at = r.pos;
    if (r.AtEnd()) return true;
    const char letter = r.b[r.pos++];
    r.SkipSpace();
    if (letter != 'S') {
      Note(BootRule::kDikuOldMobile, at, 0, std::string(1, letter));
      return true;
    }
    for (int k = 0; k < 3; ++k) DikuNumber();
    DikuDice();
    DikuDice();
    for (int k = 0; k < 5; ++k) DikuNumber();
    return true;
  }

  bool DikuObject(size_t head) {
    for (int k = 0; k < 4; ++k)
      if (!Text(head)) return false;
    for (int k = 0; k < 10; ++k) DikuNumber();
    r.SkipSpace();
    size_t at = r.pos;
    std::string_view w = r.Word();
    while (!w.empty() && w[0] == 'E') {
      if (!Text(at) || !Text(at)) return false;
      r.SkipSpace();
      at = r.pos;
      w = r.Word();
    }
    int affects = 0;
    for (; affects < kDikuAffects && !w.empty() && w[0] == 'A'; ++affects) {
      DikuNumber();
      DikuNumber();
      r.SkipSpace();
      at = r.pos;
      w = r.Word();
    }
    if (!w.empty() && w[0] == 'A') Note(BootRule::kDikuAffects, at, kDikuAffects);
    else if (!w.empty() && w[0] == 'E') Note(BootRule::kDikuExtraLate, at);
    return true;
  }
};

}  // namespace

const char* WeightName(Weight w) { return kWeightNames[WeightSlot(w)]; }

const BootRuleRow& RuleRow(BootRule rule) { return kBootRules_[static_cast<size_t>(rule)]; }
const std::array<BootRuleRow, kBootRules>& BootRuleRows() { return kBootRules_; }

namespace {

// The formats of the loaders that are conversions apart by blanks only
// (" %d %s %d "), read as ScanSlots reads them. -2: not such a case.
int ScanWords(std::string_view in, std::string_view format, std::string_view* out, int cap) {
  size_t i = 0;
  int count = 0;
  for (size_t f = 0; f < format.size(); ++f) {
    const char c = format[f];
    if (c == ' ') continue;
    if (c != '%' || f + 1 >= format.size()) return -2;
    char conv = format[++f];
    size_t width = 0;
    while (Digit(conv) && f + 1 < format.size()) {
      width = width * 10 + static_cast<size_t>(conv - '0');
      conv = format[++f];
    }
    while ((conv == 'h' || conv == 'l') && f + 1 < format.size()) conv = format[++f];
    if (conv != 'd' && conv != 's' && conv != 'c') return -2;
    while (i < in.size() && Space(in[i])) ++i;
    if (i >= in.size()) return count == 0 ? -1 : count;
    const size_t from = i;
    if (conv == 'c') {
      i = from + 1;
    } else {
      while (i < in.size() && !Space(in[i])) ++i;
      if (conv == 'd' && !NumberText(in.substr(from, i - from))) return -2;
      if (width > 0 && i - from > width) return -2;
    }
    if (out && count < cap) out[count] = in.substr(from, i - from);
    ++count;
  }
  return count;
}

}  // namespace

int ScanFormat(std::string_view in, std::string_view format, std::string_view* out, int cap) {
  if (const int quick = ScanWords(in, format, out, cap); quick != -2) return quick;
  size_t i = 0;
  int count = 0;
  const auto inputEnd = [&count] { return count == 0 ? -1 : count; };
  const auto put = [&](size_t from, size_t to) {
    if (out && count < cap) out[count] = in.substr(from, to - from);
    ++count;
  };
  for (size_t f = 0; f < format.size(); ++f) {
    const char c = format[f];
    if (Space(c)) {
      while (i < in.size() && Space(in[i])) ++i;
      continue;
    }
    if (c != '%') {
      if (i >= in.size()) return inputEnd();
      if (in[i] != c) return count;
      ++i;
      continue;
    }
    ++f;
    bool suppress = false;
    if (f < format.size() && format[f] == '*') {
      suppress = true;
      ++f;
    }
    size_t width = 0;  // 0: none
    for (; f < format.size() && Digit(format[f]); ++f) width = width * 10 + static_cast<size_t>(format[f] - '0');
    while (f < format.size() && (format[f] == 'h' || format[f] == 'l')) ++f;
    if (f >= format.size()) return count;
    const char conv = format[f];
    const size_t most = width > 0 ? width : std::string_view::npos;
    if (conv == 'd' || conv == 'D') {
      while (i < in.size() && Space(in[i])) ++i;
      if (i >= in.size()) return inputEnd();
      const size_t from = i;
      if (in[i] == '+' || in[i] == '-') ++i;
      const size_t digits = i;
      while (i < in.size() && Digit(in[i])) ++i;
      // A sign taken and no digit behind it is a matching failure, even at
      // the end of the input.
      if (i == digits) return count;
      if (suppress) continue;
      put(from, i);
    } else if (conv == 's') {
      while (i < in.size() && Space(in[i])) ++i;
      if (i >= in.size()) return inputEnd();
      const size_t from = i;
      while (i < in.size() && !Space(in[i]) && i - from < most) ++i;
      if (!suppress) put(from, i);
    } else if (conv == 'c') {
      if (i >= in.size()) return inputEnd();
      if (!suppress) put(i, i + 1);
      ++i;
    } else if (conv == '[') {
      ++f;
      const bool negate = f < format.size() && format[f] == '^';
      if (negate) ++f;
      const size_t setFrom = f;
      while (f < format.size() && format[f] != ']') ++f;
      const std::string_view set = format.substr(setFrom, f - setFrom);
      if (i >= in.size()) return inputEnd();
      const size_t from = i;
      while (i < in.size() && (set.find(in[i]) != std::string_view::npos) != negate && i - from < most) ++i;
      if (i == from) return count;
      if (!suppress) put(from, i);
    } else {
      return count;
    }
  }
  return count;
}

BootRun RunLoader(WorldFamily family, LoaderKind kind, std::string_view bytes, const BootMode& mode) {
  Run run{Reader{bytes, 0, family}, BootRun{}, mode, kind, {}};
  if (family != WorldFamily::kDiku) {
    run.Discrete();
  } else if (kind == LoaderKind::kRoom) {
    run.DikuRooms();
  } else if (mode.tail || mode.front) {
    // generate_indices reads up to a line that begins with "$": one must
    // stand behind the last record, and none in front of the first.
    const size_t at = DollarLine(bytes, 0);
    if (mode.tail && at == kNone) run.Stop(BootRule::kDikuNoDollar, 0);
    if (mode.front && at != kNone) run.Note(BootRule::kTableEndsEarly, at);
    run.out.tableEnded = at != kNone;
    run.Close();
  } else {
    run.DikuRecord();
  }
  run.out.links.plain = family == WorldFamily::kTba && kind == LoaderKind::kRoom && run.plainLinks &&
                        run.out.findings.empty() && !run.out.stopped && !run.out.wantsMore && !run.r.unlikeCircle &&
                        !run.r.unlikeDiku && run.out.records == 1;
  // DikuMUD's index of mobiles and objects ends at a line that begins with "$".
  if (kind != LoaderKind::kRoom && DollarLine(bytes, 1) != kNone) run.likeDiku = false;
  run.out.likeCircle = family == WorldFamily::kTba && run.likeCircle && !run.r.unlikeCircle;
  run.out.likeDiku = family == WorldFamily::kTba && run.likeCircle && run.likeDiku && !run.r.unlikeCircle &&
                     !run.r.unlikeDiku;
  PlacesToLines(bytes, run.out.findings, run.at_);
  if (mode.resync) run.out.lines = static_cast<int>(std::count(bytes.data(), bytes.data() + run.out.consumed, '\n'));
  return std::move(run.out);
}

namespace {

// CircleMUD's and tbaMUD's load_zones over one zone file.
struct ZoneRun {
  Reader r;
  BootRun out;
  std::vector<size_t> at_;  // where each finding stands

  bool Tba() const { return r.family == WorldFamily::kTba; }
  void Note(BootRule rule, size_t at, int32_t value = 0, std::string word = {}) {
    out.findings.push_back({rule, 0, value, std::move(word)});
    at_.push_back(at);
  }
  void Stop(BootRule rule, size_t at, int32_t value = 0, std::string word = {}) {
    Note(rule, at, value, std::move(word));
    out.stopped = true;
  }
  // The same, for a step that tells whether the loader goes on.
  bool Stopped(BootRule rule, size_t at, int32_t value = 0, std::string word = {}) {
    Stop(rule, at, value, std::move(word));
    return false;
  }

  // Whether the count before reading takes the line: a command letter and
  // a blank, or "S" alone.
  bool Counted(std::string_view line) const {
    const std::string_view letters = Tba() ? "MOPGERDTV" : "MOPGERD";
    return (letters.find(line[0]) != std::string_view::npos && line.size() > 1 && line[1] == ' ') || line == "S";
  }

  // The zone's head: its number, tbaMUD's builders, name and numbers line.
  // The place of its "#" line, and the command line tbaMUD read as the
  // numbers line of a zone without builders (kNone when none); false when
  // the loader stopped.
  struct ZoneHead {
    size_t head = 0;
    std::string_view first;
    size_t firstAt = kNone;
  };
  bool Head(ZoneHead& z) {
    std::string_view line, builders, name, numbers;
    size_t at = 0, nameAt = 0, numbersAt = 0;
    r.pos = 0;
    if (!r.GetLine(line, at)) return Stopped(BootRule::kZoneEnd, 0);
    if (ScanFormat(line, "#%hd") != 1) return Stopped(BootRule::kZoneHead, at, 0, Shown(line));
    z.head = at;
    std::string_view bounds[2];
    if (Tba()) {
      if (!r.GetLine(builders, at) || !r.GetLine(name, nameAt) || !r.GetLine(numbers, numbersAt))
        return Stopped(BootRule::kZoneEnd, z.head);
      if (ScanFormat(numbers, " %hd %hd %d %d %s %s %s %s %d %d", bounds, 2) != 10 &&
          ScanFormat(numbers, " %hd %hd %d %d ", bounds, 2) != 4) {
        if (ScanFormat(name, " %hd %hd %d %d ", bounds, 2) != 4)
          return Stopped(BootRule::kZoneNumbers, numbersAt, 0, Shown(numbers));
        Note(BootRule::kZoneNoBuilders, z.head);
        z.first = numbers;
        z.firstAt = numbersAt;
        out.signs.circleLines = true;
      } else {
        out.signs.tbaLines = true;
      }
    } else {
      if (!r.GetLine(name, nameAt) || !r.GetLine(numbers, numbersAt)) return Stopped(BootRule::kZoneEnd, z.head);
      if (ScanFormat(numbers, " %hd %hd %d %d ", bounds, 2) != 4)
        return Stopped(BootRule::kZoneNumbers, numbersAt, 0, Shown(numbers));
      out.signs.circleLines = true;
    }
    const int32_t bottom = Atoi(bounds[0]), top = Atoi(bounds[1]);
    if (bottom > top)
      return Stopped(BootRule::kZoneRange, z.firstAt != kNone ? nameAt : numbersAt, bottom, std::to_string(top));
    return true;
  }

  // A line the count of commands did not take as the command it is.
  struct Uncounted {
    size_t at;
    const char* why;
  };

  void Load() {
    // The count, over the lines behind the first three.
    std::string_view line;
    size_t at = 0;
    for (int k = 0; k < 3; ++k) r.GetLine(line, at);
    int counted = 0;
    while (r.GetLine(line, at))
      if (Counted(line)) ++counted;
    if (counted == 0) return Stop(BootRule::kZoneEmpty, 0);
    ZoneHead z;
    if (!Head(z)) return;
    int commands = 0;
    std::vector<Uncounted> uncounted;
    for (;;) {
      if (z.firstAt != kNone) {
        line = z.first;
        at = z.firstAt;
        z.firstAt = kNone;
      } else if (!r.GetLine(line, at)) {
        return Stop(BootRule::kZoneEnd, z.head);
      }
      size_t p = 0;
      while (p < line.size() && Space(line[p])) ++p;
      const char c = p < line.size() ? line[p] : '\0';
      if (c == '*') continue;
      if (c == 'S' || c == '$') {
        if (!Counted(line)) uncounted.push_back({at, "end"});
        break;
      }
      if (!Command(line, p, at)) return;
      ++commands;
      if (!Counted(line)) uncounted.push_back({at, p > 0 ? "blank" : line.size() > 1 && line[1] == '\t' ? "tab" : "other"});
    }
    // Lines behind the "S" that the count took.
    int behind = 0;
    while (r.GetLine(line, at))
      if (Counted(line) && behind++ == 0) uncounted.push_back({at, "behind"});
    if (counted != commands + 1) {
      if (uncounted.empty()) uncounted.push_back({z.head, "other"});
      for (const Uncounted& u : uncounted) Note(BootRule::kZoneUncounted, u.at, 0, u.why);
      out.stopped = true;
    }
  }

  // One reset line, its letter at `p`: its numbers as the loader's sscanf
  // reads them; false when the loader stopped.
  bool Command(std::string_view line, size_t p, size_t at) {
    const char c = p < line.size() ? line[p] : '\0';
    const std::string_view rest = p < line.size() ? line.substr(p + 1) : std::string_view{};
    const std::string_view four = Tba() ? "MOGEPDTV" : "MOEPD";
    int needed = 3;
    int read;
    if (Tba() && c == 'V') {
      needed = 6;
      read = ScanFormat(rest, " %d %d %d %d %79s %79[^\f\n\r\t\v]");
    } else {
      // strchr finds the terminator of a line of blanks among the letters.
      if (c == '\0' || four.find(c) != std::string_view::npos) needed = 4;
      read = ScanFormat(rest, needed == 4 ? " %d %d %d %d " : " %d %d %d ");
    }
    if (read != needed) return Stopped(BootRule::kZoneCommand, at, needed, Shown(line));
    const std::string_view known = Tba() ? "MOGEPDRTV" : "MOGEPDR";
    if (known.find(c) == std::string_view::npos) Note(BootRule::kZoneUnknown, at, 0, std::string(1, c));
    return true;
  }

  void DikuNumberAt() {
    r.SkipSpace();
    Note(BootRule::kDikuNumber, r.pos, 0, Shown(r.WordAt()));
  }

  // DikuMUD's boot_zones over the whole file.
  void Diku() {
    for (;;) {
      r.SkipSpace();
      if (r.AtEnd()) return Stop(BootRule::kNoEnd, r.pos);
      const size_t head = r.pos;
      if (r.Literal('#')) {
        r.Number();
        r.SkipSpace();
      }
      bool empty = false;
      const size_t nameAt = r.pos;
      const Reader::Text t = r.ReadString(empty);
      if (t == Reader::Text::kOpen) return Stop(BootRule::kOpenText, head);
      if (t == Reader::Text::kLong) return Stop(BootRule::kLongText, head, kLongestText[0]);
      if (empty) return Stop(BootRule::kDikuEmptyName, head);
      if (r.b[nameAt] == '$') return;
      for (int k = 0; k < 3; ++k)
        if (!r.Number()) DikuNumberAt();
      for (;;) {
        r.SkipSpace();
        if (r.AtEnd()) return Stop(BootRule::kZoneEnd, head);
        const size_t at = r.pos;
        const char c = r.b[r.pos++];
        if (c == 'S') break;
        if (c == '*') {
          r.Fgets(80);
          continue;
        }
        const int numbers = std::string_view("MOEPD").find(c) != std::string_view::npos ? 4 : 3;
        for (int k = 0; k < numbers; ++k)
          if (!r.Number()) DikuNumberAt();
        r.Fgets(80);
        if (std::string_view("MOGEPD").find(c) == std::string_view::npos)
          return Stop(BootRule::kDikuZoneUnknown, at, 0, std::string(1, c));
      }
    }
  }
};

}  // namespace

BootRun RunZoneLoader(WorldFamily family, std::string_view bytes) {
  ZoneRun run{Reader{bytes, 0, family}, BootRun{}, {}};
  if (family == WorldFamily::kDiku) run.Diku();
  else run.Load();
  PlacesToLines(bytes, run.out.findings, run.at_);
  return std::move(run.out);
}

namespace {

// The texts of the findings, by the part of the loaders they come from:
// the record files' readers, DikuMUD's own, and the zones' and the
// world's. Each gives nothing for a rule of the others.
std::string RecordRuleText(const BootFinding& f, WorldFamily family, int lineBase) {
  const std::string name = FamilyName(family);
  const std::string w = f.word;
  const std::string n = std::to_string(f.value);
  switch (f.rule) {
    case BootRule::kStrayLine: return "\"" + w + "\" stands where a record's head must; " + name + " stops.";
    case BootRule::kHeadNumber: return "\"" + w + "\" is a head without a number; " + name + " stops.";
    case BootRule::kNoEnd: return "the file ends without its \"$\" line; " + name + " stops.";
    case BootRule::kTableEndsEarly: return name + " stops reading the file here: the records behind are not loaded.";
    case BootRule::kOpenText: return "the text from here has no \"~\" up to the end of the file; " + name + " stops.";
    case BootRule::kLongText: return "a text longer than the " + n + " bytes " + name + " takes; it stops.";
    case BootRule::kReadsOn:
      return name + " reads on past the record's end, up to line " + std::to_string(lineBase + f.value) +
             ": the records between are read as its lines.";
    case BootRule::kRoomNumbers:
      return "the numbers line \"" + w + "\" does not read as zone, flags and sector" +
             (family == WorldFamily::kTba ? " (tbaMUD also takes its six words)" : "") + "; " + name + " stops.";
    case BootRule::kRoomBlock: return "\"" + w + "\" stands where \"D\", \"E\" or \"S\" must; " + name + " stops.";
    case BootRule::kRoomEnd: return "the file ends before the location's \"S\"; " + name + " stops.";
    case BootRule::kExitNumbers:
      return "exit D" + n + ": its numbers line \"" + w + "\" does not read as door, key and room; " + name + " stops.";
    case BootRule::kExitDirection: return "D" + n + " names no direction (0 to 5); " + name + " stores the exit past the location's.";
    case BootRule::kDiagonalExit: return "D" + n + " is a diagonal direction, which tbaMUD drops while diagonals are off.";
    case BootRule::kTriggerLine: return "the trigger line \"" + w + "\" does not read; tbaMUD drops it.";
    case BootRule::kMobileFlags:
      return "the flags line \"" + w + "\" does not read as action, affect, alignment and type" +
             (family == WorldFamily::kTba ? " (tbaMUD also takes its ten words)" : "") + "; " + name + " stops.";
    case BootRule::kMobileType: return "type \"" + w + "\": " + name + " takes S or E, and stops.";
    case BootRule::kMobileDice:
      return "\"" + w + "\" does not read as level, thac0, armour and two dice XdY+Z; " + name + " stops.";
    case BootRule::kMobileGold: return "\"" + w + "\" does not read as gold and experience; " + name + " stops.";
    case BootRule::kMobilePosition:
      return "\"" + w + "\" does not read as position, default position and sex; " + name + " stops.";
    case BootRule::kMobileEnd: return "the file ends inside the mobile's numbers; " + name + " stops.";
    case BootRule::kNamedValuesEnd: return "its named values have no line \"E\" before the next record; " + name + " stops.";
    case BootRule::kNamedValueName: return "named value \"" + w + "\": " + name + " does not know it and drops it.";
    case BootRule::kObjectName: return "the object has no keywords; " + name + " stops.";
    case BootRule::kObjectFlags:
      return "the flags line \"" + w + "\" does not read as type, extra and wear flags" +
             (family == WorldFamily::kTba ? " (tbaMUD also takes its 4 or 13 words)" : "") + "; " + name + " stops.";
    case BootRule::kObjectValues: return "\"" + w + "\" does not read as four values; " + name + " stops.";
    case BootRule::kObjectWeight: return "\"" + w + "\" does not read as weight, cost and rent; " + name + " stops.";
    case BootRule::kObjectBlock: return "\"" + w + "\" stands where \"E\", \"A\" or the next record must; " + name + " stops.";
    case BootRule::kObjectAffects: return "more than " + n + " \"A\" lines; " + name + " stops.";
    case BootRule::kAffectNumbers: return "the \"A\" line \"" + w + "\" does not read as location and modifier; " + name + " stops.";
    case BootRule::kObjectEnd: return "the file ends inside the object; " + name + " stops.";
    default: return {};
  }
}

std::string DikuRuleText(const BootFinding& f) {
  const std::string w = f.word;
  const std::string n = std::to_string(f.value);
  switch (f.rule) {
    case BootRule::kDikuHead:
      return w.empty() ? "no number behind the \"#\": DikuMUD reads the record under the number before it."
                       : "\"" + w + "\" stands where a head must: DikuMUD reads it as the record's name, under the number before.";
    case BootRule::kDikuNumber:
      return "DikuMUD reads \"" + w + "\" where a number must stand: the value is lost and the fields behind it read out of step.";
    case BootRule::kDikuWords:
      return "DikuMUD steps over \"" + w + "\"" + (f.value > 1 ? " and " + std::to_string(f.value - 1) + " more words" : "") +
             " looking for \"D\", \"E\" or \"S\".";
    case BootRule::kDikuEndless: return "the file ends inside the location: DikuMUD's loader never finds its \"S\".";
    case BootRule::kDikuEmptyName: return "an empty name (\"~\" alone): DikuMUD's loader reads through it and fails.";
    case BootRule::kDikuOldMobile: return "type \"" + w + "\": DikuMUD reads the mobile in its older, detailed layout.";
    case BootRule::kDikuAffects: return "a third \"A\" line, which DikuMUD does not read (it takes " + n + ").";
    case BootRule::kDikuExtraLate: return "an \"E\" behind the \"A\" lines, which DikuMUD does not read.";
    case BootRule::kDikuNoDollar: return "the file has no line that begins with \"$\"; DikuMUD stops.";
    default: return {};
  }
}

std::string WorldRuleText(const BootFinding& f, WorldFamily family) {
  const std::string name = FamilyName(family);
  const std::string w = f.word;
  const std::string n = std::to_string(f.value);
  switch (f.rule) {
    case BootRule::kZoneEmpty: return "the zone has no commands; " + name + " stops.";
    case BootRule::kZoneHead: return "\"" + w + "\" is a zone head without a number; " + name + " stops.";
    case BootRule::kZoneNumbers:
      return "\"" + w + "\" does not read as bottom, top, lifespan and reset mode; " + name + " stops.";
    case BootRule::kZoneNoBuilders: return "the zone has no builders line: tbaMUD reads it in CircleMUD's layout.";
    case BootRule::kZoneRange: return "its bottom " + n + " lies above its top " + w + "; " + name + " stops.";
    case BootRule::kZoneCommand: return "\"" + w + "\" does not read as its " + n + " numbers; " + name + " stops.";
    case BootRule::kZoneUncounted: {
      const char* why = w == "blank"    ? "the reset line begins with a blank"
                        : w == "tab"    ? "a tab stands behind the command letter"
                        : w == "end"    ? "the zone's \"S\" does not stand alone on its line"
                        : w == "behind" ? "reset lines stand behind the zone's \"S\""
                                        : "the lines do not count as the commands read";
      return std::string(why) + ": " + name + "'s count of commands comes out wrong (\"Zone command count mismatch\"), and it stops.";
    }
    case BootRule::kZoneUnknown: return "command \"" + w + "\": " + name + " does not know it and disables it.";
    case BootRule::kDikuZoneUnknown: return "command \"" + w + "\": DikuMUD stops on a reset command it does not know.";
    case BootRule::kZoneEnd: return "the file ends before the zone's \"S\"; " + name + " stops.";
    case BootRule::kRoomBelowZone:
      return "the location lies below " + w + ", which the loader has reached: " + name +
             " reads the locations in the zones' order, and stops.";
    case BootRule::kRoomNoZone: return "the location lies above the top of every zone; " + name + " stops.";
    case BootRule::kNoRecords: return "there is no record of the kind at all; " + name + " stops.";
    default: return {};
  }
}

}  // namespace

std::string BootText(const BootFinding& f, WorldFamily family, int lineBase) {
  if (std::string t = RecordRuleText(f, family, lineBase); !t.empty()) return t;
  if (std::string t = DikuRuleText(f); !t.empty()) return t;
  return WorldRuleText(f, family);
}

}  // namespace rk
