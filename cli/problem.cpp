/*
 * Turns a step's Problem into lines on stderr and the exit status to return.
 */
#include "cli/problem.h"

#include <cstdio>

int Report(const Problem& problem)
{
    if (!problem) return 0;
    std::fprintf(stderr, "vantrel: %s\n", problem.message().c_str());
    if (problem.wantsHelpHint()) std::fprintf(stderr, "Try 'vantrel --help' for more information.\n");
    return problem.status();
}
