// The PNG files of `vantrel --export` against libdeflate's own compressor:
// for each chart kind (bars, points, thin and thick lines, dense lines, the
// empty chart) at 640 x 480 and 1920 x 1080, the export is run as a user
// runs it (the whole process, best of the runs), and its image data
// (Up-filtered palette rows, taken back out of the file) is deflated again
// by libdeflate at every level from 1 to 12. Prints two tables: the image
// data's bytes, and the milliseconds the deflating takes (ours beside
// libdeflate's, on the same rows), with the whole export's time.
//   png_size_bench [--runs N]   (--benchmark_min_time=0: one run, as
//                                scripts/bench --short asks)

#include "bench/bench_folder.h"
#include "platform/gdi/png/row_deflater.h"

#include <libdeflate.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 12;

struct Chart {
    const char* name;
    const char* data;  // the data file's name in the folder
    std::vector<std::string> options;
};

// The charts users make: a typical document (6 x 200) as bars, points and
// lines, a long series (8 x 16000) as lines, and a file without values.
const std::vector<Chart>& Charts()
{
    static const std::vector<Chart> charts{
        {"bars", "typical.dat", {"--kind", "bar"}},
        {"points", "typical.dat", {"--kind", "point"}},
        {"thin lines", "typical.dat", {"--kind", "line", "--line-width", "-1"}},
        {"thick lines", "typical.dat", {"--kind", "line", "--line-width", "-3"}},
        {"dense lines", "long.dat", {"--kind", "line"}},
        {"empty chart", "empty.dat", {}},
    };
    return charts;
}

void WriteValues(const fs::path& path, int columnCount, int rowCount)
{
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> tenths(-500, 999);
    std::ofstream out(path);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const int v = tenths(random);
            out << (column ? " " : "") << (v < 0 ? "-" : "") << std::abs(v) / 10 << '.' << std::abs(v) % 10;
        }
        out << '\n';
    }
}

double Milliseconds(std::chrono::steady_clock::duration took)
{
    return std::chrono::duration<double, std::milli>(took).count();
}

// Runs the program with the arguments; the wall time in ms, or a negative
// number when it failed.
double RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return Milliseconds(std::chrono::steady_clock::now() - start);
}

template <class Work>
double BestMilliseconds(int runs, Work work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

uint32_t BigEndian(const unsigned char* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The filtered rows of a PNG file and their pixel width in bytes.
struct FilteredRows {
    std::vector<uint8_t> bytes;
    std::size_t pixelBytes = 1;
    std::size_t imageDataBytes = 0;  // the file's zlib stream
};

FilteredRows RowsOf(const fs::path& png)
{
    std::ifstream in(png, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    std::string imageData;
    uint32_t width = 0, height = 0;
    FilteredRows rows;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = BigEndian(bytes + at);
        const std::string_view type(file.data() + at + 4, 4);
        if (type == "IHDR") {
            width = BigEndian(bytes + at + 8);
            height = BigEndian(bytes + at + 12);
            rows.pixelBytes = bytes[at + 17] == 3 ? 1 : 3;
        }
        if (type == "IDAT") imageData.append(file, at + 8, length);
        at += 12 + length;
    }
    rows.imageDataBytes = imageData.size();
    rows.bytes.resize((1 + width * rows.pixelBytes) * height);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    const libdeflate_result result = libdeflate_zlib_decompress(inflater, imageData.data(), imageData.size(),
                                                                rows.bytes.data(), rows.bytes.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS) throw std::runtime_error("the export's image data does not inflate");
    return rows;
}

struct Measured {
    std::string name;
    std::size_t ourBytes = 0;
    double ourMs = 0;
    double exportMs = 0;
    std::vector<std::size_t> bytes;  // libdeflate, level 1 first
    std::vector<double> ms;
};

void PrintTables(const std::vector<Measured>& measured)
{
    std::printf("\nImage data bytes (zlib stream of the Up-filtered rows)\n\n| chart | ours |");
    for (int level = kFirstLevel; level <= kLastLevel; ++level) std::printf(" L%d |", level);
    std::printf(" ours / L6 |\n|---|---|");
    for (int level = kFirstLevel; level <= kLastLevel; ++level) std::printf("---|");
    std::printf("---|\n");
    for (const Measured& m : measured) {
        std::printf("| %s | %zu |", m.name.c_str(), m.ourBytes);
        for (std::size_t bytes : m.bytes) std::printf(" %zu |", bytes);
        std::printf(" %.2f |\n", static_cast<double>(m.ourBytes) / static_cast<double>(m.bytes[6 - kFirstLevel]));
    }
    std::printf("\nDeflating the rows (ms, best of the runs); the whole export (ms, process)\n\n| chart | export | ours |");
    for (int level = kFirstLevel; level <= kLastLevel; ++level) std::printf(" L%d |", level);
    std::printf("\n|---|---|---|");
    for (int level = kFirstLevel; level <= kLastLevel; ++level) std::printf("---|");
    std::printf("\n");
    for (const Measured& m : measured) {
        std::printf("| %s | %.1f | %.2f |", m.name.c_str(), m.exportMs, m.ourMs);
        for (double ms : m.ms) std::printf(" %.2f |", ms);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (argument.starts_with("--benchmark_min_time")) runs = 1;
    }
    BenchConfigHome home("vantrel-png-size-bench");
    const fs::path folder = home.path();
    WriteValues(folder / "typical.dat", 6, 200);
    WriteValues(folder / "long.dat", 8, 16000);
    std::ofstream(folder / "empty.dat") << "# no values\n";

    std::vector<Measured> measured;
    std::vector<uint8_t> out;
    for (const char* size : {"640x480", "1920x1080"}) {
        for (const Chart& chart : Charts()) {
            Measured m;
            m.name = std::string(chart.name) + " " + size;
            const fs::path png = folder / "chart.png";
            std::vector<std::string> arguments{VANTREL_EXECUTABLE, "--export", png.string(), "--size", size};
            arguments.insert(arguments.end(), chart.options.begin(), chart.options.end());
            arguments.push_back((folder / chart.data).string());
            m.exportMs = 1e300;
            for (int run = 0; run < runs; ++run) {
                const double ms = RunProgram(arguments);
                if (ms < 0) {
                    std::fprintf(stderr, "png_size_bench: the export of %s failed\n", m.name.c_str());
                    return 1;
                }
                m.exportMs = std::min(m.exportMs, ms);
            }
            const FilteredRows rows = RowsOf(png);
            m.ourBytes = rows.imageDataBytes;
            m.ourMs = BestMilliseconds(runs, [&] { gdi::png::DeflateRows(rows.bytes, rows.pixelBytes); });
            out.resize(libdeflate_zlib_compress_bound(nullptr, rows.bytes.size()));
            for (int level = kFirstLevel; level <= kLastLevel; ++level) {
                libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
                std::size_t bytes = 0;
                m.ms.push_back(BestMilliseconds(runs, [&] {
                    bytes = libdeflate_zlib_compress(compressor, rows.bytes.data(), rows.bytes.size(), out.data(),
                                                     out.size());
                }));
                m.bytes.push_back(bytes);
                libdeflate_free_compressor(compressor);
            }
            measured.push_back(std::move(m));
        }
    }
    PrintTables(measured);
    return 0;
}
