/*
 * Gives callers one shared, unchanging set of rules, all on.
 */
#include "platform/gdi/vector/geometry_rules.h"

namespace gdi::vector {

const GeometryRules& Rules()
{
    static constexpr GeometryRules rules;
    return rules;
}

}  // namespace gdi::vector
