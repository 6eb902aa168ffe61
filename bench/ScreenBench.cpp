// The generated screens: a window of 3 000 widgets, as large as the largest window the machine
// builds, that the benchmark writes as a screen file. Its load (the file read, its table parsed and
// every name bound by the screen library) and its build (a new widget tree made by the screen
// builder from the loaded screens) against the same widgets built bare in code, with the same
// classes, rectangles, models and looks; and a full redraw of the built tree against a plain copy
// of a finished frame of the same size.
//
// The message box, a window built at every opening: its show to the first frame drawn, against
// the same widgets made bare in code and drawn.
//
// The sewing window, the largest the machine builds, from its real screen files with the factory
// pictures and fonts: their load, its first build (the whole tree, made at the window's open)
// against the same widgets made bare, and a full redraw of its first screen against a plain copy of
// a finished frame. The embroidery and setup windows' first builds likewise against their widgets made bare.
//
// The window: a root panel holding a card deck of 24 cards, each card 8 group panels of 14 action
// and value buttons, and a row of 94 action buttons on the root (1 + 1 + 24 + 192 + 2 688 + 94).
// The value buttons show a model of the window, bound by name.
#include "bench/BenchScreenRig.h"
#include "bench/BenchSupport.h"
#include "bench/BenchUiQueue.h"
#include "bench/BenchThreads.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "io/KICI/CMsgKICActivateLED.h"
#include "io/WFCI/CMsgWFCRejectAllFeetControls.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "platform/MachineRoot.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UUII/CUUIWinThreadHolder.h"
#include "ui/UICTalix0/CKX2Fonts.h"
#include "ui/UICTalix0/CScreenBuilder.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CScreenName.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/IUepMGR.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICTalix0/CUISubAppEmbroidery.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUIWinEmbroidery.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICTalix0/CUIWinMsgBox.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/CUIWinSystemMode.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/widgets/CUIFValueButton.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using kvdbench::Goal;
using kvdbench::Metric;
using UIF::CUIFColor;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;

constexpr const char* kBenchWindow = "ScreenBench";
constexpr std::int16_t kBenchScreenWidth = 480;
constexpr std::int16_t kBenchScreenHeight = 272;
constexpr GkRectangle kBenchScreenArea(0, 0, kBenchScreenWidth - 1, kBenchScreenHeight - 1);
constexpr std::size_t kBenchScreenPixels = std::size_t{kBenchScreenWidth} * kBenchScreenHeight;
constexpr std::uint16_t kBenchGroupFlag = 0x8000;
// The widgets of the system-mode pop-up's screen file.
constexpr int kBenchSystemModeWidgets = 80;

// The window's shape; the smoke run makes a small one.
struct BenchShape {
    int cards;
    int groups;     // per card
    int buttons;    // per group
    int rowButtons; // on the root

    int widgets() const { return 2 + cards * (1 + groups * (1 + buttons)) + rowButtons; }
};

BenchShape benchShape()
{
    return kvdbench::smoke() ? BenchShape{2, 2, 3, 4} : BenchShape{24, 8, 14, 94};
}

// Where a group and a button sit, shared by the file and the bare build so that both make the same
// widgets.
struct BenchBox {
    std::int16_t x, y, w, h;
};
BenchBox benchGroupBox(int group)
{
    return {static_cast<std::int16_t>(4 + (group % 4) * 118), static_cast<std::int16_t>(4 + (group / 4) * 112), 114,
            108};
}
BenchBox benchButtonBox(int button)
{
    return {static_cast<std::int16_t>(2 + (button % 2) * 56), static_cast<std::int16_t>(2 + (button / 2) * 15), 54, 14};
}
BenchBox benchRowBox(int button)
{
    return {static_cast<std::int16_t>((button % 47) * 10), static_cast<std::int16_t>(232 + (button / 47) * 20), 10, 20};
}
bool benchIsValueButton(int button)
{
    return button % 7 == 6;
}
std::string benchCaption(int card, int button)
{
    char caption[32];
    std::snprintf(caption, sizeof caption, "C%dB%d", card, button);
    return caption;
}

// The window base the screens bind to: one value model.
class BenchWindow : public UICI::IUIWinAdapter {
public:
    BenchWindow()
    {
        m_value->addRef();
        m_value->setMaximum(100.0F);
        m_value->setValue(42.0F);
    }
    ~BenchWindow() override { m_value->release(); }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    void close() override {}
    UIF::CUIFDefaultValueModel* value() { return m_value; }

private:
    UIF::CUIFDefaultValueModel* m_value = new UIF::CUIFDefaultValueModel;
};

constexpr UICTalix0::CScreenName<BenchWindow> kBenchNames[] = {
    {"value", UICTalix0::CScreenNameKind::model, [](auto& w, UICTalix0::Args) { return w.value(); }},
};

std::string benchRect(const BenchBox& box)
{
    return std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.w) + "," +
           std::to_string(box.h);
}

