// What the browser build tells the web page around it, besides its terminal.
#pragma once

#include <string>

namespace pagina {

// Tells the page that the program has ended, with its exit status: a main
// suspended while waiting for keys cannot return it.
void fine_del_programma(int stato);

// Hands the page's script one calculation's record, as JSON.
void resoconto_alla_pagina(const std::string& json);

}  // namespace pagina
