// A suite whose program runs in a fresh folder of its own: the run directory points there
// before anything of the program reads it (the program reads it once per process), and the
// folder goes with everything in it after the suite.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class RunFolderSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = testing::TempDir() + "run-folder-XXXXXX";
    run_dir_ = ::mkdtemp(pattern.data());
    setenv("MEMEFINDER_RUN_DIR", run_dir_.c_str(), 1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(run_dir_); }

  static inline std::string run_dir_;
};