// The window's screen file.
std::string benchScreenText(const BenchShape& shape)
{
    std::string text = "# A generated window of " + std::to_string(shape.widgets()) +
                       " widgets.\nwindow ScreenBench\nbase IUIWinAdapter\nform content\n"
                       "look L:button = N: st4 fill 192,192,192 line 0,0,0 | S: st5 fill 255,255,255\n\n"
                       "| Node | Kind | Rect | Card | Model | Look |\n|---|---|---|---|---|---|\n";
    text += "| 0 | panel* | 0,0,480,272 | | | N: fill 220,228,236 |\n";
    text += "| 0.1 | card deck* | 0,0,480,232 | | | plain |\n";
    for (int card = 0; card < shape.cards; ++card) {
        const std::string cardKey = "0.1." + std::to_string(card + 1);
        text += "| " + cardKey + " | panel | 0,0,480,232 | " + std::to_string(card) + " | | N: fill 240,240,240 |\n";
        for (int group = 0; group < shape.groups; ++group) {
            const std::string groupKey = cardKey + "." + std::to_string(group + 1);
            text += "| " + groupKey + " | panel* | " + benchRect(benchGroupBox(group)) +
                    " | | | N: st2 fill 230,230,230 line 0,0,160 |\n";
            for (int button = 0; button < shape.buttons; ++button) {
                const std::string key = groupKey + "." + std::to_string(button + 1);
                const std::string rect = benchRect(benchButtonBox(button));
                if (benchIsValueButton(button)) {
                    text += "| " + key + " | value button | " + rect + " | | W:value | L:button N: T2 model f3 |\n";
                } else {
                    text += "| " + key + " | action button | " + rect + " | | | L:button N: T \"" +
                            benchCaption(card, button) + "\" f3 |\n";
                }
            }
        }
    }
    for (int button = 0; button < shape.rowButtons; ++button) {
        text += "| 0." + std::to_string(button + 2) + " | action button | " + benchRect(benchRowBox(button)) +
                " | | | L:button |\n";
    }
    return text;
}

// The button look as the named look above writes it.
void benchButtonLook(UIF::CUIFWidget& widget)
{
    CUIFVisualAspect* normal = widget.getVisualAspect(CUIFVisualAspect::kNormal);
    normal->frameStyle() = 4;
    normal->fillColor() = CUIFColor(192, 192, 192, 0);
    normal->frameColor() = CUIFColor(0, 0, 0, 0);
    CUIFVisualAspect* selected = widget.getVisualAspect(CUIFVisualAspect::kSelected);
    selected->frameStyle() = 5;
    selected->fillColor() = CUIFColor(255, 255, 255, 0);
}

void benchJoin(UIF::CUIFWidget& parent, UIF::CUIFWidget& widget, bool keepsFlag)
{
    if (keepsFlag) {
        widget.AddStatus(kBenchGroupFlag);
    } else {
        widget.RemoveStatus(kBenchGroupFlag);
    }
    parent.Add(&widget, true);
}

// The same widgets made in code, each subtree complete before it joins, as the builder does.
UIF::CUIFWidget* benchBuildBare(const BenchShape& shape, UIF::CUIFValueModel& value)
{
    const CUIFPlacement centred(CUIFPlacement::kCentre, 0, CUIFPlacement::kCentre, 0, false);
    auto* root = new UIF::CUIFPanel(0, 0, kBenchScreenWidth, kBenchScreenHeight, nullptr, 0, 0);
    root->AddStatus(kBenchGroupFlag);
    root->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor() = CUIFColor(220, 228, 236, 0);
    auto* deck = new UIF::CUIFCardDeck(0, 0, 480, 232, nullptr, 0, 0);
    deck->AddStatus(kBenchGroupFlag);
    deck->getVisualAspect(CUIFVisualAspect::kNormal)->frameStyle() = 1;
    for (int card = 0; card < shape.cards; ++card) {
        auto* cardPanel = new UIF::CUIFPanel(0, 0, 480, 232, nullptr, 0, 0);
        cardPanel->RemoveStatus(kBenchGroupFlag);
        cardPanel->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor() = CUIFColor(240, 240, 240, 0);
        cardPanel->setCardValue(card);
        for (int group = 0; group < shape.groups; ++group) {
            const BenchBox g = benchGroupBox(group);
            auto* groupPanel = new UIF::CUIFPanel(g.x, g.y, static_cast<std::uint16_t>(g.w),
                                                  static_cast<std::uint16_t>(g.h), nullptr, 0, 0);
            CUIFVisualAspect* look = groupPanel->getVisualAspect(CUIFVisualAspect::kNormal);
            look->frameStyle() = 2;
            look->fillColor() = CUIFColor(230, 230, 230, 0);
            look->frameColor() = CUIFColor(0, 0, 160, 0);
            for (int button = 0; button < shape.buttons; ++button) {
                const BenchBox b = benchButtonBox(button);
                const auto w = static_cast<std::uint16_t>(b.w);
                const auto h = static_cast<std::uint16_t>(b.h);
                UIF::CUIFWidget* widget = nullptr;
                if (benchIsValueButton(button)) {
                    widget = new UIF::CUIFValueButton(b.x, b.y, w, h, &value, 0, 0);
                    benchButtonLook(*widget);
                    widget->getVisualAspect(CUIFVisualAspect::kNormal)
                        ->text2()
                        ->set(nullptr, centred, CUIFColor(false), UIF::IUIFFontProvider::getFont(3));
                } else {
                    widget = new UIF::CUIFActionButton(b.x, b.y, w, h, nullptr, 0, 0);
                    benchButtonLook(*widget);
                    widget->getVisualAspect(CUIFVisualAspect::kNormal)
                        ->text()
                        ->set(new UIF::CUIFSimpleTextProvider(benchCaption(card, button).c_str(), true), centred,
                              CUIFColor(false), UIF::IUIFFontProvider::getFont(3));
                }
                benchJoin(*groupPanel, *widget, false);
            }
            benchJoin(*cardPanel, *groupPanel, true);
        }
        cardPanel->RemoveStatus(kBenchGroupFlag);
        deck->addCard(cardPanel);
    }
    root->Add(deck, true);
    for (int button = 0; button < shape.rowButtons; ++button) {
        const BenchBox b = benchRowBox(button);
        auto* widget = new UIF::CUIFActionButton(b.x, b.y, static_cast<std::uint16_t>(b.w),
                                                 static_cast<std::uint16_t>(b.h), nullptr, 0, 0);
        benchButtonLook(*widget);
        benchJoin(*root, *widget, false);
    }
    return root;
}

