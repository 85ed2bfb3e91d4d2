// Stand-ins for the few pieces of the C++20 library that not every toolchain
// the program is built with provides yet (the browser build's libc++ among
// them). Everything else uses the standard names directly.
#pragma once

#include <cstring>
#include <type_traits>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace console {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class A, class B>
A bit_cast(const B& b) {
    static_assert(sizeof(A) == sizeof(B) && std::is_trivially_copyable_v<A> && std::is_trivially_copyable_v<B>);
    A a;
    std::memcpy(&a, &b, sizeof a);
    return a;
}
#endif

}  // namespace console
