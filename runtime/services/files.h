// Files and folders named by GBK paths. Paths join their parts with "/".
#pragma once

#include <optional>

#include "base/gbk_text.h"

// The whole file; empty when it is missing or cannot be read.
ByteArray FileRead(const GbkText& path);
// The whole file, or nothing when it is missing or cannot be read: for callers that must not
// mistake an unreadable file for an empty one.
std::optional<ByteArray> FileContents(const GbkText& path);
// Creates or overwrites the file; false when it cannot be opened or not all bytes reach it.
bool FileWrite(const GbkText& path, const ByteArray& bytes);
// The writes below put the bytes first in a temporary file beside the target, named "." +
// the target's name + ".memefinder-partial-" + six characters of A-Z, a-z and 0-9 (hidden, and
// a name no user gives a file), created exclusively; a target name that leaves no room for the
// 27 added bytes within the file system's name limit cannot be written this way.

// Writes a new file beside the old one and renames it over it, so a crash leaves either the
// old or the new content, never a part. A new file gets mode 0644, a replaced one keeps its mode.
// On false errno tells why (EILSEQ: a name with no form on this system).
bool FileWriteAtomic(const GbkText& path, const ByteArray& bytes);
enum class FileCreateResult { kCreated, kNameTaken, kFailed };
// Creates the file only when nothing of that name exists, never replacing a file that is
// there or appears meanwhile. The name shows the whole content or nothing: the bytes go to a
// file beside it that is then linked under the name (on a file system without links, the file
// is created exclusively and written in place, and removed again when the write fails).
// kNameTaken when the name exists; kFailed when the file cannot be created or written.
FileCreateResult FileCreateNew(const GbkText& path, const ByteArray& bytes);

// Removes what FileWriteAtomic and FileCreateNew left in folder when the process ended in
// the middle of a write (a crash, a kill, power lost): regular files whose name has exactly
// the temporary form above, byte for byte (case too), for a target name (GBK, no folder) that
// is_target accepts. Nothing else is touched whatever its name or age: not a folder or a link
// of that form, nor a name that only looks like it (another length, other characters, more
// after it, no leading dot). A file changed less than min_age_seconds ago is left alone:
// another run may be writing it. The number removed.
int RemoveLeftoverWrites(const GbkText& folder, bool (*is_target)(const GbkText& name), int min_age_seconds);

// True for a file or a folder.
bool FileExists(const GbkText& path);
// Deletes a file (never a folder); false when it cannot.
bool FileDelete(const GbkText& path);
// Creates one folder; its parent must exist. True when the folder exists afterwards, also
// when it was there already.
bool DirectoryCreate(const GbkText& path);
