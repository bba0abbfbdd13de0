// File names are GBK inside the program and UTF-8 on disk; these convert at that boundary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/gbk_text.h"

// The UTF-8 name the system uses for a GBK path; nothing when the path is empty or holds
// bytes that are no GBK text, so a bad name never silently names some other file.
std::optional<std::string> PathToOs(const GbkText& path);

// A UTF-8 name from the system as GBK; a character that GBK cannot hold becomes "?".
GbkText PathFromOs(std::string_view os_path);
