// Drawing the embroidery: a design of 50 000 stitches in 12 colours, fitted to the 1450 x 2550 of
// hoop index 2, drawn into a 480 x 272 widget on the GUI kit's 32-bit screen by the embroidery
// UI's combined design over the design services:
// - straight: every stop layer straight to the frame buffer (no cache);
// - artistic: into a new cached bitmap of the widget's size, softened once, copied onto the screen
//   (the cached pictures are dropped before each drawing). At this scale (a tenth of a pixel per
//   unit) the stitches get no relief, which the zoomed views draw;
// - cached: the picture kept from an earlier drawing copied onto the screen, with no heap block.
// The reference is a plain loop that draws the same 50 000 segments (their pixel ends worked out
// beforehand) with the kit's line primitive, GkThing::DrawLine of width 1, into the same frame
// buffer within the same drawing pass: what a drawing of the stitches costs at the least, without
// the walk through the design services, the colour choice and the clipping of the machine's code.
#include "bench/BenchSupport.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;

constexpr int kDrawLayers = 12;
constexpr std::int32_t kDrawHoopWidth = 1450;
constexpr std::int32_t kDrawHoopHeight = 2550;

int drawStitchesPerLayer()
{
    // 50 004 stitches in all; a twentieth in the smoke run.
    return kvdbench::smoke() ? 209 : 4167;
}

// Satin columns 35 units high moving right 3 units a stitch pair, rows 40 units apart, each colour
// a band of its own up the hoop.
void drawPosition(int layer, int i, float& x, float& y)
{
    const int pair = i / 2;
    const int row = pair / 400;
    x = 100.0F + 3.0F * static_cast<float>(pair % 400);
    y = 60.0F + 205.0F * static_cast<float>(layer) + 40.0F * static_cast<float>(row) + (i % 2 == 0 ? 0.0F : 35.0F);
}

const std::uint8_t kDrawColours[kDrawLayers][3] = {
    {200, 30, 40}, {30, 70, 200}, {20, 140, 60},  {240, 200, 20}, {120, 40, 160}, {250, 120, 0},
    {0, 150, 160}, {90, 60, 30},  {230, 90, 150}, {60, 60, 60},   {150, 200, 90}, {250, 250, 250},
};

// The combined design over the design services with its one design, a screen and a widget; made
// for one benchmark run and taken down after it, so that the design services' combination is
// empty again for the benchmarks that follow.
class DrawRig {
public:
    DrawRig()
    {
        m_previousScreen = GkThing::GetScreen();
        GkThing::SetScreen(&m_screen);
        if (UEPI::IUepMGR::getInstance() == nullptr) {
            UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
            m_ownsManager = true;
        }
        m_design = std::make_unique<UICEby::CUICEbyCombinedDesign>();
        m_widget = std::make_unique<UIF::CUIFPanel>(0, 0, 480, 272, 1, 0);
        m_widget->AddStatus(GkThing::kVisible);
        if (!m_design->resolveRelations() || !m_design->isEmpty()) {
            return;
        }
        auto* made = new UEPExp::CDesign;
        for (int l = 0; l < kDrawLayers; ++l) {
            auto* layer = new UEPExp::CStopLayer;
            layer->red = kDrawColours[l][0];
            layer->green = kDrawColours[l][1];
            layer->blue = kDrawColours[l][2];
            UEPExp::CStitchCoord* last = nullptr;
            for (int i = 0; i < drawStitchesPerLayer(); ++i) {
                UEPExp::CStitchCoord* c = UEPExp::CStitchCoord::create();
                drawPosition(l, i, c->x, c->y);
                last = layer->append(last, c);
            }
            made->appendLayer(layer);
        }
        combination().insertDesign(made, 0);
        m_transform.fit(0, kDrawHoopHeight, kDrawHoopWidth, 0, 0, 0, 479, 271, true);
        m_ready = m_design->getStitchCount(nullptr) == kDrawLayers * drawStitchesPerLayer();
    }
    ~DrawRig()
    {
        m_design->clearCachedDrawings();
        if (m_design->getUepCombinedDesign() != nullptr) {
            m_design->getUepCombinedDesign()->clear();
        }
        m_design.reset();
        m_widget.reset();
        if (m_ownsManager) {
            UEPI::IUepMGR::destroyInstance();
        }
        GkThing::SetScreen(m_previousScreen);
    }
    DrawRig(const DrawRig&) = delete;
    DrawRig& operator=(const DrawRig&) = delete;

    bool ready() const { return m_ready; }
    UICEby::CUICEbyCombinedDesign& design() { return *m_design; }
    GkThing* widget() { return m_widget.get(); }
    const UICEby::CViewTransform& transform() const { return m_transform; }
    // A drawing pass over the whole widget, as the widget's paint opens one.
    void beginPass()
    {
        m_widget->InvalidateClient();
        m_widget->BeginDraw();
    }
    void endPass() { m_widget->EndDraw(); }
    UEPExp::CCombinedDesign& combination()
    {
        return *dynamic_cast<UEPExp::CCombinedDesign*>(m_design->getUepCombinedDesign());
    }

private:
    L32Screen m_screen{GkRectangle(0, 0, 479, 271)};
    GkScreen* m_previousScreen = nullptr;
    bool m_ownsManager = false;
    bool m_ready = false;
    std::unique_ptr<UICEby::CUICEbyCombinedDesign> m_design;
    std::unique_ptr<UIF::CUIFPanel> m_widget;
    UICEby::CViewTransform m_transform;
};

