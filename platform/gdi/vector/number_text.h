#pragma once
// Coordinates as the vector formats write them: whole numbers as integers,
// others with at most four decimals (the geometry holds halves and the odd
// fraction of a slope or a scale), whatever the process's locale. Pure C++.

#include <string>

namespace gdi::vector {

void AppendNumber(std::string& text, double value);

}  // namespace gdi::vector
