#pragma once

#include <string>

namespace zindra {

// One prize of the daily calendar or the timed prize table: what is handed out and how much.
struct Prize {
  std::string unit;
  int amount = 0;
};

}  // namespace zindra