// The generated window's file in a folder of its own (a folder per window, as the factory data
// set keeps them), removed at the end.
class BenchScreenFiles {
public:
    BenchScreenFiles()
        : m_shape(benchShape()),
          m_folder(std::filesystem::temp_directory_path() / ("kvd-screenbench-" + std::to_string(::getpid())))
    {
        kvdbench::useOsServices();
        std::filesystem::create_directories(m_folder / kBenchWindow);
        std::ofstream(m_folder / kBenchWindow / "screenbench.scr") << benchScreenText(m_shape);
    }
    ~BenchScreenFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchScreenFiles(const BenchScreenFiles&) = delete;
    BenchScreenFiles& operator=(const BenchScreenFiles&) = delete;

    const BenchShape& shape() const { return m_shape; }
    std::string folder() const { return m_folder.string(); }

private:
    BenchShape m_shape;
    std::filesystem::path m_folder;
};

void BM_ScreenLoad_kvd(benchmark::State& state)
{
    BenchScreenFiles files;
    BenchWindow window;
    const UICTalix0::CScreenNames names(kBenchNames, window);
    std::size_t nodes = 0;
    for (auto _ : state) {
        UICTalix0::CScreenLibrary library(files.folder());
        const UICTalix0::CScreenLibrary::CWindow* loaded = library.load(kBenchWindow, names);
        nodes = loaded != nullptr ? loaded->nodes().size() : 0;
        benchmark::DoNotOptimize(nodes);
    }
    if (nodes != static_cast<std::size_t>(files.shape().widgets())) {
        state.SkipWithError("the generated window did not load whole");
    }
}

