#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace zindra::testing {

// A folder put first on PATH, holding a stand-in xdg-open with the given script body.
class FakeAddressHandler {
 public:
  explicit FakeAddressHandler(const std::string& body) {
    char pattern[] = "/tmp/zindra-open-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (!body.empty()) {
      std::ofstream script(dir_ / "xdg-open");
      script << "#!/bin/sh\n" << body << "\n";
      script.close();
      std::filesystem::permissions(dir_ / "xdg-open", std::filesystem::perms::owner_all);
    }
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With an empty body there is no handler at all: PATH holds only the empty folder.
    ::setenv("PATH", (body.empty() ? dir_.string() : dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeAddressHandler() {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::string oldPath_;
};

}  // namespace zindra::testing
