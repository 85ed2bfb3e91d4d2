// Where one key, or one character, ends in the bytes a terminal sends: the
// one rule for the reader's choice, the pauses and the line mode.
#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// The most bytes one key may take: a longer escape sequence is cut there.
inline constexpr std::size_t tasto_massimo = 32;

// How many bytes at the start of `b` (not empty) make one key:
// - an escape sequence whole: CSI (ESC [ parameters final), SS3 (ESC O x),
//   the Linux console's function keys (ESC [ [ x), and ESC followed by any
//   key (Alt with that key); a lone ESC is a key of its own;
// - one well-formed UTF-8 character;
// - any other byte on its own (so a malformed UTF-8 sequence gives its first
//   byte alone).
// Returns 0 when `b` is the start of a longer key that may still arrive, and
// `tutto` is false; with `tutto` (nothing more will come, or not in time),
// the key is what `b` holds of it.
std::size_t lunghezza_tasto(std::string_view b, bool tutto);

// Takes back the last character of `testo`, not reaching before `inizio`:
// a whole UTF-8 character, continuation bytes included. False when there
// is nothing after `inizio` to take back.
bool togli_carattere(std::string& testo, std::size_t inizio = 0);

}  // namespace console
