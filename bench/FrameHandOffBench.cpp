// The machine screen's frame hand-off: the end of a drawing pass over the whole 480 x 272 screen
// shows it in the desktop window, the platform's machine window on the real video thread (SDL's
// offscreen driver): the changed area copied into the window's display copy and handed to the
// video thread, which uploads it. Against a plain memcpy of the frame's 480 x 272 x 4 bytes; the
// heap blocks of the whole program (the video thread's too) per frame.
#include "bench/BenchSupport.h"
#include "gui_kit/core/GkRectangle.h"
#include "platform/MachineWindow.h"
#include "platform/WindowEvent.h"
#include "ui/UUIWin32/CGkWinScreen32Bit.h"
#include "ui/UUIWin32/CWinMsgAdapter.h"
#include "ui/UUIWin32/IScreenWindow.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr std::int16_t kFrameWidth = 480;
constexpr std::int16_t kFrameHeight = 272;
constexpr std::size_t kFrameBytes = std::size_t{kFrameWidth} * kFrameHeight * sizeof(std::uint32_t);

// The window's input goes nowhere.
class IgnoredInput : public platform::WindowEventSink {
public:
    void onWindowEvent(const platform::WindowEvent&) override {}
};

// SDL_VIDEODRIVER set to the offscreen driver for the object's life, and put back afterwards.
class OffscreenDriver {
public:
    OffscreenDriver()
    {
        if (const char* before = std::getenv("SDL_VIDEODRIVER")) {
            m_before = before;
        }
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenDriver()
    {
        if (m_before) {
            ::setenv("SDL_VIDEODRIVER", m_before->c_str(), 1);
        } else {
            ::unsetenv("SDL_VIDEODRIVER");
        }
    }
    OffscreenDriver(const OffscreenDriver&) = delete;
    OffscreenDriver& operator=(const OffscreenDriver&) = delete;

private:
    std::optional<std::string> m_before;
};

void BM_FrameHandOff_kvd(benchmark::State& state)
{
    IgnoredInput input;
    std::unique_ptr<UUIWin32::IScreenWindow> window;
    std::string failure;
    {
        const OffscreenDriver offscreen;
        platform::MachineWindowOptions options;
        options.width = kFrameWidth;
        options.height = kFrameHeight;
        options.title = "frame hand-off";
        window = UUIWin32::CWinMsgAdapter::openMachineWindow(options, input, failure);
    }
    if (window == nullptr) {
        state.SkipWithError(("no offscreen window: " + failure).c_str());
        return;
    }
    // The window adapter's screen: one row more than the client area.
    const GkRectangle screenRect(0, 0, kFrameWidth - 1, kFrameHeight);
    UUIWin32::CGkWinScreen32Bit screen(screenRect, window.get());
    screen.BeginDraw(nullptr);
    screen.Invalidate(screenRect);
    screen.HorizontalLine(0, kFrameWidth - 1, 0, 0x00336699, kFrameHeight + 1);
    screen.EndDraw();

    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        // The whole screen changed: the end of the pass shows it.
        screen.BeginDraw(nullptr);
        screen.Invalidate(screenRect);
        screen.EndDraw();
        benchmark::ClobberMemory();
    }
    blocks.report(state);
    const UUIWin32::IScreenWindow::Kept kept = window->kept();
    if (kept.pixels == nullptr || kept.pixels[static_cast<std::size_t>(kFrameHeight - 1) * kept.stride] != 0x00336699) {
        state.SkipWithError("the frame did not reach the window's display copy");
    }
    window.reset();
}

void BM_FrameHandOff_memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> from(kFrameBytes / sizeof(std::uint32_t), 0x00336699);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_FrameHandOff_kvd)->Name("BM_FrameHandOff/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHandOff_memcpy)->Name("BM_FrameHandOff/memcpy")->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"Frame hand-off, µs: whole 480x272 screen to the offscreen window / memcpy of 480x272x4 bytes",
                  "BM_FrameHandOff/kvd", "BM_FrameHandOff/memcpy", Metric::RealTime, nullptr, Goal::RatioAtMost, 3});
KVD_BENCH_FIGURE({"Frame hand-off: heap blocks per frame (whole program)", "BM_FrameHandOff/kvd", nullptr,
                  Metric::Counter, "allocs", Goal::ValueAtMost, 0});
