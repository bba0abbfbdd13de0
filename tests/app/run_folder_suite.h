// The folder that stands in for the program's own folder (MEMEFINDER_RUN_DIR) in a test
// process. The program fixes its run directory at the first read for the rest of the process,
// whichever case reads it first (a window's close saves the settings there), and each start
// of the run time makes it the current folder; so the process has one such folder, named in
// the variable before the first case runs. It stays in place while the cases run (emptied,
// never removed, as it may be the current folder); after the last one the current folder and
// the variable are put back and the folder goes. RunFolderSuite is a suite whose program
// writes there: it starts and ends with the folder empty.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class RunFolderEnvironment : public ::testing::Environment {
 public:
  // The folder, made on the first call; the same one for every repeat of the cases.
  static const std::string& Folder() {
    static const std::string folder = [] {
      std::string pattern = testing::TempDir() + "run-folder-XXXXXX";
      return std::string(::mkdtemp(pattern.data()));
    }();
    return folder;
  }

  // Everything in the folder goes; the folder stays.
  static void Empty() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) std::filesystem::remove_all(entry);
  }

  void SetUp() override {
    const char* before = std::getenv("MEMEFINDER_RUN_DIR");
    before_ = before ? std::optional<std::string>(before) : std::nullopt;
    current_before_ = std::filesystem::current_path();
    std::filesystem::create_directories(Folder());
    setenv("MEMEFINDER_RUN_DIR", Folder().c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::current_path(current_before_);
    std::filesystem::remove_all(Folder());
    if (before_) {
      setenv("MEMEFINDER_RUN_DIR", before_->c_str(), 1);
    } else {
      unsetenv("MEMEFINDER_RUN_DIR");
    }
  }

 private:
  std::optional<std::string> before_;
  std::filesystem::path current_before_;
};

// Registered once for the whole test program by every file that includes this header.
inline ::testing::Environment* const kRunFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new RunFolderEnvironment);

class RunFolderSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_dir_ = RunFolderEnvironment::Folder();
    RunFolderEnvironment::Empty();
  }
  static void TearDownTestSuite() { RunFolderEnvironment::Empty(); }

  static inline std::string run_dir_;
};
