// Any bytes as a settings file, and any section, key and value: reading never crashes and
// gives one trimmed line's value; a value that writing takes reads back as written.
// Input: section NUL key NUL value NUL file bytes (missing parts are empty).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/services/profile_file.h"

namespace {

std::string_view TakePart(std::string_view* input) {
  const std::size_t end = input->find('\0');
  const std::string_view part = input->substr(0, end);
  input->remove_prefix(end == std::string_view::npos ? input->size() : end + 1);
  return part;
}

bool Trimmed(std::string_view text) {
  if (text.empty()) return true;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !blank(text.front()) && !blank(text.back());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const GbkText section(TakePart(&input));
  const GbkText key(TakePart(&input));
  const GbkText value(TakePart(&input));
  const ByteArray contents{std::string(input)};

  const GbkText sentinel("\x01missing");
  const GbkText read = IniValueIn(contents, section, key, sentinel);
  if (read != sentinel && (read.View().find('\n') != std::string_view::npos || !Trimmed(read.View()))) {
    __builtin_trap();
  }

  const std::optional<ByteArray> written = IniContentsWith(contents, section, key, value);
  if (!written) return 0;
  std::string_view expected = value.View();
  while (!expected.empty() && (expected.front() == ' ' || expected.front() == '\t')) expected.remove_prefix(1);
  while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t')) expected.remove_suffix(1);
  if (IniValueIn(*written, section, key, sentinel).View() != expected) __builtin_trap();
  return 0;
}
