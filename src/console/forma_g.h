// The writer's own %g form of a real, for the magnitudes typed and computed
// nearly always: normal values with 1e-4 <= |x| < 1e15.
#pragma once

namespace console {

// Writes the %g form of x (at most 16 bytes, though it may touch up to 32
// bytes at p) and returns where it ends, or nullptr for x outside that range.
char* forma_g_con_interi(char* p, float x);

}  // namespace console
