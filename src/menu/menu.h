// The main menu loop and its screens.
#pragma once

namespace menu {

// Shows the menu and runs each choice, from the first menu until E; the
// end of the input or a failure ends it by throwing console::fine_sessione.
void ciclo();

}  // namespace menu
