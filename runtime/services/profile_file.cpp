#include "runtime/services/profile_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/text_ops.h"
#include "runtime/services/files.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Both names trimmed: a name asked for with blanks around it is the one written with them.
bool SameName(std::string_view in_file, const GbkText& wanted) {
  return TextCompareIgnoreCase(GbkText(in_file), GbkText(TrimBlanks(wanted.View())));
}

// One line of the file: its text without the line break, and where the next line starts.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

class LineCursor {
 public:
  explicit LineCursor(std::string_view content) : content_(content) {}
  bool Next(Line* line) {
    if (position_ >= content_.size()) return false;
    std::size_t newline = content_.find('\n', position_);
    line->begin = position_;
    line->next = (newline == std::string_view::npos) ? content_.size() : newline + 1;
    line->end = (newline == std::string_view::npos) ? content_.size() : newline;
    if (line->end > line->begin && content_[line->end - 1] == '\r') --line->end;
    position_ = line->next;
    return true;
  }
  std::string_view Text(const Line& line) const {
    return content_.substr(line.begin, line.end - line.begin);
  }

 private:
  std::string_view content_;
  std::size_t position_ = 0;
};

// The name of a "[name]" line, or nothing for any other line. A missing "]" takes the rest of
// the line. The bracket is looked for at GBK character starts only, since "]" can be the second
// byte of a double-byte character.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimBlanks(line);
  if (!line.starts_with('[')) return std::nullopt;
  std::string_view inside = line.substr(1);
  int32_t close = TextFind(GbkText(inside), "]");
  if (close > 0) inside = inside.substr(0, static_cast<std::size_t>(close - 1));
  return TrimBlanks(inside);
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.empty() || trimmed.starts_with(';') || trimmed.starts_with('[')) return std::nullopt;
  // "=" (0x3D) is never a GBK trail byte, so a plain search is safe.
  std::size_t equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return KeyLine{TrimBlanks(trimmed.substr(0, equals)), TrimBlanks(trimmed.substr(equals + 1))};
}

// Where a key stands in the file, or where it would go.
struct KeyPlace {
  bool section_found = false;
  std::optional<Line> key_line;     // the line of the first matching key
  std::optional<Line> section_last;  // the last non-blank line of the section (its header at least)
  std::string_view key_value;
  std::string_view key_name;
};

KeyPlace FindKey(std::string_view content, const GbkText& section, const GbkText& key) {
  KeyPlace place;
  LineCursor cursor(content);
  Line line;
  bool inside = false;
  while (cursor.Next(&line)) {
    std::string_view text = cursor.Text(line);
    if (std::optional<std::string_view> name = SectionName(text)) {
      if (inside) break;  // the first section of that name is the only one searched
      inside = SameName(*name, section);
      if (inside) {
        place.section_found = true;
        place.section_last = line;
      }
      continue;
    }
    if (!inside) continue;
    if (!TrimBlanks(text).empty()) place.section_last = line;
    std::optional<KeyLine> entry = KeyOf(text);
    if (entry && SameName(entry->key, key)) {
      place.key_line = line;
      place.key_value = entry->value;
      place.key_name = entry->key;
      break;
    }
  }
  return place;
}

// What ends the last line of the text so that a line can follow and that line still reads
// the same: nothing after LF, and LF after a CR, which reading drops only as the end of a
// line (before LF or at the end of the file), so that it stays the end of that line.
std::string_view LineBreakToEnd(std::string_view text) {
  if (text.empty() || text.back() == '\n') return {};
  return text.back() == '\r' ? "\n" : kLineEnd;
}

bool BreaksLines(const GbkText& text) {
  return text.View().find_first_of("\r\n") != std::string_view::npos;
}

bool WritableNames(const GbkText& section, const GbkText& key, const GbkText& value) {
  std::string_view section_name = TrimBlanks(section.View());
  std::string_view key_name = TrimBlanks(key.View());
  if (section_name.empty() || key_name.empty()) return false;
  if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) return false;
  // The closing bracket must stand alone: not inside the name, nor taken as the second byte of
  // a double-byte character that the name leaves open.
  if (TextFind(section + "]", "]") != section.Length() + 1) return false;
  return key_name.find('=') == std::string_view::npos && !key_name.starts_with('[') &&
         !key_name.starts_with(';');
}

}  // namespace

GbkText IniValueIn(const ByteArray& contents, const GbkText& section, const GbkText& key,
                   const GbkText& default_value) {
  KeyPlace place = FindKey(contents.Bytes(), section, key);
  if (!place.key_line) return default_value;
  // A text ends at a zero byte; what stays of the value is trimmed again.
  const std::string_view value = place.key_value;
  return GbkText(TrimBlanks(value.substr(0, value.find('\0'))));
}

std::optional<ByteArray> IniContentsWith(ByteArray contents, const GbkText& section, const GbkText& key,
                                         const GbkText& value) {
  if (!WritableNames(section, key, value)) return std::nullopt;
  std::string& content = contents.MutableBytes();
  KeyPlace place = FindKey(content, section, key);
  if (place.key_line) {
    std::string line = std::string(place.key_name) + "=" + value.Bytes();
    content.replace(place.key_line->begin, place.key_line->end - place.key_line->begin, line);
  } else if (place.section_found) {
    const Line& last = *place.section_last;
    std::string line = key.Bytes() + "=" + value.Bytes() + std::string(kLineEnd);
    line.insert(0, LineBreakToEnd(std::string_view(content).substr(0, last.next)));
    content.insert(last.next, line);
  } else {
    content += LineBreakToEnd(content);
    content += "[" + section.Bytes() + "]" + std::string(kLineEnd);
    content += key.Bytes() + "=" + value.Bytes() + std::string(kLineEnd);
  }
  return contents;
}

GbkText IniRead(const GbkText& file, const GbkText& section, const GbkText& key,
                const GbkText& default_value) {
  std::optional<ByteArray> contents = FileContents(file);
  if (!contents) return default_value;
  return IniValueIn(*contents, section, key, default_value);
}

bool IniWrite(const GbkText& file, const GbkText& section, const GbkText& key, const GbkText& value) {
  ByteArray old;
  if (FileExists(file)) {
    std::optional<ByteArray> read = FileContents(file);
    if (!read) return false;  // never replace a file that could not be read
    old = std::move(*read);
  }
  std::optional<ByteArray> contents = IniContentsWith(std::move(old), section, key, value);
  return contents && FileWriteAtomic(file, *contents);
}
