// The vector writers' geometry rules for a program of the tests: linked
// before the drawing library, this definition of Rules() takes the place of
// the shipped one, and VANTREL_TEST_VECTOR_RULES_OFF names the rules to
// leave out, separated by commas ("even-width", "hairline-join",
// "zero-area"), so a test can show what each rule is for.

#include "platform/gdi/vector/geometry_rules.h"

#include <cstdlib>
#include <string_view>

namespace gdi::vector {

namespace {

bool Named(std::string_view list, std::string_view name)
{
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

GeometryRules FromEnvironment()
{
    GeometryRules rules;
    const char* off = std::getenv("VANTREL_TEST_VECTOR_RULES_OFF");
    if (!off) return rules;
    rules.penEdgesOnPixelEdges = !Named(off, "even-width");
    rules.noHairlineJoins = !Named(off, "hairline-join");
    rules.noZeroAreaFills = !Named(off, "zero-area");
    return rules;
}

}  // namespace

const GeometryRules& Rules()
{
    static const GeometryRules rules = FromEnvironment();
    return rules;
}

}  // namespace gdi::vector
