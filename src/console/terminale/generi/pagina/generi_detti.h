// The page's build: its terminal tells the pieces of its screen apart, and
// the console services say what each is (Genere, in terminale.h).
#pragma once

namespace console {
inline constexpr bool generi_detti = true;
}
