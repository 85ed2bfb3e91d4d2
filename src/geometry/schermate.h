// The two calculation screens, behind the menu's R and A.
#pragma once

namespace geometria {

// Equation of the line through two points read from the user.
void retta();
// Area of the triangle with three vertices read from the user.
void area();

}  // namespace geometria
