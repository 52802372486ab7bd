#include "bench/bench_documents.h"

#include "bench/bench_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path Folder()
{
    static const BenchFolder folder("vantrel-bench");
    return folder.path();
}

// One token in one of the forms data files hold: plain and signed integers,
// decimals, exponents with E and D, leading points. Short enough that a row
// of 301 tokens fits one line of the loader (2045 characters).
void AppendToken(std::string& out, std::mt19937& random)
{
    char text[48];
    int digits = static_cast<int>(random() % 100000);
    switch (random() % 8) {
    case 0: std::snprintf(text, sizeof text, "%d", digits % 1000); break;
    case 1: std::snprintf(text, sizeof text, "-%d.%d", digits % 100, digits % 10); break;
    case 2: std::snprintf(text, sizeof text, "%d.%d", digits % 1000, digits % 10); break;
    case 3: std::snprintf(text, sizeof text, "%d.%dE%d", digits % 10, digits % 10, digits % 9); break;
    case 4: std::snprintf(text, sizeof text, "%d.%dD%d", digits % 10, digits % 10, digits % 5); break;
    case 5: std::snprintf(text, sizeof text, "+%d", digits % 1000); break;
    case 6: std::snprintf(text, sizeof text, "-.%d", digits % 100); break;
    default: std::snprintf(text, sizeof text, "%d.%02d", digits % 100, digits % 100); break;
    }
    out += text;
}

BenchDocument Generate(const char* name, int columnCount, int rowCount)
{
    std::mt19937 random(20261222);
    fs::path path = Folder() / name;
    std::ofstream file(path, std::ios::binary);
    std::string line;
    for (int row = 0; row < rowCount; ++row) {
        if (row % 1000 == 0)
            file << "# block of rows\n";
        do {  // a rare line too long for the loader is drawn again
            line.clear();
            for (int column = 0; column < columnCount; ++column) {
                if (column > 0)
                    line += (column % 7 == 0) ? ", " : " ";
                AppendToken(line, random);
            }
            line += '\n';
        } while (line.size() > 2045);
        file << line;
    }
    file.close();
    return {path.string(), static_cast<size_t>(fs::file_size(path))};
}

}  // namespace

const BenchDocument& LargestDocument()
{
    static const BenchDocument document = Generate("largest.dat", 301, 16384);
    return document;
}

const BenchDocument& TypicalDocument()
{
    static const BenchDocument document = Generate("typical.dat", 6, 200);
    return document;
}