void BM_ScreenBuild_kvd(benchmark::State& state)
{
    BenchScreenFiles files;
    BenchWindow window;
    UICTalix0::CScreenLibrary library(files.folder());
    UICTalix0::CScreenContext context{&window, UICTalix0::CScreenNames(kBenchNames, window)};
    const UICTalix0::CScreenLibrary::CWindow* loaded = library.load(kBenchWindow, context.names);
    if (loaded == nullptr) {
        state.SkipWithError("the generated window did not load");
        return;
    }
    int widgets = 0;
    for (auto _ : state) {
        UIF::CUIFWidget* root = UICTalix0::CScreenBuilder::build(*loaded, context);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        widgets = root != nullptr ? kvdbench::countWidgets(*root) : 0;
        delete root;
        state.ResumeTiming();
    }
    if (widgets != files.shape().widgets()) {
        state.SkipWithError("the built tree lacks widgets");
    }
    state.counters["widgets"] = widgets;
    // The time of an iteration (the thread's, which builds) over the widgets, in µs.
    state.counters["us_per_widget"] =
        benchmark::Counter(widgets * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScreenBuild_bare(benchmark::State& state)
{
    const BenchShape shape = benchShape();
    kvdbench::useOsServices();
    BenchWindow window;
    int widgets = 0;
    for (auto _ : state) {
        UIF::CUIFWidget* root = benchBuildBare(shape, *window.value());
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        widgets = kvdbench::countWidgets(*root);
        delete root;
        state.ResumeTiming();
    }
    if (widgets != shape.widgets()) {
        state.SkipWithError("the bare tree lacks widgets");
    }
}

void BM_ScreenRedraw_kvd(benchmark::State& state)
{
    BenchScreenFiles files;
    BenchWindow window;
    UICTalix0::CScreenLibrary library(files.folder());
    UICTalix0::CScreenContext context{&window, UICTalix0::CScreenNames(kBenchNames, window)};
    L32Screen screen(kBenchScreenArea);
    kvdbench::BenchUiQueue queue;
    GkThing::SetScreen(&screen);
    GkThing::SetMessageQueue(&queue);
    {
        GkPresentationManager manager(kBenchScreenArea);
        GkThing::SetPresentationManager(&manager);
        const UICTalix0::CScreenLibrary::CWindow* loaded = library.load(kBenchWindow, context.names);
        UIF::CUIFWidget* root = loaded != nullptr ? UICTalix0::CScreenBuilder::build(*loaded, context) : nullptr;
        if (root == nullptr) {
            state.SkipWithError("the generated window did not build");
        } else {
            manager.Add(root, false);
            for (auto _ : state) {
                screen.Invalidate(kBenchScreenArea);
                manager.Draw();
                benchmark::ClobberMemory();
            }
            // The root's fill shows between the rows of the first card's groups.
            const std::uint32_t* shown = screen.DisplayPixels();
            if (shown == nullptr || shown[std::size_t{2} * kBenchScreenWidth + 2] == 0) {
                state.SkipWithError("the screen was not drawn");
            }
        }
    }
    GkThing::SetPresentationManager(nullptr);
    GkThing::SetMessageQueue(nullptr);
    GkThing::SetScreen(nullptr);
}

void BM_ScreenRedraw_frameCopy(benchmark::State& state)
{
    kvdbench::copyFinishedFrames(state, kBenchScreenPixels);
}

// The system-mode pop-up with its real screen file from the factory data set (80 widgets, with
// the window's own models and actions), made on a framework thread as the UI thread makes it: the
// window's receivers register with the framework. The file is loaded and bound by the first build.
class BenchSystemModeRig {
public:
    BenchSystemModeRig()
    {
        kvdbench::useOsServices();
        m_ownsFramework = kvdbench::startFramework(m_holder, m_started);
        THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
        m_runner = std::make_unique<kvdbench::BenchRunner>(m_owner.getThread());
        m_runner->run([this] {
            m_library = std::make_unique<UICTalix0::CScreenLibrary>(kvdbench::factoryScreensFolder());
            m_window = std::make_unique<UICTalix0::CUIWinSystemMode>(m_library.get());
            UIF::CUIFWidget* first = m_window->createWindowContent();
            m_widgets = first != nullptr ? kvdbench::countWidgets(*first) : 0;
            delete first;
        });
    }
    ~BenchSystemModeRig()
    {
        m_runner->run([this] {
            m_window.reset();
            m_library.reset();
        });
        kvdbench::BenchRunner::retire(std::move(m_runner));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
        if (m_ownsFramework) {
            kvdbench::endFramework();
        }
    }
    BenchSystemModeRig(const BenchSystemModeRig&) = delete;
    BenchSystemModeRig& operator=(const BenchSystemModeRig&) = delete;

    bool ready() const { return m_started && m_widgets == kBenchSystemModeWidgets; }

    // A new tree built and let go; the seconds of the build alone on the thread, or a negative
    // value when the thread did not answer or the tree lacks widgets.
    double build()
    {
        double seconds = -1.0;
        m_runner->run([this, &seconds] {
            const auto start = std::chrono::steady_clock::now();
            UIF::CUIFWidget* root = m_window->createWindowContent();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (root != nullptr && kvdbench::countWidgets(*root) == kBenchSystemModeWidgets) {
                seconds = took;
            }
            delete root;
        });
        return seconds;
    }

private:
    UUII::CUUIWinThreadHolder m_holder;
    kvdbench::BenchOwner m_owner{"UIS"};
    std::unique_ptr<kvdbench::BenchRunner> m_runner;
    bool m_started = false;
    bool m_ownsFramework = false;
    int m_widgets = 0;
    std::unique_ptr<UICTalix0::CScreenLibrary> m_library;
    std::unique_ptr<UICTalix0::CUIWinSystemMode> m_window;
};

void BM_ScreenBuild_systemMode(benchmark::State& state)
{
    BenchSystemModeRig rig;
    if (!rig.ready()) {
        state.SkipWithError("the system-mode window did not build whole");
        return;
    }
    double total = 0.0;
    int measured = 0;
    for (auto _ : state) {
        const double seconds = rig.build();
        if (seconds < 0.0) {
            state.SkipWithError("the system-mode build failed or its thread did not answer");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        ++measured;
    }
    kvdbench::setWidgetCounters(state, kBenchSystemModeWidgets, measured > 0 ? total / measured : 0.0);
}

// The kit's queue for the message box's opening: when it runs dry inside the box's modal run it
// does what the UI thread does before it waits (the deferred redraw, the frame drawn), notes the
// time of that first frame and the widgets shown, and closes the box, as its caller may.
class BenchMsgBoxQueue : public kvdbench::BenchUiQueue {
public:
    // The next dry run draws and closes this box.
    void arm(UICUtil::IUIWinMsgBox** box)
    {
        m_box = box;
        m_widgets = 0;
    }
    std::chrono::steady_clock::time_point drawn() const { return m_drawn; }
    int widgets() const { return m_widgets; }

    void Receive(GkMessage& message) override
    {
        kvdbench::BenchUiQueue::Receive(message);
        UICUtil::IUIWinMsgBox* box = m_box != nullptr ? *m_box : nullptr;
        if (message.type != GkMessage::kTerminate || box == nullptr || !box->isOpen()) {
            return;
        }
        m_box = nullptr;
        UIF::CUIFWidget::flushDeferredRedraw();
        GkThing::GetPresentationManager()->Draw();
        m_drawn = std::chrono::steady_clock::now();
        m_widgets = box->getContent() != nullptr ? kvdbench::countWidgets(*box->getContent()) : 0;
        box->close();
        kvdbench::BenchUiQueue::Receive(message);
    }

private:
    UICUtil::IUIWinMsgBox** m_box = nullptr;
    std::chrono::steady_clock::time_point m_drawn;
    int m_widgets = 0;
};

// The widgets of a window's loaded screens made bare in code: the same classes and rectangles,
// each subtree complete before it joins (cards to their decks), without looks, models or actions.
UIF::CUIFWidget* benchBuildBareOf(const UICTalix0::CScreenLibrary::CWindow& window)
{
    using UICTalix0::ScreenNodeKind;
    const std::vector<UICTalix0::CScreenLibrary::CNode>& nodes = window.nodes();
    std::vector<UIF::CUIFWidget*> made(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const UICTalix0::CScreenNode& node = window.layoutNode(nodes[i]);
        const UICTalix0::CScreenRect r = nodes[i].useRect ? nodes[i].rect : node.rect;
        const auto w = static_cast<std::uint16_t>(r.w);
        const auto h = static_cast<std::uint16_t>(r.h);
        switch (node.kind) {
        case ScreenNodeKind::cardDeck:
            made[i] = new UIF::CUIFCardDeck(r.x, r.y, w, h, 0, 0);
            break;
        case ScreenNodeKind::actionButton:
            made[i] = new UIF::CUIFActionButton(r.x, r.y, w, h, 0, 0);
            break;
        case ScreenNodeKind::valueButton:
            made[i] = new UIF::CUIFValueButton(r.x, r.y, w, h, 0, 0);
            break;
        case ScreenNodeKind::list:
            made[i] = new UIF::CUIFList(r.x, r.y, w, h, 0, 0);
            break;
        case ScreenNodeKind::helpPanel:
            made[i] = new UIF::CUIFHTMLPanel(r.x, r.y, w, h, 0, 0);
            break;
        default:
            made[i] = new UIF::CUIFPanel(r.x, r.y, w, h, 0, 0);
            break;
        }
    }
    // Children join in reverse pre-order, so that every subtree is complete before it joins;
    // a parent's children then join last first, so they are added in their written order.
    std::vector<std::vector<std::size_t>> children(nodes.size());
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        children[static_cast<std::size_t>(nodes[i].parent)].push_back(i);
    }
    for (std::size_t i = nodes.size(); i-- > 0;) {
        for (std::size_t child : children[i]) {
            if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(made[i])) {
                deck->addCard(made[child]);
            } else if (auto* list = dynamic_cast<UIF::CUIFList*>(made[i]);
                       list != nullptr && dynamic_cast<UIF::CUIFActionButton*>(made[child]) != nullptr) {
                list->addItem(static_cast<UIF::CUIFActionButton*>(made[child]));
            } else {
                made[i]->Add(made[child], true);
            }
        }
    }
    return nodes.empty() ? nullptr : made[0];
}

// The message box from the factory data set's screen files, opened with the base's show through
// the real factory on a framework thread over a screen of the machine's size, as the UI thread
// opens it; the bare reference is built and drawn on the same thread and screen.
class BenchMsgBoxRig {
public:
    BenchMsgBoxRig()
    {
        // The message that the setup card's screens name, as the main application registers it.
        PARI::CMsgPARSaveParameterSettings::registerClass();
        m_ui.run([this] {
            m_ownsFactory = UICUtil::IUIWinMsgBox::getFactory() == nullptr;
            if (m_ownsFactory) {
                UICUtil::IUIWinMsgBox::setFactory(new UICTalix0::CUIWinMsgBox::CFactory);
            }
            UICTalix0::CUIWinMsgBox names(0, "", PARI::ParameterPtr());
            m_loaded =
                UICTalix0::CScreenLibrary::instance().load(UICTalix0::CUIWinMsgBox::kScreenClass, names.screenNames());
        });
    }
    ~BenchMsgBoxRig()
    {
        m_ui.run([this] {
            if (m_ownsFactory) {
                UICUtil::IUIWinMsgBox::deleteFactory();
            }
        });
    }
    BenchMsgBoxRig(const BenchMsgBoxRig&) = delete;
    BenchMsgBoxRig& operator=(const BenchMsgBoxRig&) = delete;

    bool ready() const { return m_ui.started() && m_loaded != nullptr; }
    // The widgets of the loaded screens.
    int widgets() const { return m_loaded != nullptr ? static_cast<int>(m_loaded->nodes().size()) : 0; }

    // One box opened and closed; the seconds from show to its first frame drawn, or a negative value
    // when the thread did not answer or the box did not show all its widgets.
    double show()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            UICUtil::IUIWinMsgBox* box = nullptr;
            m_queue.arm(&box);
            const auto start = std::chrono::steady_clock::now();
            UICUtil::IUIWinMsgBox::show(0, "Delete the selected combination?", PARI::ParameterPtr(), &box);
            const double took = std::chrono::duration<double>(m_queue.drawn() - start).count();
            const int shown = m_queue.widgets();
            m_queue.arm(nullptr);
            // The dialog's own end.
            m_ui.manager().Execute();
            if (shown == widgets()) {
                seconds = took;
            }
        });
        return seconds;
    }
    // The bare widgets made, shown and drawn, then let go; the seconds to the frame drawn, or a
    // negative value as above.
    double showBare()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const auto start = std::chrono::steady_clock::now();
            UIF::CUIFWidget* root = benchBuildBareOf(*m_loaded);
            m_ui.manager().Add(root, true);
            UIF::CUIFWidget::flushDeferredRedraw();
            m_ui.manager().Draw();
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int count = kvdbench::countWidgets(*root);
            m_ui.manager().Remove(root, false);
            delete root;
            if (count == widgets()) {
                seconds = took;
            }
        });
        return seconds;
    }

