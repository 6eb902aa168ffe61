// The combination preview of the sewing screens while sewing: a 10-pattern combination shown in a
// 400 x 200 widget, turned along the strip, redrawn after the needle pointer moved on by one
// stitch (the new pointer announced as a parameter, the widget's area invalidated and drawn with
// its stitches, needle mark and emboss effect), on a framework thread as on the UI thread; against a plain copy of the
// same area of a finished frame.
#include "bench/BenchSupport.h"
#include "bench/BenchThreads.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UUII/CUUIWinThreadHolder.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::BenchRunner;
using kvdbench::Goal;
using kvdbench::Metric;

constexpr std::int16_t kPreviewScreenWidth = 480;
constexpr std::int16_t kPreviewScreenHeight = 272;
// The rectangle's right and bottom edges belong to it, hence the minus one. The offsets below
// centre the widget: (480 - 400) / 2 = 40 and (272 - 200) / 2 = 36.
constexpr GkRectangle kPreviewScreenArea(0, 0, kPreviewScreenWidth - 1, kPreviewScreenHeight - 1);
constexpr std::int16_t kPreviewLeft = 40;
constexpr std::int16_t kPreviewTop = 36;
constexpr std::uint16_t kPreviewWidth = 400;
constexpr std::uint16_t kPreviewHeight = 200;
constexpr int kPreviewPatterns = 10;
constexpr std::uint16_t kPreviewPointer = 575; // SEW_ELEMENT_POINTER_INDEX

// Ten patterns of two zigzag segments (24 and 16 stitches), 0.4 mm apart along the seam.
MMU::CRcPtr<MSBI::CSewCombinationStitches> previewCombination()
{
    MMU::CRcPtr<MSBI::CSewCombinationStitches> combination(new MSBI::CSewCombinationStitches);
    for (int p = 0; p < kPreviewPatterns; ++p) {
        auto pattern = combination->addPattern(static_cast<std::uint16_t>(p), 1, PARI::CReadParamSet(), "zigzag");
        for (std::uint16_t s = 0; s < 2; ++s) {
            auto segment = pattern->addSegment(s, 1, "segment");
            // The first segment widens from 2000 in pattern 0 to 3800 in pattern 9, so the
            // patterns differ in shape; the second stays at 3500. Together they make 40 stitches a
            // pattern and 400 in the combination.
            const std::int32_t width = s == 0 ? 2000 + 200 * p : 3500;
            for (int i = 0; i < (s == 0 ? 24 : 16); ++i) {
                // The sign changes with each stitch, which makes the zigzag. The 400 is the 0.4 mm
                // step, so lengths are in thousandths of a millimetre and a width of 2000 swings 2
                // mm to either side.
                segment->addStitch(i % 2 == 0 ? width : -width, 400, 0, 0, false, true);
            }
        }
    }
    return combination;
}

// The headless kit, the preview and its widget on a framework thread of their own, made once.
class PreviewRig {
public:
    PreviewRig()
    {
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        // The owner is registered before its thread is asked for, and everything of the kit is
        // then built on that thread. m_ready needs both that the job was run and that build came
        // to its end, where it sets m_built.
        THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
        m_runner = std::make_unique<BenchRunner>(m_owner.getThread());
        m_ready = m_runner->run([this] { build(); }) && m_built;
    }
    ~PreviewRig()
    {
        // Taken down on the thread that built it. The manager goes before the preview, whose
        // bitmap provider the widget uses, and the kit's static pointers are cleared before the
        // screen and the queue they refer to disappear.
        m_runner->run([this] {
            m_manager.reset();
            delete m_combination;
            m_sender.reset();
            GkThing::SetPresentationManager(nullptr);
            GkThing::SetMessageQueue(nullptr);
            GkThing::SetScreen(nullptr);
            m_screen.reset();
        });
        // The runner is retired while its owner is still registered. The framework is ended last,
        // and only if this rig was the one that started it.
        BenchRunner::retire(std::move(m_runner));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
    }
    PreviewRig(const PreviewRig&) = delete;
    PreviewRig& operator=(const PreviewRig&) = delete;

    bool ready() const { return m_started && m_ready; }

