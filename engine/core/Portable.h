// The few C++20 library pieces GCC's library has and the browser build's libc++ 13 lacks:
// coroutine handles (there under std::experimental), a bit cast, and the shortest float text
// with its strict reading. Code that builds everywhere uses these instead of the std names.
#pragma once
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace zen::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace zen::coro
#else
#include <experimental/coroutine>
namespace zen::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zen::coro
#endif

namespace zen {

// std::bit_cast: both compilers have the builtin the library's own is made of.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    return __builtin_bit_cast(To, from);
}

// The shortest decimal text that reads back as the same float ("0.1"), as std::to_chars writes
// it where the library has it. A finite value.
std::string floatText(float f);
// The whole of `text` as a float, as std::from_chars reads it (no spaces, no '+', no hex);
// false for anything else.
bool parseFloat(std::string_view text, float& out);

// The forms used where the library has no floating to_chars/from_chars (built everywhere, so
// the tests check them against the library's).
namespace portable {
std::string floatTextByPrintf(float f);
bool parseFloatByStrtof(std::string_view text, float& out);
}  // namespace portable

}  // namespace zen
