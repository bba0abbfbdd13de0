// Profile (INI) files as the Windows profile functions read and write them: GBK text,
// "[section]" lines followed by "key=value" lines, CR LF line ends, no byte-order mark.
#pragma once

#include <optional>

#include "base/gbk_text.h"

// The value of the key in the section, trimmed of spaces and tabs. Section and key names are
// compared trimmed and without regard to the case of ASCII letters; the first section of that
// name is searched, and its first key of that name wins. Lines starting with ";" are comments.
// default_value when the file, the section or the key is missing.
GbkText IniRead(const GbkText& file, const GbkText& section, const GbkText& key,
                const GbkText& default_value = GbkText());

// Sets the key in the section: replaces the line of the key that IniRead would find, or adds
// the key at the end of the section's lines, or adds the section at the end of the file, or
// creates the file. Every other byte of the file stays as it was. The file is replaced in one
// step, so a crash never leaves half a file. False when the file cannot be read or written, or
// when a name or the value would break the file's lines (a line break, "=" in the key, "]" in
// the section, an empty name).
bool IniWrite(const GbkText& file, const GbkText& section, const GbkText& key, const GbkText& value);

// The same two steps on a file's bytes already read, whatever those bytes are (a settings
// file may hold anything): IniRead's value, and the bytes IniWrite would write, or nothing
// when it would refuse the names or the value. Time and memory grow with the bytes alone.
GbkText IniValueIn(const ByteArray& contents, const GbkText& section, const GbkText& key,
                   const GbkText& default_value = GbkText());
std::optional<ByteArray> IniContentsWith(ByteArray contents, const GbkText& section, const GbkText& key,
                                         const GbkText& value);