private:
    BenchMsgBoxQueue m_queue;
    kvdbench::UiThreadRig m_ui{m_queue};
    bool m_ownsFactory = false;
    const UICTalix0::CScreenLibrary::CWindow* m_loaded = nullptr;
};

void benchMsgBoxRun(benchmark::State& state, bool bare)
{
    BenchMsgBoxRig rig;
    kvdbench::runOverRig(
        state, rig, [bare](BenchMsgBoxRig& opened) { return bare ? opened.showBare() : opened.show(); },
        "the message box's screens did not load", "the message box did not show whole or its thread did not answer");
}

void BM_ScreenMsgBox_show(benchmark::State& state)
{
    benchMsgBoxRun(state, false);
}

void BM_ScreenMsgBox_bare(benchmark::State& state)
{
    benchMsgBoxRun(state, true);
}

// The pictures and fonts of the generated windows as the program has them: the factory data set's
// graphics archive read through the machine's file access and ZIP handler over a fresh machine
// root, its pictures served by name as the program's picture source serves them, and the UI's
// fonts. Made and ended on the thread that draws.
class BenchSkin : public UIF::IUIFBitmapStreamFactory {
public:
    BenchSkin()
        : m_root(std::filesystem::temp_directory_path() / ("kvd-screenbench-root-" + std::to_string(::getpid())))
    {
        for (const char* folder : {"V", "PC_CARD", "work"}) {
            std::filesystem::create_directories(m_root / folder);
        }
        platform::setMachineRoot(m_root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
        m_zips = std::make_unique<PLA::CZIPFileHandler>();
        m_graphics =
            SERI::IFileContainer::CFactory::instance().openContainer(UICUtil::CUIBitmapStreamFactory::kGraphicsArchive);
        m_fonts = std::make_unique<UICTalix0::CKX2Fonts>();
        setInstance(this);
    }
    ~BenchSkin() override
    {
        setInstance(nullptr);
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        m_fonts.reset();
        UICTalix0::CKX2Fonts::releaseFonts();
        m_graphics = SERI::IFileContainer::ContainerPtr();
        m_zips.reset();
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    BenchSkin(const BenchSkin&) = delete;
    BenchSkin& operator=(const BenchSkin&) = delete;

    bool ready() const { return m_graphics.get() != nullptr; }

    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        size = 0;
        return nullptr;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string& name) override
    {
        UICUtil::CUIBitmapStreamFactory::CStreamReader::ReaderPtr reader = member(name);
        return reader.get() != nullptr ? new UICUtil::CUIBitmapStreamFactory::CStreamReader(reader, "png") : nullptr;
    }
    bool bitmapExists(const std::string& name) override { return member(name).get() != nullptr; }
    void setLanguage(const std::string&) override {}

private:
    SERI::IFileContainer::ReaderPtr member(std::string name)
    {
        if (m_graphics.get() == nullptr) {
            return SERI::IFileContainer::ReaderPtr();
        }
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return m_graphics->openMember(name + ".png");
    }

    std::filesystem::path m_root;
    std::unique_ptr<PLA::CZIPFileHandler> m_zips;
    SERI::IFileContainer::ContainerPtr m_graphics;
    std::unique_ptr<UICTalix0::CKX2Fonts> m_fonts;
};

// How the rig makes, opens and closes a generated window of the machine.
struct BenchSewingWindow {
    using SubApp = UICTalix0::CUISubAppSewing;
    using Window = UICTalix0::CUIWinSewing;
    static constexpr const char* kName = "sewing";
    // What the sub-application needs of the machine beyond the rig's, made on the thread when the
    // run has none (true: made, and let go again by release).
    static bool provide() { return false; }
    static void release() {}
    // Whether the sub-application can be brought up in this run.
    static bool canBringUp() { return true; }
    static void open(Window& window, GkThing* parent) { window.open(parent); }
    static bool isOpen(const Window& window) { return window.isOpen(); }
};
struct BenchEmbroideryWindow {
    using SubApp = UICTalix0::CUISubAppEmbroidery;
    using Window = UICTalix0::CUIWinEmbroidery;
    static constexpr const char* kName = "embroidery";
    // The combined design comes from the embroidery processing.
    static bool provide()
    {
        if (UEPI::IUepMGR::getInstance() != nullptr) {
            return false;
        }
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        return true;
    }
    static void release() { UEPI::IUepMGR::destroyInstance(); }
    // The hoop model is one per process: while the touch benchmark's rig holds one (a whole run
    // keeps it), the sub-application is made but not created, and the names of its controller
    // bind nothing (a run filtered to the screens measures the window as the program builds it).
    static bool canBringUp() { return UICEby::CUICEbyModelHoop::getInstance() == nullptr; }
    static void open(Window& window, GkThing* parent) { window.build(parent); }
    static bool isOpen(const Window& window) { return window.getRoot() != nullptr; }
};
struct BenchSetupWindow {
    using SubApp = UICTalix0::CUISubAppSetup;
    using Window = UICTalix0::CUIWinSetup;
    static constexpr const char* kName = "setup";
    static bool provide() { return false; }
    static void release() {}
    static bool canBringUp() { return true; }
    static void open(Window& window, GkThing* parent) { window.open(parent); }
    static bool isOpen(const Window& window) { return window.getRoot() != nullptr; }
};

// A generated window with the factory data set's screen files, pictures and fonts, on a framework
// thread as the UI thread makes it, over a screen of the machine's size; its sub-application
// brought up as the main application does it, so that the names bind as in the program.
template <class Kind>
class BenchWindowRig {
public:
    BenchWindowRig()
    {
        // The screen files send messages by class name, which the loader checks: the start key's
        // lamps, the embroidery module's defined positions, a violated condition and the setup's
        // rejection of the paired wireless foot controls.
        KICI::CMsgKICActivateLED::registerClass();
        EBYI::CMsgEBYMoveToDefinedPosition::registerClass();
        CCVI::CMsgCCVConditionItemViolated::registerClass();
        WFCI::CMsgWFCRejectAllFeetControls::registerClass();
        m_ui.run([this] {
            m_skin = std::make_unique<BenchSkin>();
            m_library = std::make_unique<UICTalix0::CScreenLibrary>(kvdbench::factoryScreensFolder());
            m_provided = Kind::provide();
            m_subApp = new typename Kind::SubApp(nullptr);
        });
        m_broughtUp = Kind::canBringUp();
        m_created = !m_broughtUp || m_life.bringUp(m_ui, m_subApp);
        m_ui.run([this] {
            m_window = std::make_unique<typename Kind::Window>(m_subApp, m_library.get());
            m_loaded = m_library->load(Kind::Window::kScreenClass, m_window->screenNames());
        });
    }
    ~BenchWindowRig()
    {
        if (m_ui.started() && m_broughtUp) {
            m_life.takeDown(m_ui, [this] { m_window.reset(); });
        }
        m_ui.run([this] {
            m_window.reset();
            if (!m_broughtUp) {
                delete m_subApp;
            }
            if (m_provided) {
                Kind::release();
            }
            m_library.reset();
            m_ui.manager().Execute();
            m_skin.reset();
        });
        m_ui.endThread();
        m_life.afterThread();
    }
    BenchWindowRig(const BenchWindowRig&) = delete;
    BenchWindowRig& operator=(const BenchWindowRig&) = delete;

