#pragma once
// Generated data files for the benchmarks, written once per run into a
// temporary folder and removed at exit.

#include <string>

struct BenchDocument {
    std::string path;
    size_t bytes;
};

// 301 columns x 16384 rows of mixed number forms, about 27 MB: the most
// the loader takes, every row one line.
const BenchDocument& LargestDocument();
// 6 columns x 200 rows.
const BenchDocument& TypicalDocument();
