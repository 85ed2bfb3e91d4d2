// The terminals' builds: no terminal there tells the pieces of its screen
// apart, and the console services say nothing of them, at no cost.
#pragma once

namespace console {
inline constexpr bool generi_detti = false;
}