    bool ready() const
    {
        return m_ui.started() && m_created && m_skin != nullptr && m_skin->ready() && m_loaded != nullptr;
    }
    int widgets() const { return m_loaded != nullptr ? static_cast<int>(m_loaded->nodes().size()) : 0; }

    // The window's files read and bound by a new library; the seconds, or a negative value when they
    // did not load.
    double load()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const auto start = std::chrono::steady_clock::now();
            UICTalix0::CScreenLibrary library(kvdbench::factoryScreensFolder());
            const bool loaded = library.load(Kind::Window::kScreenClass, m_window->screenNames()) != nullptr;
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            seconds = loaded ? took : -1.0;
        });
        return seconds;
    }
    // A new tree of the window's loaded screens made by the builder as the window's first open
    // makes it (the drawing that the open then asks for is the redraw's), then let go; the seconds
    // of the build, or a negative value when the tree lacks widgets.
    double build()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const UICTalix0::CScreenContext context{m_window.get(), m_window->screenNames()};
            seconds = kvdbench::timeScreenBuild(*m_loaded, context);
        });
        return seconds;
    }
    // The same widgets made bare, then let go; the seconds of the making.
    double buildBare()
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds] {
            const auto start = std::chrono::steady_clock::now();
            UIF::CUIFWidget* root = benchBuildBareOf(*m_loaded);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int count = root != nullptr ? kvdbench::countWidgets(*root) : 0;
            delete root;
            seconds = count == widgets() ? took : -1.0;
        });
        return seconds;
    }
    // With the window open on its first screen (its pictures decoded by the first drawing), the
    // whole screen drawn `count` times; the seconds of one drawing, or a negative value when the
    // window did not open.
    double redraw(int count)
    {
        double seconds = -1.0;
        m_ui.run([this, &seconds, count] {
            Kind::open(*m_window, &m_ui.manager());
            if (!Kind::isOpen(*m_window)) {
                return;
            }
            UIF::CUIFWidget::flushDeferredRedraw();
            m_ui.manager().Execute();
            m_ui.screen().Invalidate(kBenchScreenArea);
            m_ui.manager().Draw();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < count; ++i) {
                m_ui.screen().Invalidate(kBenchScreenArea);
                m_ui.manager().Draw();
            }
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const bool pictures = UIF::CUIFLoadableBitmapProvider::getTotalBytes() != 0;
            m_window->close();
            m_ui.manager().Execute();
            seconds = pictures ? took / count : -1.0;
        });
        return seconds;
    }

