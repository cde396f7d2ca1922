// Shared by the profile store tests: a private temp directory per test and raw file helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace bk::storetest {

namespace fs = std::filesystem;

// Gives a store test a private directory, plus raw access to the files in it. TempDir creates the
// directory when constructed, hands out paths inside it and removes the whole tree when destroyed.
// The byte helpers and the error counter are free functions without state that work on any path or
// log.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "bk-store-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so dir_ may only be taken from the string after
    // this call. A failure marks the test as failed but does not stop it.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    dir_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, as a destructor must not
    // throw.
    fs::remove_all(dir_, ec);
  }
  // A copy would delete the directory while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& Dir() const { return dir_; }

  // Names of the files the store moved aside, sorted.
  std::vector<std::string> MovedAside() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path dir_;
};

inline std::string ReadBytes(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline int ErrorCount(const Log& log) {
  return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                        [](const LogLine& line) { return line.level == LogLevel::Error; }));
}

}  // namespace bk::storetest
