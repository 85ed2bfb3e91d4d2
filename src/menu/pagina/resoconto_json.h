// A calculation's record as the page's script reads it: JSON, by name.
#pragma once

#include <string>

#include "geometry/resoconto.h"

// Version 3 of its shape ("versione"), each number once, where it belongs:
// {"bit": its binary32 bits as an unsigned integer, "testo": the screen's
// text of it}, with what the record knows of that number beside it (a
// coordinate's typed text, a result's text in parts). The texts of the
// rules are the page's, from the indices given here.
std::string resoconto_in_json(const geometry::Resoconto& r);
