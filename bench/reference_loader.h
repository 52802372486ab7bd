#pragma once
// A plain, well-written two-pass loader to measure ours against: one count
// pass, one vector per column, one parse pass with std::from_chars straight
// into floats. It knows no comments' subtleties, no line pieces, no "D"
// exponents: it is the speed of the obvious program, not a correct loader.

#include <string>
#include <vector>

struct ReferenceDocument {
    std::vector<std::vector<float>> columns;
};

bool ReferenceLoad(const std::string& path, ReferenceDocument& document);
