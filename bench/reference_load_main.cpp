// The native single-thread loader as a whole process: loads the file named
// and prints its rows and columns, the bare program the goals measure the
// exports and the fixed cost against.

#include "bench/reference_loader.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: reference_load FILE\n");
        return 2;
    }
    ReferenceDocument document;
    if (!ReferenceLoad(argv[1], document)) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%zu columns, %zu rows\n", document.columns.size(),
                document.columns.empty() ? std::size_t{0} : document.columns[0].size());
    return 0;
}
