#pragma once
// A scratch folder for one end-to-end test, removed with the test.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

class E2eFolder {
 public:
  E2eFolder()
      : m_path(std::filesystem::temp_directory_path() /
               ("wq-e2e-" + std::to_string(::getpid()) + "-" + testName())) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~E2eFolder() { std::filesystem::remove_all(m_path); }
  E2eFolder(const E2eFolder&) = delete;
  E2eFolder& operator=(const E2eFolder&) = delete;

  std::string operator/(const std::string& name) const { return (m_path / name).string(); }

 private:
  // The running test's name as one path component: a parameterised test's
  // name ("FindNothing/0") holds a '/'.
  static std::string testName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    return name;
  }

  std::filesystem::path m_path;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string samplePath(const std::string& name) {
  return std::string(VK_SOURCE_DIR) + "/samples/" + name;
}