private:
    // Outlives the rig's thread, which uses its bus.
    kvdbench::SubAppLife m_life;
    kvdbench::BenchUiQueue m_queue;
    kvdbench::UiThreadRig m_ui{m_queue};
    bool m_created = false;
    bool m_provided = false;
    bool m_broughtUp = false;
    std::unique_ptr<BenchSkin> m_skin;
    std::unique_ptr<UICTalix0::CScreenLibrary> m_library;
    typename Kind::SubApp* m_subApp = nullptr;
    std::unique_ptr<typename Kind::Window> m_window;
    const UICTalix0::CScreenLibrary::CWindow* m_loaded = nullptr;
};

enum class BenchSewingStep { load, redraw };

template <class Kind>
void benchWindowRun(benchmark::State& state, BenchSewingStep step)
{
    BenchWindowRig<Kind> rig;
    kvdbench::runOverRig(
        state, rig,
        [step](BenchWindowRig<Kind>& window) {
            switch (step) {
            case BenchSewingStep::load:
                return window.load();
            case BenchSewingStep::redraw:
                return window.redraw(kvdbench::smoke() ? 1 : 10);
            }
            return -1.0;
        },
        std::string("the ") + Kind::kName + " window's screens did not load",
        std::string("the ") + Kind::kName + " window did not load, build or open whole, or its thread did not answer");
}

void BM_ScreenSewing_load(benchmark::State& state)
{
    benchWindowRun<BenchSewingWindow>(state, BenchSewingStep::load);
}

void BM_ScreenSewing_redraw(benchmark::State& state)
{
    benchWindowRun<BenchSewingWindow>(state, BenchSewingStep::redraw);
}

// A window's first build and the same widgets made bare, in turn in every iteration, so that both
// meet the same heap and the same load of the machine: a slower phase of a shared machine, which
// lasts longer than a repetition, weighs on both sides of the ratio alike. The build's times are
// the benchmark's; the bare ones' mean goes on to the window's bare benchmark, which runs next, one
// repetition for each of the build's. A fixed number of iterations makes one call a repetition.
template <class Kind>
kvdbench::HandedCounters& bareInTurn()
{
    static kvdbench::HandedCounters counters;
    return counters;
}

template <class Kind>
void benchWindowBuildInTurn(benchmark::State& state)
{
    BenchWindowRig<Kind> rig;
    double bareMs = 0.0;
    kvdbench::runOverRig(
        state, rig,
        [&bareMs](BenchWindowRig<Kind>& window) {
            const double bare = window.buildBare();
            const double built = window.build();
            bareMs += bare * 1000.0;
            return bare < 0.0 ? bare : built;
        },
        std::string("the ") + Kind::kName + " window's screens did not load",
        std::string("the ") + Kind::kName + " window did not build whole, or its thread did not answer");
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    bareInTurn<Kind>().put({{"ms", bareMs / iterations}});
}

template <class Kind>
void benchWindowBareInTurn(benchmark::State& state)
{
    const double bareMs = bareInTurn<Kind>().take(state, {"ms"})["ms"];
    for (auto _ : state) {
        state.SetIterationTime(bareMs / 1000.0);
    }
}

// The sewing window's first build; the embroidery window's, with all thirty cards of its main deck,
// the empty ones too; the setup window's, with the main menu and every page of its main deck.
const bool kWindowBuildsRegistered = kvdbench::registerLater([] {
    const struct {
        const char* build;
        const char* bare;
        void (*buildInTurn)(benchmark::State&);
        void (*bareInTurn)(benchmark::State&);
    } windows[] = {
        {"BM_ScreenSewing/build", "BM_ScreenSewing/bare", benchWindowBuildInTurn<BenchSewingWindow>,
         benchWindowBareInTurn<BenchSewingWindow>},
        {"BM_ScreenEmbroidery/build", "BM_ScreenEmbroidery/bare", benchWindowBuildInTurn<BenchEmbroideryWindow>,
         benchWindowBareInTurn<BenchEmbroideryWindow>},
        {"BM_ScreenSetup/build", "BM_ScreenSetup/bare", benchWindowBuildInTurn<BenchSetupWindow>,
         benchWindowBareInTurn<BenchSetupWindow>},
    };
    const benchmark::IterationCount iterations = kvdbench::smoke() ? 2 : 40;
    for (const auto& window : windows) {
        benchmark::RegisterBenchmark(window.build, window.buildInTurn)
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(window.bare, window.bareInTurn)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
});

} // namespace

