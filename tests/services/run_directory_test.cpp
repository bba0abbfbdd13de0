/*
 * Fixes, once per run, the folder the program runs in, and these tests check how. The folder comes
 * from MEMEFINDER_RUN_DIR, made absolute and stripped of a trailing slash, or else is the
 * executable's own folder. RunDirectoryMakeCurrent makes it the current folder. Each check runs in
 * a death-test child of its own and reports through its exit code, printing its reason to stderr
 * through Fail.
 */
#include "runtime/services/run_directory.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/services/files.h"
#include "runtime/services/path_names.h"

namespace {

// The folder is fixed at the first call of a run, so every check runs in a process of its own
// and reports through its exit code.
int Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return 1;
}

// The run folder lies inside a fresh mkdtemp base and does not exist yet. Ending up with it as the
// current folder therefore shows that making it current also created it.
int CheckOverrideWithTrailingSlash() {
  std::string base = testing::TempDir() + "run-dir-XXXXXX";
  if (::mkdtemp(base.data()) == nullptr) return Fail("no temp folder");
  const std::string folder = base + "/运行目录";
  ::setenv("MEMEFINDER_RUN_DIR", (folder + "/").c_str(), 1);
  int result = 0;
  if (RunDirectory() != GbkText::FromUtf8(folder)) result = Fail("override not taken, or trailing / kept");
  if (result == 0 && !RunDirectoryMakeCurrent()) result = Fail("could not make it current");
  if (result == 0 && std::filesystem::current_path() != std::filesystem::path(folder)) result = Fail("not current");
  // The base is removed whatever the result, so a failed check leaves nothing behind.
  std::filesystem::remove_all(base);
  return result;
}

// Changing the current folder and the variable after the first call must not move the answer. It
// stays the relative path joined to the folder the process started in.
int CheckRelativeOverrideIsFixedAtFirstCall() {
  const std::filesystem::path start = std::filesystem::current_path();
  ::setenv("MEMEFINDER_RUN_DIR", "relative/run", 1);
  const GbkText expected = PathFromOs((start / "relative/run").string());
  if (RunDirectory() != expected) return Fail("relative override not made absolute");
  ::chdir("/");
  ::setenv("MEMEFINDER_RUN_DIR", "/elsewhere", 1);
  if (RunDirectory() != expected) return Fail("folder changed during the run");
  return 0;
}

int CheckExecutableFolder() {
  ::unsetenv("MEMEFINDER_RUN_DIR");
  const GbkText folder = RunDirectory();
  if (folder.IsEmpty() || folder.View().ends_with('/')) return Fail("empty or trailing /");
  // program_invocation_name is glibc's copy of argv[0]; its file name must exist in the folder
  // returned.
  const std::string program = std::filesystem::path(program_invocation_name).filename().string();
  if (!FileExists(folder + "/"_gbk + PathFromOs(program))) return Fail("the program is not in that folder");
  if (!RunDirectoryMakeCurrent()) return Fail("could not make it current");
  return 0;
}

class RunDirectoryTest : public testing::Test {
 protected:
  // The threadsafe style runs the child by starting the test program again. The child's first
  // RunDirectory call is then its own, not a value cached in the parent.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(RunDirectoryTest, OverrideFolderIsUsedWithoutTrailingSlashAndCreated) {
  // The child exits with the check's result. Exit code 0 passes, and "" accepts any stderr output.
  EXPECT_EXIT(std::exit(CheckOverrideWithTrailingSlash()), testing::ExitedWithCode(0), "");
}

TEST_F(RunDirectoryTest, RelativeOverrideIsResolvedOnceAgainstTheStartFolder) {
  EXPECT_EXIT(std::exit(CheckRelativeOverrideIsFixedAtFirstCall()), testing::ExitedWithCode(0), "");
}

TEST_F(RunDirectoryTest, WithoutOverrideItIsTheProgramsFolder) {
  EXPECT_EXIT(std::exit(CheckExecutableFolder()), testing::ExitedWithCode(0), "");
}

}  // namespace
