// The two calculation screens, behind the menu's R and A.
#pragma once

namespace geometry {

// Equation of the line through two points read from the user.
void retta();
// Area of the triangle with three vertices read from the user.
void area();

}  // namespace geometry
