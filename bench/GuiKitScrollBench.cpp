// Scrolling the GUI kit's current window of the whole 480 x 272 screen by one arrow step of its
// vertical scroll bar: the bar reports the step, the window moves the pixels of its client area
// on the screen and redraws the strip the move uncovers, and the bar redraws itself; against
// memmove of the same rows of a frame buffer.
#include "bench/BenchSupport.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/core/GkWindow.h"
#include "gui_kit/screen/L32Screen.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr std::int16_t kScrollWidth = 480;
constexpr std::int16_t kScrollHeight = 272;
constexpr GkRectangle kScrollScreen(0, 0, kScrollWidth - 1, kScrollHeight - 1);
// The window's step: a tenth of its client height.
constexpr int kScrollStep = kScrollHeight / 10;
constexpr std::uint16_t kArrowDown = GkMessage::kSignalBase + 16 * 1001 + 8;
constexpr std::uint16_t kArrowUp = GkMessage::kSignalBase + 16 * 1000 + 8;

// Content that paints bands of two colours, so that every strip has something to draw.
class ScrollBands : public GkThing {
public:
    explicit ScrollBands(const GkRectangle& rect) : GkThing(rect, 7, kFrameNone) {}

    void Draw() override
    {
        BeginDraw();
        for (int top = m_rect.top; top <= m_rect.bottom; top += 16) {
            const std::uint32_t colour = ((top - m_rect.top) & 16) != 0 ? 0x00336699 : 0x00CC9966;
            DrawRectangle(GkRectangle(m_rect.left, static_cast<std::int16_t>(top), m_rect.right,
                                      static_cast<std::int16_t>(top + 15)),
                          GkDrawColor(colour, colour, GkDrawColor::kFill), 0);
        }
        EndDraw();
    }
};

void BM_ScrollArrowStep_kvd(benchmark::State& state)
{
    L32Screen screen(kScrollScreen);
    GkMessageQueue queue;
    GkThing::SetScreen(&screen);
    GkThing::SetMessageQueue(&queue);
    {
        GkPresentationManager manager(kScrollScreen);
        GkThing::SetPresentationManager(&manager);
        auto* window = new GkWindow(kScrollScreen, GkThing::kFrameNone);
        window->Add(new ScrollBands(GkRectangle(0, 0, kScrollWidth - 17, 4 * kScrollHeight)), false);
        manager.Add(window, true);
        window->SetScrollMode(GkWindow::kVerticalBar);
        auto* bar = dynamic_cast<GkVerticalScrollBar*>(window->VerticalBar());
        if (bar == nullptr || !window->HasStatus(GkThing::kCurrent)) {
            state.SkipWithError("the window has no bar or is not current");
        } else {
            // Down and up in turn, so that the value never reaches an end.
            bool down = true;
            for (auto _ : state) {
                bar->Message(GkMessage(bar, down ? kArrowDown : kArrowUp));
                down = !down;
                benchmark::ClobberMemory();
            }
            const int travelled = bar->Range().current - bar->Range().minimum;
            if (travelled != 0 && travelled != kScrollStep) {
                state.SkipWithError("the bar did not step");
            }
        }
        GkThing::SetPresentationManager(nullptr);
    }
    GkThing::SetMessageQueue(nullptr);
    GkThing::SetScreen(nullptr);
}

void BM_ScrollArrowStep_memmove(benchmark::State& state)
{
    std::vector<std::uint32_t> pixels(std::size_t{kScrollWidth} * kScrollHeight, 0x00336699);
    const std::size_t row = kScrollWidth;
    const std::size_t moved = (kScrollHeight - kScrollStep) * row * sizeof(std::uint32_t);
    bool down = true;
    for (auto _ : state) {
        if (down) {
            std::memmove(pixels.data(), pixels.data() + kScrollStep * row, moved);
        } else {
            std::memmove(pixels.data() + kScrollStep * row, pixels.data(), moved);
        }
        down = !down;
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_ScrollArrowStep_kvd)->Name("BM_ScrollArrowStep/kvd");
BENCHMARK(BM_ScrollArrowStep_memmove)->Name("BM_ScrollArrowStep/memmove");

KVD_BENCH_FIGURE({"window 480x272: one arrow step of its scroll bar / memmove of the rows, ns",
                  "BM_ScrollArrowStep/kvd", "BM_ScrollArrowStep/memmove", Metric::RealTime, nullptr, Goal::RatioAtMost,
                  3});
