#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Diagnostic lines of the code under test are noise in a passing run.
  engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
  return RUN_ALL_TESTS();
}
