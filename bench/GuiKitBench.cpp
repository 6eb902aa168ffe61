// The GUI kit's 32-bit screen on the machine's 480 x 272 frame buffer: a full-screen filled
// rectangle with a one-pixel frame, drawn inside an open drawing pass as a window's background is,
// against a plain loop that fills the same rows; and the copy of the whole invalid screen from the
// drawing surface into the display copy, against memcpy of the same rows between two buffers.
#include "bench/BenchSupport.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr std::int16_t kWidth = 480;
constexpr std::int16_t kHeight = 272;
constexpr GkRectangle kWholeScreen(0, 0, kWidth - 1, kHeight - 1);
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

// Two colours in turn, so that no iteration finds its pixels already set.
constexpr std::uint32_t kColours[2] = {0x00336699, 0x00CC9966};

void BM_FullScreenFill_kvd(benchmark::State& state)
{
    L32Screen screen(kWholeScreen);
    GkThing window(kWholeScreen, 1, GkThing::kFrameNone);
    window.AddStatus(GkThing::kVisible);
    // One pass stays open around the loop: the fill alone is measured, not the show at its end.
    screen.Invalidate(kWholeScreen);
    screen.BeginDraw(&window);
    unsigned turn = 0;
    for (auto _ : state) {
        const std::uint32_t colour = kColours[++turn & 1];
        screen.Rectangle(&window, kWholeScreen, GkDrawColor(colour ^ 0x00FFFFFF, colour, GkDrawColor::kFill), 1);
        benchmark::ClobberMemory();
    }
    const std::uint32_t inside = screen.ReadPixel(kWidth / 2, kHeight / 2);
    screen.EndDraw();
    if (inside != kColours[turn & 1]) {
        state.SkipWithError("the rectangle did not fill the screen");
    }
}

void BM_FullScreenFill_rowLoop(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(kPixels);
    std::uint32_t* rows[kHeight];
    for (int y = 0; y < kHeight; ++y) {
        rows[y] = pixels.data() + static_cast<std::size_t>(y) * kWidth;
    }
    unsigned turn = 0;
    for (auto _ : state) {
        const std::uint32_t colour = kColours[++turn & 1];
        for (int y = 0; y < kHeight; ++y) {
            std::uint32_t* row = rows[y];
            for (int x = 0; x < kWidth; ++x) {
                row[x] = colour;
            }
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_ShowWholeScreen_kvd(benchmark::State& state)
{
    L32Screen screen(kWholeScreen);
    GkThing window(kWholeScreen, 1, GkThing::kFrameNone);
    window.AddStatus(GkThing::kVisible);
    screen.Invalidate(kWholeScreen);
    screen.BeginDraw(&window);
    screen.HorizontalLine(0, kWidth - 1, 0, kColours[0], kHeight);
    // The area stays invalid after a show (only the end of the outermost pass empties it).
    for (auto _ : state) {
        screen.ShowInvalid();
        benchmark::ClobberMemory();
    }
    screen.EndDraw();
    const std::uint32_t* shown = screen.DisplayPixels();
    if (shown == nullptr || shown[kPixels - 1] != kColours[0]) {
        state.SkipWithError("the screen was not shown");
    }
}

void BM_ShowWholeScreen_memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> surface(kPixels, kColours[0]);
    std::vector<std::uint32_t> shown(kPixels);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const std::size_t offset = static_cast<std::size_t>(y) * kWidth;
            std::memcpy(shown.data() + offset, surface.data() + offset, kWidth * sizeof(std::uint32_t));
        }
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_FullScreenFill_kvd)->Name("BM_FullScreenFill/kvd");
BENCHMARK(BM_FullScreenFill_rowLoop)->Name("BM_FullScreenFill/rowLoop");
BENCHMARK(BM_ShowWholeScreen_kvd)->Name("BM_ShowWholeScreen/kvd");
BENCHMARK(BM_ShowWholeScreen_memcpy)->Name("BM_ShowWholeScreen/memcpy");

KVD_BENCH_FIGURE({"screen 480x272: filled framed Rectangle / row fill loop, ns", "BM_FullScreenFill/kvd",
                  "BM_FullScreenFill/rowLoop", Metric::RealTime, nullptr, Goal::RatioAtMost, 2});
KVD_BENCH_FIGURE({"screen 480x272: ShowInvalid of all / memcpy of the rows, ns", "BM_ShowWholeScreen/kvd",
                  "BM_ShowWholeScreen/memcpy", Metric::RealTime, nullptr, Goal::RatioAtMost, 1.3});