    // The needle moves on by one stitch and the widget is redrawn; the seconds it took on the
    // thread, or a negative value when the thread did not answer.
    double step()
    {
        // Stays negative if the job never runs, which is how the caller learns that the thread did
        // not answer. The clock is read inside the job, so handing the work to the other thread is
        // not counted.
        double seconds = -1.0;
        m_runner->run([this, &seconds] {
            const auto start = std::chrono::steady_clock::now();
            // Runs through 0 to 19 and so stays within the 24 stitches of segment 0. The first
            // step draws stitch 1, because build has already shown stitch 0.
            m_stitch = (m_stitch + 1) % 20;
            movePointer();
            // Only the widget's rectangle is marked, so Draw has no reason to repaint the rest of
            // the screen.
            m_screen->Invalidate(m_widget->RealRect());
            m_manager->Draw();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        return seconds;
    }
    // A pixel of the needle mark's green fill shows in the widget.
    bool markShown()
    {
        bool shown = false;
        m_runner->run([this, &shown] {
            // Looks for the exact fill colour, so a blended edge pixel does not count. Rows are
            // found by the screen's stride, and without display pixels, or without an answer from
            // the thread, the result is false.
            const std::uint32_t* pixels = m_screen->DisplayPixels();
            for (int y = kPreviewTop; pixels != nullptr && y < kPreviewTop + kPreviewHeight && !shown; ++y) {
                for (int x = kPreviewLeft; x < kPreviewLeft + kPreviewWidth; ++x) {
                    shown = shown || pixels[static_cast<std::size_t>(y) * m_screen->Stride() + x] == 0x0000DD00U;
                }
            }
        });
        return shown;
    }

private:
    void build()
    {
        // The screen, queue and manager are made known to the kit before any panel is created, and
        // the sender exists before movePointer first uses it.
        m_screen = std::make_unique<L32Screen>(kPreviewScreenArea);
        GkThing::SetScreen(m_screen.get());
        GkThing::SetMessageQueue(&m_queue);
        m_manager = std::make_unique<GkPresentationManager>(kPreviewScreenArea);
        GkThing::SetPresentationManager(m_manager.get());
        m_sender = std::make_unique<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender>();

        // Held by a plain pointer and deleted in the destructor; the panel below only receives its
        // bitmap provider.
        m_combination = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
        MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches = previewCombination();
        m_combination->update(stitches.get(), true);
        m_combination->setValue(4.0f);
        // Announced before the first drawing, so that the needle mark already has a position when
        // the widget is first painted.
        movePointer();

        auto* root = new UIF::CUIFPanel(0, 0, kPreviewScreenWidth, kPreviewScreenHeight, 0, 0);
        root->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->fillColor() = UIF::CUIFColor(0xDC, 0xE4, 0xEC, 0);
        root->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->frameStyle() = 1;
        // The whole combination turned along the strip, with the needle mark and the emboss effect.
        m_widget = new UIF::CUIFPanel(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight, m_combination, 0,
                                      UICSew::CUICSewStitchSnapshot::STYLE_WIDE_MARGIN |
                                          UICSew::CUICSewStitchSnapshot::STYLE_ROTATE);
        UIF::CUIFVisualAspect* aspect = m_widget->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        aspect->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
        aspect->frameStyle() = 1;
        aspect->bitmap()->set(m_combination->getBitmapProvider(), UIF::CUIFPlacement());
        root->AddToEnd(m_widget, false);
        m_manager->Add(root, false);
        // Paints the whole screen once here, outside any measured step, so that later steps have
        // only the widget's area left to redraw.
        m_screen->Invalidate(kPreviewScreenArea);
        m_manager->Draw();
        m_built = true;
    }
    // The needle at the current stitch of segment 0 of the selected pattern.
    void movePointer()
    {
        // The three values are pattern, segment and stitch. Pattern 4 is also the value given to
        // setValue in build; the two have to agree for the needle to be in the selected pattern.
        PARI::ParameterPtr pointer(new PARI::CParameter(kPreviewPointer));
        pointer->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::vector<std::int32_t>{4, 0, m_stitch})));
        m_sender->send(PARI::ParameterConstPtr(pointer));
    }

    UUII::CUUIWinThreadHolder m_holder;
    kvdbench::BenchOwner m_owner{"UIB"};
    std::unique_ptr<BenchRunner> m_runner;
    bool m_started = false;
    bool m_ownsFramework = false;
    bool m_ready = false;
    bool m_built = false;
    std::unique_ptr<L32Screen> m_screen;
    GkMessageQueue m_queue;
    std::unique_ptr<GkPresentationManager> m_manager;
    std::unique_ptr<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender> m_sender;
    UICSew::CUICSewStitchSnapshotCombination* m_combination = nullptr;
    UIF::CUIFPanel* m_widget = nullptr;
    // Read and changed only in jobs on the rig's thread, so it needs no lock.
    std::int32_t m_stitch = 0;
};

void BM_PreviewRedraw_kvd(benchmark::State& state)
{
    // The benchmark library may call this function several times while it settles the number of
    // iterations. Each call builds and takes down its own rig, outside the measured time.
    PreviewRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the preview could not be built");
        return;
    }
    for (auto _ : state) {
        const double seconds = rig.step();
        if (seconds < 0.0) {
            state.SkipWithError("the preview's thread did not answer");
            break;
        }
        state.SetIterationTime(seconds);
    }
    // A redraw that left out the needle mark would look fast, so the figure counts only if the
    // mark is really in the picture at the end.
    if (!rig.markShown()) {
        state.SkipWithError("the needle mark was not drawn");
    }
}

void BM_PreviewRedraw_areaCopy(benchmark::State& state)
{
    const std::size_t pixels = std::size_t{kPreviewScreenWidth} * kPreviewScreenHeight;
    std::vector<std::uint32_t> finished(pixels, 0x00FFFFFFU);
    std::vector<std::uint32_t> shown(pixels);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int y = kPreviewTop; y < kPreviewTop + kPreviewHeight; ++y) {
            // The copy covers the widget's rows 36 to 235 from column 40, starting at pixel 36 x
            // 480 + 40 = 17,320. Each row is 1,600 bytes, 320,000 in all, within frames as wide as
            // the screen.
            const std::size_t row = static_cast<std::size_t>(y) * kPreviewScreenWidth + kPreviewLeft;
            std::memcpy(shown.data() + row, finished.data() + row, kPreviewWidth * sizeof(std::uint32_t));
        }
        // These two keep the compiler from dropping the copy, whose result nothing else reads.
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_PreviewRedraw_kvd)->Name("BM_PreviewRedraw/kvd")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRedraw_areaCopy)->Name("BM_PreviewRedraw/areaCopy")->UseManualTime()->Unit(benchmark::kMillisecond);

// The goal is an absolute limit on the preview's own time; the plain copy serves as a comparison
// and does not decide it.
KVD_BENCH_FIGURE({"Preview redraw, ms: 10-pattern combination in 400 x 200 after a needle move / copy of the area "
                  "(goal: at most 5 ms)",
                  "BM_PreviewRedraw/kvd", "BM_PreviewRedraw/areaCopy", Metric::RealTime, nullptr, Goal::ValueAtMost,
                  5});
