#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/net/open_address.h"
#include "tests/support/temp_folder.h"

namespace zindra::testing {

// A folder put first on PATH, holding a stand-in xdg-open with the given script body.
class FakeAddressHandler {
 public:
  explicit FakeAddressHandler(const std::string& body) : folder_("zindra-open") {
    if (!body.empty()) {
      std::ofstream script(folder_ / "xdg-open");
      script << "#!/bin/sh\n" << body << "\n";
      script.close();
      std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
    }
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With an empty body there is no handler at all: PATH holds only the empty folder.
    ::setenv("PATH", (body.empty() ? dir().string() : dir().string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeAddressHandler() { ::setenv("PATH", oldPath_.c_str(), 1); }
  FakeAddressHandler(const FakeAddressHandler&) = delete;
  FakeAddressHandler& operator=(const FakeAddressHandler&) = delete;

  const std::filesystem::path& dir() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::string oldPath_;
};

// The opening's state once its handler has exited (or after a generous wait).
inline engine::AddressOpening::State SettledState(const engine::AddressOpening& opening) {
  for (int i = 0; i < 3000 && opening.state() == engine::AddressOpening::State::Pending; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return opening.state();
}

}  // namespace zindra::testing
