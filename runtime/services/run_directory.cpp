/*
 * Works out the program's folder once per run and hands it out as GBK text or makes it the current
 * folder. A non-empty MEMEFINDER_RUN_DIR wins, made absolute and normalised; otherwise the target
 * of /proc/self/exe gives the executable's folder, and failing that the current folder is used.
 * TheRunFolder caches the result, so every later call sees the same folder.
 */
#include "runtime/services/run_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/services/path_names.h"

namespace {

constexpr const char* kOverrideVariable = "MEMEFINDER_RUN_DIR";

struct RunFolder {
  std::string path;  // UTF-8, without a trailing "/"
  bool overridden = false;
};

// Strips every trailing slash: "/opt/app//" becomes "/opt/app", and "/" becomes the empty string.
std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

RunFolder FindRunFolder() {
  std::error_code error;
  const char* override_path = std::getenv(kOverrideVariable);
  if (override_path != nullptr && *override_path != '\0') {
    std::filesystem::path folder = std::filesystem::absolute(override_path, error);
    return {WithoutTrailingSlashes(folder.lexically_normal().string()), true};
  }
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {WithoutTrailingSlashes(std::filesystem::current_path(error).string()), false};
  return {WithoutTrailingSlashes(executable.parent_path().string()), false};
}

const RunFolder& TheRunFolder() {
  // A function-local static is initialised once, even when the first calls come from several
  // threads at the same time.
  static const RunFolder folder = FindRunFolder();
  return folder;
}

}  // namespace

GbkText RunDirectory() { return PathFromOs(TheRunFolder().path); }

bool RunDirectoryMakeCurrent() {
  const RunFolder& folder = TheRunFolder();
  // An empty path stands for the root folder, so chdir is given "/".
  std::string target = folder.path.empty() ? "/" : folder.path;
  if (folder.overridden) {
    std::error_code error;
    // A failure to create the folder is not reported here; chdir then fails and returns false.
    std::filesystem::create_directories(target, error);
  }
  return ::chdir(target.c_str()) == 0;
}
