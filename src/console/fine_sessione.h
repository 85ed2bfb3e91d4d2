// How the console services end a session that cannot go on.
#pragma once

namespace console {

// Thrown when the input ended (stato 0 at the menu, 1 in the middle of a
// calculation), or standard input could not be read or standard output
// written (stato 2, errore holds the errno value, lettura tells which).
// `stato` is the exit status.
struct fine_sessione {
    int stato;
    int errore;
    bool lettura = false;
};

}  // namespace console
