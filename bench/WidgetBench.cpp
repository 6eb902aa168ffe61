// The widget framework on the machine's 480 x 272 screen. A full redraw of a test screen (a panel
// holding 40 action buttons with a picture and a caption and 4 value buttons showing their
// number) drawn whole and shown, against a plain copy of a finished frame of the same size; and
// one touch (a press and a release through the kit's queue and routing to an action button that
// runs its click action, then the deferred redraw that the UI thread draws before it waits)
// against a direct call of the same action.
#include "bench/BenchSupport.h"
#include "bench/BenchUiQueue.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using UIF::CUIFColor;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;

constexpr std::int16_t kScreenWidth = 480;
constexpr std::int16_t kScreenHeight = 272;
constexpr GkRectangle kScreenArea(0, 0, kScreenWidth - 1, kScreenHeight - 1);
constexpr std::size_t kScreenPixels = std::size_t{kScreenWidth} * kScreenHeight;
constexpr int kPictureSide = 20;

// Counts its runs: the click action of the touched button.
class CountingAction : public UIF::IUIFActionCB {
public:
    void run(UIF::CUIFWidget*) override { ++runs; }
    std::uint64_t runs = 0;
};

// The kit as the window adapter publishes it, with the test screen on it; unpublished again at
// the end. Everything runs on the benchmark's thread, as on the UI thread.
class WidgetScreen {
public:
    WidgetScreen()
        : m_screen(kScreenArea), m_manager(std::make_unique<GkPresentationManager>(kScreenArea)),
          m_pixels(kPictureSide * kPictureSide)
    {
        kvdbench::useOsServices();
        GkThing::SetScreen(&m_screen);
        GkThing::SetMessageQueue(&m_queue);
        GkThing::SetPresentationManager(m_manager.get());
        makePicture();
        m_action = new CountingAction;
        m_action->addRef();
        build();
        m_manager->Add(m_root, false);
    }
    ~WidgetScreen()
    {
        m_manager.reset();
        m_action->release();
        m_picture->release();
        m_value->release();
        GkThing::SetPresentationManager(nullptr);
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
    }
    WidgetScreen(const WidgetScreen&) = delete;
    WidgetScreen& operator=(const WidgetScreen&) = delete;

    void redrawAll()
    {
        m_screen.Invalidate(kScreenArea);
        m_manager->Draw();
    }
    // A press and a release at the first button's centre through the queue, then the deferred
    // redraw.
    void touch()
    {
        GkMessage press(GkMessage::kPointerDown);
        press.x = 40;
        press.y = 26;
        GkMessage release = press;
        release.type = GkMessage::kPointerUp;
        m_queue.Push(press);
        m_queue.Push(release);
        m_manager->Execute();
        UIF::CUIFWidget::flushDeferredRedraw();
    }

    const std::uint32_t* shown() const { return m_screen.DisplayPixels(); }
    CountingAction& action() { return *m_action; }
    UIF::CUIFWidget* firstButton() { return m_first; }

private:
    void makePicture()
    {
        for (int y = 0; y < kPictureSide; ++y) {
            for (int x = 0; x < kPictureSide; ++x) {
                m_pixels[static_cast<std::size_t>(y * kPictureSide + x)] = (x + y) % 4 < 2 ? 0x00C04020U : 0x00F0D060U;
            }
        }
        m_bitmap.flags = GkBitmap::kForeignPixels;
        m_bitmap.bitsPerPixel = 32;
        m_bitmap.width = kPictureSide;
        m_bitmap.height = kPictureSide;
        m_bitmap.data = m_pixels.data();
        m_picture = new UIF::CUIFSimpleBitmapProvider(&m_bitmap);
        m_picture->addRef();
    }

    static void look(CUIFVisualAspect* aspect, int style, const char* text)
    {
        aspect->fillColor() = CUIFColor(0xF0, 0xF0, 0xF0, 0);
        aspect->frameStyle() = style;
        aspect->text()->set(new UIF::CUIFSimpleTextProvider(text, false),
                            CUIFPlacement(CUIFPlacement::kEnd, 4, CUIFPlacement::kCentre, 0, true),
                            CUIFColor(0x10, 0x10, 0x10, 0), GkBuiltInFont13());
    }

