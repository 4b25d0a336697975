#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "game/progress/currency_controller.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

// The child credits one ruby at a time (each credit saves) and reports every balance it
// has saved through the pipe, until it is killed.
[[noreturn]] void CreditForever(const std::filesystem::path& folder, int reportFd) {
  engine::SettingsStore store;
  CPlayerPrefs::OpenStore(store, folder);
  for (;;) {
    CurrencyController::CreditBalance(1);
    int balance = CurrencyController::GetBalance();
    if (write(reportFd, &balance, sizeof balance) != sizeof balance) _exit(2);
  }
}

TEST(SettingsDurabilityTest, KillingThePlayerMidSaveKeepsTheLastOrNextBalance) {
  // Several kills at different points, so some land in the middle of writing the file.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    testing::TempSettings settings;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CreditForever(settings.folder(), fds[1]);
    }
    close(fds[1]);
    int lastReported = 0;
    for (int reports = 0; reports < 15 + 11 * round; ++reports)
      ASSERT_EQ(read(fds[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // The child ran ahead of our reading; what it reported before dying is still in the pipe.
    for (int more = 0; read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);) lastReported = more;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(settings.store().Open(settings.file()), engine::SettingsStore::LoadResult::Loaded);
    int balance = CurrencyController::GetBalance();
    EXPECT_GE(balance, lastReported);
    EXPECT_LE(balance, lastReported + 1) << "only the credit in flight may be missing from the report";
  }
}

}  // namespace
}  // namespace zindra
