#pragma once
// What the chart-drawing benchmarks share: a client area of full-screen
// size, a fixed colour scheme, the two ways the program draws a whole chart
// (into a bitmap as the PNG export does, into a metafile recording as the
// clipboard and the WMF export do) and the body of their main().

#include "platform/gdi/gdi_types.h"

#include <benchmark/benchmark.h>

#include <cstdint>

inline constexpr int16_t kClientWidth = 1920;
inline constexpr int16_t kClientHeight = 1080;
inline constexpr RECT kClientRect{0, 0, kClientWidth, kClientHeight};

// Scheme 0, the only one, in fixed colours, so that the figures do not
// depend on a settings file.
void SetFixedScheme();

// The plot rectangle of the client area: a tenth of each side is margin.
void SetPlotRectangle();

// The benchmark loop of RenderChart of the document in layout and columns
// into a bitmap of the client area's size.
void DrawChartIntoBitmap(benchmark::State& state);

// The metafile drawing of the chart into the file or, without a name, into
// memory; no metafile when the recording failed.
HMETAFILE RecordChart(const char* fileName);

// The benchmark loop of RecordChart into memory; the counter "bytes" is the
// size of the recording.
void RecordChartInMemory(benchmark::State& state);

// Runs the benchmarks the command line selects on Qt's offscreen platform,
// after startProgram has set the globals the drawing reads. Returns the
// exit code of the program.
int RunChartBenchmarks(int argc, char** argv, void (*startProgram)() = SetFixedScheme);
