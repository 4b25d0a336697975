#pragma once

// The coroutine library's types under one name. The browser build's libc++ (LLVM 14) has
// them only as the experimental library, which its compiler still uses for co_await.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
