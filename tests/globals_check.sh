#!/usr/bin/env bash
# The sources keep no mutable global state beyond the few that must stay
# (scripts/check-globals.py names them, each with its reason), and the check
# itself notices a global added anywhere else.
set -u
source "$(dirname "$0")/check_lib.sh" "$@"
globals=$src/scripts/check-globals.py

check "the source tree keeps no other mutable globals" python3 "$globals" "$src/src"

# A small tree: what is constant, declared elsewhere or local passes.
mkdir -p "$work/src/core" "$work/src/files" "$work/src/platform"
cat > "$work/src/core/fine.cpp" <<'CPP'
#include <string>
#include <vector>
namespace rk {
const int kA = 1;
constexpr int kB = 2;
const char* const kC = "x";
extern int gElsewhere;
int Function();
using Alias = std::vector<int>;
enum class Kind { A, B };
struct Plain {
  static constexpr int kMax = 3;
  int member = 0;
  enum class Step { Start } step = Step::Start;
  void Method() {
    static const int kLocal = 1;
    int plain = kLocal;
    (void)plain;
  }
};
template <typename T = int>
T Make() {
  static const std::vector<T> kTable = {1, 2};
  return kTable[0];
}
namespace {
const std::vector<int> kList = {1, 2, 3};
}  // namespace
const std::vector<int>& Table() {
  static const std::vector<int> table = [] { return std::vector<int>{1}; }();
  return table;
}
}  // namespace rk
CPP
echo 'namespace rk { struct ScreenModel {}; ScreenModel gScreen; }' > "$work/src/platform/console.cpp"
check "constants, declarations, locals and allowed state pass" python3 "$globals" "$work/src"

# Each kind of mutable global fails and is named.
cat > "$work/src/files/bad.cpp" <<'CPP'
#include <string>
#include <vector>
namespace rk {
int gCounter = 0;
namespace {
std::vector<int> gList;
}
const char* gName = "x";
struct Holder {
  static int count;
};
int Calls() {
  static int calls = 0;
  return ++calls;
}
thread_local std::string gBuffer;
int gScreen;
}  // namespace rk
CPP
python3 "$globals" "$work/src" > "$work/out.txt"
check "an added global fails" test $? -eq 1
for found in "files/bad.cpp:4: gCounter (namespace scope)" "files/bad.cpp:6: gList (namespace scope)" \
             "files/bad.cpp:8: gName (namespace scope)" "files/bad.cpp:10: count (static data member)" \
             "files/bad.cpp:13: calls (function-local static)" "files/bad.cpp:16: gBuffer (namespace scope)" \
             "files/bad.cpp:17: gScreen (namespace scope)"; do
  check "and is named: $found" grep -qF "$found" "$work/out.txt"
done
check "nothing else is named" test "$(wc -l < "$work/out.txt")" -eq 7
exit $fail
