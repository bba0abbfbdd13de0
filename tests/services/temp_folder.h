// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/gbk_text.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = testing::TempDir() + "services-XXXXXX";
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as the program names it: GBK, with "/" and name appended when given.
  GbkText Gbk(std::string_view utf8_name = {}) const {
    return GbkText::FromUtf8(utf8_name.empty() ? path_ : path_ + "/" + std::string(utf8_name));
  }
  std::filesystem::path Os(std::string_view utf8_name = {}) const {
    return utf8_name.empty() ? std::filesystem::path(path_) : std::filesystem::path(path_) / utf8_name;
  }

 private:
  std::string path_;
};
