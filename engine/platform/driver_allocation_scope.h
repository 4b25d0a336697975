#pragma once

// GCC says __SANITIZE_ADDRESS__; clang answers only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZINDRA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZINDRA_LEAK_CHECKED 1
#endif
#endif

#if defined(ZINDRA_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// GL drivers (Mesa's among them) keep some allocations for the life of the process and
// unload the modules that made them, so the leak checker of sanitized builds reports
// them with no way to tell them apart. What is allocated on this thread while a window
// and its context are opened or closed is therefore not reported; our own code in
// between is small and runs the same way in the headless tests, which are checked.
class DriverAllocationScope {
 public:
#if defined(ZINDRA_LEAK_CHECKED)
  DriverAllocationScope() { __lsan_disable(); }
  ~DriverAllocationScope() { __lsan_enable(); }
#else
  DriverAllocationScope() {}
  // User-provided, so a scope variable of this type does not read as unused.
  ~DriverAllocationScope() {}
#endif
  DriverAllocationScope(const DriverAllocationScope&) = delete;
  DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;
};

}  // namespace engine