void BM_EbyDrawDesign_straight(benchmark::State& state)
{
    DrawRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the design could not be built");
        return;
    }
    rig.beginPass();
    for (auto _ : state) {
        rig.design().draw(rig.widget(), rig.transform(), false, false, true);
    }
    rig.endPass();
    state.counters["stitches"] = kDrawLayers * drawStitchesPerLayer();
}

void BM_EbyDrawDesign_artistic(benchmark::State& state)
{
    DrawRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the design could not be built");
        return;
    }
    rig.beginPass();
    for (auto _ : state) {
        rig.design().clearCachedDrawings();
        rig.design().draw(rig.widget(), rig.transform(), true, false, true);
    }
    rig.endPass();
    if (rig.design().getCachedDrawingCount() != 1 || !rig.design().isArtisticView()) {
        state.SkipWithError("the drawing should keep one softened picture");
    }
}

void BM_EbyDrawDesign_cached(benchmark::State& state)
{
    DrawRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the design could not be built");
        return;
    }
    rig.beginPass();
    rig.design().draw(rig.widget(), rig.transform(), true, false, true);
    const kvdbench::BlocksTaken blocks;
    const std::uint64_t heapBefore = kvdbench::allocationCount();
    for (auto _ : state) {
        rig.design().draw(rig.widget(), rig.transform(), true, false, true);
    }
    const std::uint64_t heapBlocks = kvdbench::allocationCount() - heapBefore;
    blocks.report(state);
    rig.endPass();
    if (heapBlocks != 0) {
        state.SkipWithError("copying the kept picture took heap blocks");
    }
}

// The reference: the same segments, their pixel ends computed beforehand, each drawn with the
// kit's line primitive in its layer's colour.
void BM_EbyDrawDesign_kitLines(benchmark::State& state)
{
    DrawRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the design could not be built");
        return;
    }
    struct Segment {
        std::int16_t x1, y1, x2, y2;
        std::uint32_t colour;
    };
    std::vector<Segment> segments;
    for (int l = 0; l < kDrawLayers; ++l) {
        const std::uint32_t colour =
            (std::uint32_t{kDrawColours[l][0]} << 16) | (std::uint32_t{kDrawColours[l][1]} << 8) | kDrawColours[l][2];
        std::int32_t px = 0;
        std::int32_t py = 0;
        for (int i = 0; i < drawStitchesPerLayer(); ++i) {
            float x = 0.0F;
            float y = 0.0F;
            drawPosition(l, i, x, y);
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            rig.transform().designToScreen(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), sx, sy);
            if (i > 0) {
                segments.push_back({static_cast<std::int16_t>(px), static_cast<std::int16_t>(py),
                                    static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), colour});
            }
            px = sx;
            py = sy;
        }
    }
    GkThing* widget = rig.widget();
    rig.beginPass();
    for (auto _ : state) {
        for (const Segment& s : segments) {
            widget->DrawLine(s.x1, s.y1, s.x2, s.y2, GkDrawColor(s.colour, s.colour, 0), 1);
        }
    }
    rig.endPass();
    state.counters["segments"] = static_cast<double>(segments.size());
}

} // namespace

BENCHMARK(BM_EbyDrawDesign_straight)->Name("BM_EbyDrawDesign/straight")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyDrawDesign_artistic)->Name("BM_EbyDrawDesign/artistic")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyDrawDesign_cached)->Name("BM_EbyDrawDesign/cached")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EbyDrawDesign_kitLines)->Name("BM_EbyDrawDesign/kitLines")->Unit(benchmark::kMicrosecond);

KVD_BENCH_FIGURE({"Embroidery drawing: 50 000 stitches straight to the screen / kit lines, µs",
                  "BM_EbyDrawDesign/straight", "BM_EbyDrawDesign/kitLines", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 2.5});
KVD_BENCH_FIGURE({"Embroidery drawing: 50 000 stitches artistic into a cached bitmap / kit lines, µs",
                  "BM_EbyDrawDesign/artistic", "BM_EbyDrawDesign/kitLines", Metric::RealTime, nullptr,
                  Goal::RatioAtMost, 5.0});
KVD_BENCH_FIGURE({"Embroidery drawing: the kept picture copied / kit lines, µs", "BM_EbyDrawDesign/cached",
                  "BM_EbyDrawDesign/kitLines", Metric::RealTime, nullptr, Goal::RatioAtMost, 0.1});
KVD_BENCH_FIGURE({"Embroidery drawing: heap blocks a copy of the kept picture", "BM_EbyDrawDesign/cached", nullptr,
                  Metric::Counter, "allocs", Goal::ValueAtMost, 0.0});
