#pragma once
// The three rules that make a vector reader set the pixels the raster
// device sets, where the plain geometry would leave it to the reader's own
// tie-breaking: a wide pen's straight segments with their edges on pixel
// edges, no joins that widen one-pixel strokes, and no fill for a shape
// without area. Each can be switched off for a test that shows it matters:
// VANTREL_TEST_VECTOR_RULES_OFF names the ones to leave out, separated by
// commas ("even-width", "hairline-join", "zero-area"). Pure C++.

namespace gdi::vector {

struct GeometryRules {
    bool penEdgesOnPixelEdges = true;  // axis-aligned wide segments, ends and sides
    bool noHairlineJoins = true;       // one-pixel strokes keep the default join
    bool noZeroAreaFills = true;       // a fill whose corners lie on one line is left out
};

// The rules in force, read from the environment once.
const GeometryRules& Rules();

}  // namespace gdi::vector
