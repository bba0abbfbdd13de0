#include "runtime/services/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/services/path_names.h"

namespace {

bool WriteAll(int fd, const ByteArray& bytes) {
  const unsigned char* data = bytes.Data();
  std::size_t left = bytes.Bytes().size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

bool IsDirectory(const std::string& os_path) {
  struct stat info {};
  return ::stat(os_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<ByteArray> FileContents(const GbkText& path) {
  std::optional<std::string> os_path = PathToOs(path);
  if (!os_path) return std::nullopt;
  // Non-blocking open, so a FIFO under the name cannot hang the caller; it is refused below.
  int fd = ::open(os_path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ByteArray contents;
  unsigned char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    contents.Append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

ByteArray FileRead(const GbkText& path) { return FileContents(path).value_or(ByteArray()); }

bool FileWrite(const GbkText& path, const ByteArray& bytes) {
  std::optional<std::string> os_path = PathToOs(path);
  if (!os_path) return false;
  int fd = ::open(os_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  return (::close(fd) == 0) && written;
}

namespace {

// What makes a temporary file this program's beyond doubt: "." + target + kPartialMarker +
// kRandomLength characters of kRandomAlphabet. No user names a file like that, and the leading
// dot keeps a half-written picture out of file managers and picture viewers open on the folder.
constexpr std::string_view kPartialMarker = ".memefinder-partial-";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names tried before giving up when every one is taken: with 62^6 names, a second is rare.
constexpr int kTemporaryNameAttempts = 100;

bool IsRandomPart(std::string_view part) {
  if (part.size() != kRandomLength) return false;
  for (char c : part) {
    if (kRandomAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// kRandomLength characters of kRandomAlphabet; nothing when the system gives no random bytes.
std::optional<std::string> RandomPart() {
  unsigned char random[kRandomLength];
  ssize_t got;
  do {
    got = ::getrandom(random, sizeof random, 0);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof random)) return std::nullopt;
  std::string part;
  for (unsigned char byte : random) part += kRandomAlphabet[byte % kRandomAlphabet.size()];
  return part;
}

// The whole content in a new file beside os_path under a temporary name (the form above, what
// RemoveLeftoverWrites looks for), written through to the disk. Its name; nothing, and no file
// left, when it cannot be written.
std::optional<std::string> WriteBeside(const std::string& os_path, const ByteArray& bytes, mode_t mode) {
  const std::size_t slash = os_path.rfind('/');
  const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
  const std::string prefix = os_path.substr(0, name_at) + "." + os_path.substr(name_at) + std::string(kPartialMarker);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::optional<std::string> random = RandomPart();
    if (!random) return std::nullopt;
    const std::string temp_path = prefix + *random;
    // Exclusive: never a file that is there, nor through a link of that name.
    int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return std::nullopt;
    }
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    if (!written) {
      ::unlink(temp_path.c_str());
      errno = error;
      return std::nullopt;
    }
    return temp_path;
  }
  return std::nullopt;
}

}  // namespace

bool FileWriteAtomic(const GbkText& path, const ByteArray& bytes) {
  std::optional<std::string> os_path = PathToOs(path);
  if (!os_path) {
    errno = EILSEQ;
    return false;
  }
  struct stat old_file {};
  const mode_t mode = (::stat(os_path->c_str(), &old_file) == 0) ? (old_file.st_mode & 07777) : 0644;
  const std::optional<std::string> temp_path = WriteBeside(*os_path, bytes, mode);
  if (!temp_path) return false;
  if (::rename(temp_path->c_str(), os_path->c_str()) == 0) return true;
  const int error = errno;
  ::unlink(temp_path->c_str());
  errno = error;
  return false;
}

namespace {

// Where links are refused by the file system itself, not by the name.
bool LinksUnsupported(int error) { return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV; }

FileCreateResult CreateInPlace(const std::string& os_path, const ByteArray& bytes) {
  int fd = ::open(os_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? FileCreateResult::kNameTaken : FileCreateResult::kFailed;
  bool done = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  done = (::close(fd) == 0) && done;
  if (!done) ::unlink(os_path.c_str());
  return done ? FileCreateResult::kCreated : FileCreateResult::kFailed;
}

}  // namespace

FileCreateResult FileCreateNew(const GbkText& path, const ByteArray& bytes) {
  std::optional<std::string> os_path = PathToOs(path);
  if (!os_path) return FileCreateResult::kFailed;
  struct stat existing {};
  if (::lstat(os_path->c_str(), &existing) == 0) return FileCreateResult::kNameTaken;
  const std::optional<std::string> temp_path = WriteBeside(*os_path, bytes, 0644);
  if (!temp_path) return FileCreateResult::kFailed;
  FileCreateResult result = FileCreateResult::kCreated;
  if (::link(temp_path->c_str(), os_path->c_str()) != 0) {
    const int error = errno;
    if (error == EEXIST) {
      result = FileCreateResult::kNameTaken;
    } else if (LinksUnsupported(error)) {
      result = CreateInPlace(*os_path, bytes);
    } else {
      result = FileCreateResult::kFailed;
    }
  }
  ::unlink(temp_path->c_str());
  return result;
}

bool FileExists(const GbkText& path) {
  std::optional<std::string> os_path = PathToOs(path);
  struct stat info {};
  return os_path && ::stat(os_path->c_str(), &info) == 0;
}

bool FileDelete(const GbkText& path) {
  std::optional<std::string> os_path = PathToOs(path);
  return os_path && !IsDirectory(*os_path) && ::unlink(os_path->c_str()) == 0;
}

bool DirectoryCreate(const GbkText& path) {
  std::optional<std::string> os_path = PathToOs(path);
  if (!os_path) return false;
  return ::mkdir(os_path->c_str(), 0777) == 0 || (errno == EEXIST && IsDirectory(*os_path));
}

int RemoveLeftoverWrites(const GbkText& folder, bool (*is_target)(const GbkText& name), int min_age_seconds) {
  std::optional<std::string> os_folder = PathToOs(folder);
  if (!os_folder) return 0;
  DIR* listing = ::opendir(os_folder->c_str());
  if (listing == nullptr) return 0;
  std::vector<std::string> leftovers;
  const std::size_t form_size = kPartialMarker.size() + kRandomLength;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    // "." + a target's name (at least one byte) + kPartialMarker + the random part, exactly.
    if (name.size() < 2 + form_size || name.front() != '.') continue;
    const std::string_view form = name.substr(name.size() - form_size);
    if (!form.starts_with(kPartialMarker) || !IsRandomPart(form.substr(kPartialMarker.size()))) continue;
    if (!is_target(PathFromOs(name.substr(1, name.size() - 1 - form_size)))) continue;
    leftovers.emplace_back(*os_folder + "/" + std::string(name));
  }
  ::closedir(listing);
  int removed = 0;
  const std::time_t now = std::time(nullptr);
  for (const std::string& path : leftovers) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (min_age_seconds > 0 && now - info.st_mtime < min_age_seconds) continue;  // a clock set back makes new files look young
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}
