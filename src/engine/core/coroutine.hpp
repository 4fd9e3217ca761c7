// The C++20 coroutine library as `ls::coro`: <coroutine> where the standard library has it (the
// desktop's), else the same types from <experimental/coroutine> (the browser toolchain's older
// libc++, whose compiler supports C++20 coroutines all the same).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace ls::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace ls::coro
#else
#include <experimental/coroutine>
namespace ls::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace ls::coro
#endif
