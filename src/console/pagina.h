// The web page around the browser build.
#pragma once

namespace console {

// Tells the page that the program has ended, with its exit status: a main
// suspended while waiting for keys cannot return it.
void fine_del_programma(int stato);

}  // namespace console
