// Shared by the profile store tests: raw file helpers and what the store moved aside.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace bk::storetest {

namespace fs = std::filesystem;

using test::TempDir;

// Names of the files the store moved aside in `dir`, sorted.
inline std::vector<std::string> MovedAside(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Dir())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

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
