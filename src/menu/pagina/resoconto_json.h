// A calculation's record as the page's script reads it: JSON, by name.
#pragma once

#include <string>

#include "geometry/resoconto.h"

// Every number is {"bit": its binary32 bits as an unsigned integer,
// "testo": the screen's text of it}: exact to the bit, NaNs and
// infinities too, which JSON has no numbers for.
std::string resoconto_in_json(const geometry::Resoconto& r);
