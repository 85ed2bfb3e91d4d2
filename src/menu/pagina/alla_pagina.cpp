// What the program tells the page's script beyond its terminal: the end
// of the run and each calculation's record, through the functions the
// script puts on the module object.
#include "menu/pagina/alla_pagina.h"

#include <emscripten.h>

#include "console/terminale/disciplina.h"

// clang-format off
EM_JS(void, js_fine, (int stato), { Module["sarrusFine"](stato); });
// A calculation's record, as JSON, for the page's figure and working table.
EM_JS(void, js_resoconto, (const char* json), {
    if (Module["sarrusRisultato"]) Module["sarrusRisultato"](JSON.parse(UTF8ToString(json)));
});
// clang-format on

namespace pagina {

void fine_del_programma(int stato) { js_fine(stato); }

void resoconto_alla_pagina(const std::string& json) { js_resoconto(json.c_str()); }

}  // namespace pagina

// The columns the line mode gives a character: tests hold them against the
// page's terminal.
extern "C" EMSCRIPTEN_KEEPALIVE int sarrus_larghezza(int punto) { return console::larghezza_di(static_cast<char32_t>(punto)); }
