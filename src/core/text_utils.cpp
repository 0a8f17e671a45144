#include "core/text_utils.h"

namespace rk {

std::string Cut(std::string s, size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

namespace {

// Steps over one field from `pos` (1-based) up to and with `sep`, adding its
// characters to `field` when there is one. Returns the last character taken;
// status kFieldNothing (and 0) when `pos` stands outside the text.
char StepField(const std::string& text, int& pos, char sep, FieldStatus& status, std::string* field) {
  status = kFieldMore;
  const int len = static_cast<int>(text.size());
  if (pos > len || pos < 1) {
    status = kFieldNothing;
    return 0;
  }
  char c;
  do {
    c = text[pos - 1];
    ++pos;
    if (field && c != sep) field->push_back(c);
  } while (c != sep && pos <= len);
  return c;
}

}  // namespace

void ExtractField(const std::string& text, std::string& field, int& pos, char sep,
                  FieldStatus& status) {
  field.clear();
  StepField(text, pos, sep, status, &field);
  if (status != kFieldNothing && pos > static_cast<int>(text.size())) status = kFieldAtEnd;
}

std::optional<int32_t> ParseNumber32(std::string_view text) {
  // Most numbers in the files are a few plain digits, perhaps behind a
  // minus: read at once. Nine digits cannot leave 32 bits.
  {
    const size_t from = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() > from && text.size() - from <= 9) {
      int32_t v = 0;
      size_t k = from;
      for (; k < text.size(); ++k) {
        const unsigned d = static_cast<unsigned char>(text[k]) - unsigned{'0'};
        if (d > 9) break;
        v = v * 10 + static_cast<int32_t>(d);
      }
      if (k == text.size()) return from ? -v : v;
    }
  }
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    neg = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return std::nullopt;
  int64_t value = 0;
  if (text[i] == '$') {
    ++i;
    if (i >= text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      char c = text[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return std::nullopt;
      value = value * 16 + d;
      if (value > 0xFFFFFFFFLL) return std::nullopt;
    }
    // A hex value fills the 32 bits as they stand ($FFFFFFFF is -1).
    int32_t v = static_cast<int32_t>(static_cast<uint32_t>(value));
    return neg ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
  }
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // -2147483648 is a 32-bit number too: flags with their top bit set are
    // written so.
    if (value > 2147483647LL + (neg ? 1 : 0)) return std::nullopt;
  }
  return static_cast<int32_t>(neg ? -value : value);
}

std::optional<int16_t> ParseNumber16(std::string_view text) {
  auto v = ParseNumber32(text);
  if (!v || *v < -32768 || *v > 32767) return std::nullopt;
  return static_cast<int16_t>(*v);
}

int CountLineEnds(std::string_view text) {
  // In blocks of a fixed length, which the compiler turns into vector
  // compares; a byte-by-byte count of a large file costs several times more.
  constexpr size_t kBlock = 32;
  const char* p = text.data();
  const size_t n = text.size();
  int count = 0;
  size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    unsigned char inBlock = 0;
    for (size_t j = 0; j < kBlock; ++j) inBlock = static_cast<unsigned char>(inBlock + (p[i + j] == '\n'));
    count += inBlock;
  }
  for (; i < n; ++i) count += p[i] == '\n';
  return count;
}

int16_t NumberOr0_16(const std::string& text) { return ParseNumber16(text).value_or(0); }

namespace {

// ExtractField, then the field by the number syntax of the value's width.
template <typename T, typename Parse>
void NumberField(const std::string& text, T& value, int& pos, char sep, FieldStatus& status, Parse parse) {
  std::string field;
  ExtractField(text, field, pos, sep, status);
  if (status == kFieldNothing) return;
  auto v = parse(field);
  value = v.value_or(0);
  status = v ? kFieldMore : kFieldInvalid;
}

}  // namespace

void IntField(const std::string& text, int16_t& value, int& pos, char sep, FieldStatus& status) {
  NumberField(text, value, pos, sep, status, [](std::string_view f) { return ParseNumber16(f); });
}

void LongField(const std::string& text, int32_t& value, int& pos, char sep, FieldStatus& status) {
  NumberField(text, value, pos, sep, status, [](std::string_view f) { return ParseNumber32(f); });
}

void BoolField(const std::string& text, bool& value, int& pos, char sep, FieldStatus& status) {
  std::string field;
  ExtractField(text, field, pos, sep, status);
  if (status == kFieldNothing) return;
  UpperCase(field);
  if (field == "TRUE") value = true;
  else if (field == "FALSE") value = false;
  else status = kFieldInvalid;
}

void SkipField(const std::string& text, int& pos, char sep, FieldStatus& status) {
  const char c = StepField(text, pos, sep, status, nullptr);
  if (status != kFieldNothing && pos > static_cast<int>(text.size())) status = (c == sep) ? kFieldAtEnd : kFieldNothing;
}

void TrimBlanks(std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) {
    s.clear();
    return;
  }
  size_t e = s.find_last_not_of(' ');
  s = s.substr(b, e - b + 1);
}

void UpperCase(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string Upper(std::string s) {
  UpperCase(s);
  return s;
}

std::string LowerCase(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string BoolText(bool b) { return b ? "TRUE" : "FALSE"; }

std::string PadLeft(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string PadRight(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

}  // namespace rk