    void build()
    {
        m_root = new UIF::CUIFPanel(0, 0, kScreenWidth, kScreenHeight, 0, 0);
        CUIFVisualAspect* background = m_root->getVisualAspect(CUIFVisualAspect::kNormal);
        background->fillColor() = CUIFColor(0xDC, 0xE4, 0xEC, 0);
        background->frameStyle() = 1;
        static const char* const kCaptions[] = {"Go", "Stop", "Up", "Down", "Left"};
        for (int index = 0; index < 40; ++index) {
            const auto x = static_cast<std::int16_t>(4 + (index % 8) * 59);
            const auto y = static_cast<std::int16_t>(4 + (index / 8) * 44);
            auto* button = new UIF::CUIFActionButton(x, y, 56, 42, 0, 0);
            CUIFVisualAspect* normal = button->getVisualAspect(CUIFVisualAspect::kNormal);
            look(normal, 4, kCaptions[index % 5]);
            normal->bitmap()->set(m_picture, CUIFPlacement(CUIFPlacement::kStart, 4, CUIFPlacement::kCentre, 0, true));
            button->addActionCB(m_action);
            m_root->AddToEnd(button, false);
            if (index == 0) {
                m_first = button;
            }
        }
        m_value = new UIF::CUIFDefaultValueModel;
        m_value->addRef();
        m_value->setMaximum(100.0F);
        m_value->setValue(42.0F);
        for (int index = 0; index < 4; ++index) {
            auto* button =
                new UIF::CUIFValueButton(static_cast<std::int16_t>(4 + index * 118), 226, 114, 42, m_value, 0, 0);
            CUIFVisualAspect* normal = button->getVisualAspect(CUIFVisualAspect::kNormal);
            look(normal, 6, index % 2 == 0 ? "-" : "+");
            normal->text2()->set(nullptr, CUIFPlacement(CUIFPlacement::kStart, 6, CUIFPlacement::kCentre, 0, true),
                                 CUIFColor(0x20, 0x40, 0x70, 0), GkBuiltInFont16());
            m_root->AddToEnd(button, false);
        }
    }

    L32Screen m_screen;
    kvdbench::BenchUiQueue m_queue;
    std::unique_ptr<GkPresentationManager> m_manager;
    std::vector<std::uint32_t> m_pixels;
    GkBitmap m_bitmap;
    UIF::CUIFSimpleBitmapProvider* m_picture = nullptr;
    UIF::CUIFDefaultValueModel* m_value = nullptr;
    CountingAction* m_action = nullptr;
    UIF::CUIFPanel* m_root = nullptr;
    UIF::CUIFWidget* m_first = nullptr;
};

void BM_FullScreenRedraw_kvd(benchmark::State& state)
{
    WidgetScreen screen;
    for (auto _ : state) {
        screen.redrawAll();
        benchmark::ClobberMemory();
    }
    // The first button's picture shows at its left edge, the value at the last button's.
    const std::uint32_t* shown = screen.shown();
    if (shown == nullptr || shown[std::size_t{4 + 21} * kScreenWidth + 4 + 4] == 0x00F0F0F0U) {
        state.SkipWithError("the screen was not drawn");
    }
}

void BM_FullScreenRedraw_frameCopy(benchmark::State& state)
{
    kvdbench::copyFinishedFrames(state, kScreenPixels);
}

void BM_TouchDispatch_kvd(benchmark::State& state)
{
    WidgetScreen screen;
    screen.redrawAll();
    screen.touch(); // the first touch looks for the feedback picture once
    const std::uint64_t before = screen.action().runs;
    const kvdbench::BlocksTaken blocks;
    for (auto _ : state) {
        screen.touch();
    }
    blocks.report(state);
    if (screen.action().runs - before != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("the touches did not all click the button");
    }
}

void BM_TouchDispatch_directAction(benchmark::State& state)
{
    WidgetScreen screen;
    UIF::CUIFWidget* button = screen.firstButton();
    for (auto _ : state) {
        screen.action().run(button);
        benchmark::DoNotOptimize(screen.action().runs);
    }
}

} // namespace

BENCHMARK(BM_FullScreenRedraw_kvd)->Name("BM_FullScreenRedraw/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenRedraw_frameCopy)->Name("BM_FullScreenRedraw/frameCopy")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchDispatch_kvd)->Name("BM_TouchDispatch/kvd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchDispatch_directAction)->Name("BM_TouchDispatch/directAction")->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"Full-screen redraw, ms: 40 action and 4 value buttons / frame copy (goal: at most 10 ms)",
                  "BM_FullScreenRedraw/kvd", "BM_FullScreenRedraw/frameCopy", Metric::RealTime, nullptr,
                  Goal::ValueAtMost, 10});
KVD_BENCH_FIGURE({"Touch dispatch, us: press and release through the kit / direct action (goal: at most 20 us)",
                  "BM_TouchDispatch/kvd", "BM_TouchDispatch/directAction", Metric::RealTime, nullptr, Goal::ValueAtMost,
                  20});
KVD_BENCH_FIGURE({"Touch dispatch: heap blocks per touch (goal: none)", "BM_TouchDispatch/kvd", nullptr,
                  Metric::Counter, "allocs", Goal::ValueAtMost, 0});
