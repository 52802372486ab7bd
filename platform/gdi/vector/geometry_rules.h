#pragma once
// The three rules that make a vector reader set the pixels the raster
// device sets, where the plain geometry would leave it to the reader's own
// tie-breaking: a wide pen's straight segments with their edges on pixel
// edges, no joins that widen one-pixel strokes, and no fill for a shape
// without area. Pure C++.

namespace gdi::vector {

struct GeometryRules {
    bool penEdgesOnPixelEdges = true;  // axis-aligned wide segments, ends and sides
    bool noHairlineJoins = true;       // one-pixel strokes keep the default join
    bool noZeroAreaFills = true;       // a fill whose corners lie on one line is left out
};

// The rules in force: all of them. geometry_rules.cpp holds nothing else,
// so a program of the tests can link its own definition instead (one that
// switches rules off, to show what each is for); the programs we ship
// have no way to switch them.
const GeometryRules& Rules();

}  // namespace gdi::vector