BENCHMARK(BM_ScreenLoad_kvd)->Name("BM_ScreenLoad/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenBuild_kvd)->Name("BM_ScreenBuild/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenBuild_bare)->Name("BM_ScreenBuild/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenBuild_systemMode)->Name("BM_ScreenBuild/systemMode")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenMsgBox_show)->Name("BM_ScreenMsgBox/show")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenMsgBox_bare)->Name("BM_ScreenMsgBox/bare")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenSewing_load)->Name("BM_ScreenSewing/load")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenSewing_redraw)->Name("BM_ScreenSewing/redraw")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenRedraw_kvd)->Name("BM_ScreenRedraw/kvd")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenRedraw_frameCopy)->Name("BM_ScreenRedraw/frameCopy")->Unit(benchmark::kMillisecond);

KVD_BENCH_FIGURE({"Screen load, ms: a 3 000-widget window read and bound (goal: at most 50 ms)", "BM_ScreenLoad/kvd",
                  nullptr, Metric::RealTime, nullptr, Goal::ValueAtMost, 50});
KVD_BENCH_FIGURE({"Screen build, ms: 3 000 widgets from their screens / built bare (goal: at most 4x)",
                  "BM_ScreenBuild/kvd", "BM_ScreenBuild/bare", Metric::RealTime, nullptr, Goal::RatioAtMost, 4});
KVD_BENCH_FIGURE({"Screen build, ms: 3 000 widgets from their screens (goal: at most 30 ms)", "BM_ScreenBuild/kvd",
                  nullptr, Metric::RealTime, nullptr, Goal::ValueAtMost, 30});
KVD_BENCH_FIGURE({"Screen build, ms: the system-mode window (80 widgets) from its screens / 3 000 widgets built bare",
                  "BM_ScreenBuild/systemMode", "BM_ScreenBuild/bare", Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"Screen build of 3 000 widgets: widgets", "BM_ScreenBuild/kvd", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"Screen build of 3 000 widgets, µs a widget", "BM_ScreenBuild/kvd", nullptr, Metric::Counter,
                  "us_per_widget", Goal::None, 0});
KVD_BENCH_FIGURE({"System-mode window build: widgets", "BM_ScreenBuild/systemMode", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"System-mode window build, µs a widget", "BM_ScreenBuild/systemMode", nullptr, Metric::Counter,
                  "us_per_widget", Goal::None, 0});
KVD_BENCH_FIGURE({"Screen redraw, ms: the 3 000-widget window drawn whole / frame copy", "BM_ScreenRedraw/kvd",
                  "BM_ScreenRedraw/frameCopy", Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"Message box, ms: show to the first frame drawn (goal: at most 10 ms)", "BM_ScreenMsgBox/show",
                  nullptr, Metric::RealTime, nullptr, Goal::ValueAtMost, 10});
KVD_BENCH_FIGURE({"Message box, ms: show to the first frame / the same widgets made bare and drawn",
                  "BM_ScreenMsgBox/show", "BM_ScreenMsgBox/bare", Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"Sewing window load, ms: its screen files read and bound (no goal)", "BM_ScreenSewing/load", nullptr,
                  Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"Sewing window build, ms: its whole tree as the first open builds it / the same widgets made bare, "
                  "in turn (goal: at most 4x)",
                  "BM_ScreenSewing/build", "BM_ScreenSewing/bare", Metric::RealTime, nullptr, Goal::RatioAtMost, 4,
                  true});
KVD_BENCH_FIGURE({"Sewing window build: widgets", "BM_ScreenSewing/build", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"Sewing window build, µs a widget", "BM_ScreenSewing/build", nullptr, Metric::Counter,
                  "us_per_widget", Goal::None, 0});
KVD_BENCH_FIGURE({"Sewing window redraw, ms: screen 1 drawn whole (goal: at most 16 ms)", "BM_ScreenSewing/redraw",
                  nullptr, Metric::RealTime, nullptr, Goal::ValueAtMost, 16});
KVD_BENCH_FIGURE({"Sewing window redraw, ms: screen 1 drawn whole / frame copy", "BM_ScreenSewing/redraw",
                  "BM_ScreenRedraw/frameCopy", Metric::RealTime, nullptr, Goal::None, 0});
KVD_BENCH_FIGURE({"Embroidery window build, ms: its whole tree as the first build makes it / the same widgets made "
                  "bare, in turn (goal: at most 4x)",
                  "BM_ScreenEmbroidery/build", "BM_ScreenEmbroidery/bare", Metric::RealTime, nullptr, Goal::RatioAtMost,
                  4, true});
KVD_BENCH_FIGURE({"Embroidery window build: widgets", "BM_ScreenEmbroidery/build", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"Embroidery window build, µs a widget", "BM_ScreenEmbroidery/build", nullptr, Metric::Counter,
                  "us_per_widget", Goal::None, 0});
KVD_BENCH_FIGURE({"Setup window build, ms: its whole tree as the first open builds it / the same widgets made bare, "
                  "in turn (goal: at most 4x)",
                  "BM_ScreenSetup/build", "BM_ScreenSetup/bare", Metric::RealTime, nullptr, Goal::RatioAtMost, 4,
                  true});
KVD_BENCH_FIGURE({"Setup window build: widgets", "BM_ScreenSetup/build", nullptr, Metric::Counter, "widgets",
                  Goal::None, 0});
KVD_BENCH_FIGURE({"Setup window build, µs a widget", "BM_ScreenSetup/build", nullptr, Metric::Counter, "us_per_widget",
                  Goal::None, 0});
