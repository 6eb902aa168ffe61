// The widget base on a headless kit: collapsing and expanding with the model, the change
// highlight, the aspect chosen and derived per visual state, callbacks and their references,
// pointer, gesture and capture handling, play and pause of animated pictures, the deferred
// redraw and the window adapter's flush, drawing (frames, fixed bitmap, numbers, wrapped text),
// the timed actions, and the builder's settings by name.
#include "ui/UIF/widgets/CUIFWidget.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFGesture.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/looks/CUIFSimpleBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/actions/IUIFActionGestureCB.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/looks/IUIFFontProvider.h"
#include "ui/UIF/models/IUIFNumericValueProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "framework/OSSI/CountingAllocator.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace uifwidgettest {

using UIF::CUIFBitmapDescriptor;
using UIF::CUIFColor;
using UIF::CUIFDefaultPresentationModel;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;
using UIF::CUIFWidget;
using uiftest::Held;
using uiftest::TestWidget;

constexpr std::uint32_t kFill = 0x00204060;
constexpr std::uint32_t kFrame = 0x00F0E0D0;
constexpr std::uint32_t kInk = 0x00FFFFFF;

// Records each run with its sender in a shared log under its name.
class LoggedAction : public UIF::IUIFActionCB {
public:
    LoggedAction(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void run(CUIFWidget* sender) override
    {
        m_log.push_back(m_name + (sender == nullptr ? "(null)" : ""));
        ++runs;
    }
    int runs = 0;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class LoggedPos : public UIF::IUIFActionPosCB {
public:
    using IUIFActionPosCB::run;
    void run(CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position) override { moves.push_back(position); }
    std::vector<UIF::CUIFPenPosition> moves;
};

class LoggedGesture : public UIF::IUIFActionGestureCB {
public:
    void onGesture(CUIFWidget* /*sender*/, const UIF::CUIFGesture& gesture) override { kinds.push_back(gesture.kind); }
    std::vector<std::int32_t> kinds;
};

// An animated picture that paints nothing and counts what its subscribers ask of it.
class AnimatedPicture : public UIF::IUIFBitmapProvider {
public:
    bool isAnimated() override { return true; }
    const GkBitmap* getBitmap() override { return nullptr; }
    void unload() override { ++unloads; }
    void togglePlay(UIF::IUIFBitmapCB* /*subscriber*/) override { ++toggles; }
    bool scrub(UIF::IUIFBitmapCB* /*subscriber*/, bool relative, int value) override
    {
        scrubs.push_back(relative ? value : -1000);
        return true;
    }
    int toggles = 0;
    int unloads = 0;
    std::vector<int> scrubs;
};

class FixedText : public UIF::IUIFTextProvider {
public:
    explicit FixedText(const char* text) : m_text(text) {}
    const char* getText() override { return m_text.c_str(); }

private:
    std::string m_text;
};

class FixedNumber : public UIF::IUIFNumericValueProvider {
public:
    explicit FixedNumber(float value) : m_value(value) {}
    float getValue() override { return m_value; }

private:
    float m_value;
};

// A presentation model whose picture, text and number providers and help page the test sets.
class ProvidingModel : public CUIFDefaultPresentationModel {
public:
    UIF::IUIFBitmapProvider* getBitmapProvider() override { return picture; }
    const char* getHelpPage() override { return helpPage; }
    UIF::IUIFBitmapProvider* picture = nullptr;
    const char* helpPage = nullptr;
    UIF::IUIFTextProvider* getTextProvider() override { return text; }
    UIF::IUIFNumericValueProvider* getNumericValueProvider() override { return number; }
    UIF::IUIFTextProvider* text = nullptr;
    UIF::IUIFNumericValueProvider* number = nullptr;
};

// An adapter with nothing but the default hooks, for the flush before the wait.
class PlainAdapter : public UUII::IUUIWinMsgAdapter {
public:
    void run(Token token) override { token = nullptr; }
};

// A headless kit; the class-wide state of the widgets starts clear.
class UifWidget : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        m_kit = std::make_unique<gktest::KitSession>();
        clearDeferred();
    }
    void TearDown() override
    {
        m_kit.reset();
        CUIFWidget::setStyleHook(nullptr);
        clearDeferred();
        uiftest::ServicesTest::TearDown();
    }

    static void clearDeferred()
    {
        // Without a manager the flush only forgets the area.
        GkPresentationManager* manager = GkThing::GetPresentationManager();
        GkThing::SetPresentationManager(nullptr);
        CUIFWidget::flushDeferredRedraw();
        GkThing::SetPresentationManager(manager);
    }

    // A widget shown on the screen (the manager owns it).
    TestWidget* shown(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                      UIF::CUIFPresentationModel* model = new CUIFDefaultPresentationModel)
    {
        auto* widget = new TestWidget(x, y, width, height, model);
        m_kit->Manager().Add(widget, false);
        return widget;
    }

    // Fills the normal aspect of the widget: a fill and a frame in a style.
    static CUIFVisualAspect* paint(CUIFWidget* widget, int state, int frameStyle)
    {
        CUIFVisualAspect* aspect = widget->getVisualAspect(state);
        aspect->fillColor().setRgbValue(kFill).setHasValue(true);
        aspect->frameColor().setRgbValue(kFrame).setHasValue(true);
        aspect->frameStyle() = frameStyle;
        return aspect;
    }

    void drawWhole()
    {
        m_kit->Manager().Invalidate(m_kit->Manager().RealRect());
        m_kit->Manager().Draw();
    }

    gktest::Picture picture() const { return m_kit->Shown(); }

    std::unique_ptr<gktest::KitSession> m_kit;
};

// The bounding box of the pixels of a colour inside a rectangle; empty when none.
GkRectangle inkBox(const gktest::Picture& picture, const GkRectangle& inside, std::uint32_t colour)
{
    GkRectangle box(0, 0, -1, -1);
    bool any = false;
    for (int y = inside.top; y <= inside.bottom; ++y) {
        for (int x = inside.left; x <= inside.right; ++x) {
            if (picture.At(x, y) != colour) {
                continue;
            }
            const GkRectangle point(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                    static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
            if (any) {
                box |= point;
            } else {
                box = point;
                any = true;
            }
        }
    }
    return box;
}

// The number of separate runs of rows that hold a pixel of the colour.
int inkBands(const gktest::Picture& picture, const GkRectangle& inside, std::uint32_t colour)
{
    int bands = 0;
    bool inBand = false;
    for (int y = inside.top; y <= inside.bottom; ++y) {
        bool ink = false;
        for (int x = inside.left; x <= inside.right && !ink; ++x) {
            ink = picture.At(x, y) == colour;
        }
        if (ink && !inBand) {
            ++bands;
        }
        inBand = ink;
    }
    return bands;
}

// A one-colour 32-bit picture.
class SolidPicture {
public:
    SolidPicture(std::uint16_t width, std::uint16_t height, std::uint32_t colour)
        : m_pixels(static_cast<std::size_t>(width) * height, colour)
    {
        m_bitmap.bitsPerPixel = 32;
        m_bitmap.flags = GkBitmap::kForeignPixels;
        m_bitmap.width = width;
        m_bitmap.height = height;
        m_bitmap.data = m_pixels.data();
    }
    GkBitmap* bitmap() { return &m_bitmap; }

private:
    std::vector<std::uint32_t> m_pixels;
    GkBitmap m_bitmap;
};

} // namespace uifwidgettest

using uifwidgettest::AnimatedPicture;
using uifwidgettest::FixedNumber;
using uifwidgettest::FixedText;
using uiftest::Held;
using uifwidgettest::LoggedAction;
using uifwidgettest::LoggedGesture;
using uifwidgettest::LoggedPos;
using uifwidgettest::PlainAdapter;
using uifwidgettest::ProvidingModel;
using uifwidgettest::SolidPicture;
using uiftest::TestWidget;
using uifwidgettest::UifWidget;
using uifwidgettest::kFill;
using uifwidgettest::kFrame;
using uifwidgettest::kInk;
using UIF::CUIFBitmapDescriptor;
using UIF::CUIFColor;
using UIF::CUIFDefaultPresentationModel;
using UIF::CUIFPlacement;
using UIF::CUIFVisualAspect;
using UIF::CUIFWidget;

TEST_F(UifWidget, invisibleModelCollapsesAndVisibleModelExpandsAtTheSameCorner)
{
    std::vector<std::string> log;
    Held<LoggedAction> onShow(log, "show");
    Held<LoggedAction> onHide(log, "hide");
    auto* model = new CUIFDefaultPresentationModel;
    model->setVisible(false);
    auto* widget = new TestWidget(10, 20, 30, 40, model);
    widget->addShowActionCB(onShow.get());
    widget->addHideActionCB(onHide.get());

    m_kit->Manager().Add(widget, false);
    EXPECT_TRUE(widget->isCollapsed());
    EXPECT_TRUE(widget->RealRect().IsEmpty());
    EXPECT_EQ(widget->RealRect().left, 10);
    EXPECT_EQ(widget->RealRect().top, 20);
    EXPECT_TRUE(log.empty());

    model->setVisible(true);
    EXPECT_FALSE(widget->isCollapsed());
    EXPECT_EQ(widget->RealRect(), GkRectangle(10, 20, 39, 59));
    EXPECT_EQ(log, std::vector<std::string>{"show"});
    ASSERT_TRUE(CUIFWidget::isDeferredRedrawPending());
    EXPECT_TRUE(CUIFWidget::getDeferredRect().ContainsRect(GkRectangle(10, 20, 39, 59)));

    // Collapsing while shown runs the hide actions once and redraws the vacated area later.
    clearDeferred();
    model->setVisible(false);
    EXPECT_TRUE(widget->RealRect().IsEmpty());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(CUIFWidget::getDeferredRect(), GkRectangle(10, 20, 39, 59));

    // A hide message to the collapsed widget runs no hide action again; the next show lays it out
    // anew and collapses it again.
    m_kit->Manager().Remove(widget, false);
    EXPECT_EQ(log.size(), 2U);
    m_kit->Manager().Add(widget, false);
    EXPECT_TRUE(widget->isCollapsed());
    EXPECT_EQ(log.size(), 2U);
    model->setVisible(true);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide", "show"}));
}

TEST_F(UifWidget, aCollapsedWidgetNotLeftEmptyIsAFatalAssertion)
{
    EXPECT_EXIT(
        {
            auto* model = new CUIFDefaultPresentationModel;
            model->setVisible(false);
            TestWidget* widget = shown(0, 0, 20, 20, model);
            widget->Resize(GkRectangle(0, 0, 19, 19));
            model->notifyObservers();
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt("CUIFWidget", 1670));
}

TEST_F(UifWidget, changeHighlightShowsTheActiveStateUntilItsTimerOrTheNextShow)
{
    TestWidget* widget = shown(0, 0, 20, 20);
    widget->setTimerInterval(1000);
    GkMessageQueue& queue = m_kit->Queue();
    GkMessage message;

    widget->model()->setSelected(true);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kActive);
    widget->model()->setEnabled(false);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kActiveDisabled);
    // One second is 20 ticks of 50 ms; a change restarts the count.
    for (int tick = 0; tick < 19; ++tick) {
        queue.TimerTick();
    }
    EXPECT_EQ(queue.PendingCount(), 0U);
    queue.TimerTick();
    ASSERT_EQ(queue.PendingCount(), 1U);
    queue.Receive(message);
    clearDeferred();
    m_kit->Manager().Dispatch(nullptr, message);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kSelectedDisabled);
    EXPECT_EQ(widget->getHighlightTime(), 1000);
    EXPECT_EQ(queue.TimerCount(), 0);
    EXPECT_EQ(CUIFWidget::getDeferredRect(), widget->ClipRect());

    // A show message ends a running highlight at once.
    widget->model()->setEnabled(true);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kActive);
    widget->Message(GkMessage(widget, GkMessage::kShow));
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kSelected);

    // A highlight shorter than a tick still ends after one tick.
    while (queue.PendingCount() != 0) {
        queue.Receive(message);
    }
    widget->setTimerInterval(30);
    widget->model()->setSelected(false);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kActive);
    queue.TimerTick();
    ASSERT_EQ(queue.PendingCount(), 1U);
    queue.Receive(message);
    m_kit->Manager().Dispatch(nullptr, message);
    EXPECT_EQ(widget->getVisualState(), CUIFVisualAspect::kNormal);

    // Hiding kills the highlight's timer.
    widget->model()->setSelected(true);
    EXPECT_EQ(queue.TimerCount(), 1);
    m_kit->Manager().Remove(widget, false);
    EXPECT_EQ(queue.TimerCount(), 0);
    m_kit->Manager().Add(widget, false);
}

TEST_F(UifWidget, currentAspectFallsBackToSelectedThenNormal)
{
    struct Case {
        bool active, selected, enabled;
        std::vector<int> listed;
        int drawn; // -1: none
    };
    const Case cases[] = {
        {true, true, true, {0, 2, 4}, 4}, {true, true, true, {0, 2}, 2},   {true, true, true, {0}, 0},
        {true, false, true, {0, 2}, 0},   {false, true, true, {2}, 2},     {false, false, true, {2}, -1},
        {false, false, true, {}, -1},     {false, true, false, {0, 3}, 3}, {true, false, true, {4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << " selected " << c.selected << " enabled "
                                          << c.enabled << " aspects " << c.listed.size());
        TestWidget widget(0, 0, 10, 10);
        widget.model()->setActive(c.active);
        widget.model()->setSelected(c.selected);
        widget.model()->setEnabled(c.enabled);
        for (int state : c.listed) {
            widget.getVisualAspect(state);
        }
        const CUIFVisualAspect* drawn = widget.getCurrentVisualAspect();
        EXPECT_EQ(drawn == nullptr ? -1 : drawn->getState(), c.drawn);
    }
}

TEST_F(UifWidget, disabledAspectIsDerivedFromItsEnabledTwinOnFirstUse)
{
    Held<AnimatedPicture> picture;
    TestWidget widget(0, 0, 10, 10);
    CUIFVisualAspect* normal = paint(&widget, CUIFVisualAspect::kNormal, 4);
    normal->bitmap()->setProvider(picture.get());
    CUIFVisualAspect* selected = paint(&widget, CUIFVisualAspect::kSelected, 2);
    widget.model()->setEnabled(false);

    const CUIFVisualAspect* disabled = widget.getCurrentVisualAspect();
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(disabled->getState(), CUIFVisualAspect::kDisabled);
    EXPECT_EQ(widget.findVisualAspect(CUIFVisualAspect::kDisabled), disabled);
    EXPECT_FALSE(disabled->fillColor().isSet());
    EXPECT_EQ(disabled->frameColor().getValue(), kFrame);
    EXPECT_EQ(disabled->frameStyle(), 5);
    ASSERT_NE(disabled->existingBitmap(), nullptr);
    EXPECT_EQ(disabled->existingBitmap()->getProvider(), picture.get());
    EXPECT_EQ(disabled->existingBitmap()->getDrawMode(), CUIFBitmapDescriptor::kDimmed);
    // The twin itself is unchanged.
    EXPECT_EQ(normal->existingBitmap()->getDrawMode(), CUIFBitmapDescriptor::kPlain);
    EXPECT_TRUE(normal->fillColor().isSet());

    // Only the plain disabled state loses its fill.
    widget.model()->setSelected(true);
    const CUIFVisualAspect* selectedDisabled = widget.getCurrentVisualAspect();
    ASSERT_NE(selectedDisabled, nullptr);
    EXPECT_EQ(selectedDisabled->getState(), CUIFVisualAspect::kSelectedDisabled);
    EXPECT_EQ(selectedDisabled->fillColor().getValue(), selected->fillColor().getValue());
    EXPECT_TRUE(selectedDisabled->fillColor().isSet());
    EXPECT_EQ(selectedDisabled->frameStyle(), 2);

    // Without a twin the derived aspect is empty.
    TestWidget bare(0, 0, 10, 10);
    bare.model()->setEnabled(false);
    const CUIFVisualAspect* empty = bare.getCurrentVisualAspect();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getState(), CUIFVisualAspect::kDisabled);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(UifWidget, settingAnAspectReplacesAndReleasesTheOldOfItsState)
{
    TestWidget widget(0, 0, 10, 10);
    Held<CUIFVisualAspect> first(CUIFVisualAspect::kSelected);
    Held<CUIFVisualAspect> second(CUIFVisualAspect::kSelected);
    widget.setVisualAspect(first.get());
    EXPECT_EQ(first->getCount(), 2);
    widget.setVisualAspect(first.get());
    EXPECT_EQ(first->getCount(), 2);
    widget.setVisualAspect(second.get());
    EXPECT_EQ(first->getCount(), 1);
    EXPECT_EQ(second->getCount(), 2);
    EXPECT_EQ(widget.findVisualAspect(CUIFVisualAspect::kSelected), second.get());
    widget.setVisualAspect(nullptr);
    EXPECT_EQ(widget.findVisualAspect(CUIFVisualAspect::kNormal), nullptr);
}

TEST_F(UifWidget, aSharedAspectIsCopiedByTheWidgetThatChangesIt)
{
    Held<UIF::CUIFSimpleTextProvider> caption("caption", true);
    Held<UIF::CUIFSimpleTextProvider> other("other", true);
    // Each way a widget may change its aspect, on two widgets that share one aspect.
    struct Case {
        const char* what;
        CUIFVisualAspect* (*change)(TestWidget& widget);
    };
    const Case cases[] = {
        {"the state's aspect", [](TestWidget& w) { return w.getVisualAspect(CUIFVisualAspect::kNormal); }},
        {"the listed aspect", [](TestWidget& w) { return w.findOwnVisualAspect(CUIFVisualAspect::kNormal); }},
        {"the aspect drawn now", [](TestWidget& w) { return w.getOwnCurrentVisualAspect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWidget first(0, 0, 10, 10);
        TestWidget second(0, 0, 10, 10);
        CUIFVisualAspect* shared = paint(&first, CUIFVisualAspect::kNormal, 2);
        shared->text()->setProvider(caption.get());
        shared->markShared();
        second.setVisualAspect(shared);

        // Reading leaves the aspect shared.
        EXPECT_EQ(first.getCurrentVisualAspect(), shared);
        EXPECT_EQ(second.findVisualAspect(CUIFVisualAspect::kNormal), shared);

        CUIFVisualAspect* own = c.change(first);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, shared);
        EXPECT_FALSE(own->isShared());
        EXPECT_EQ(own->getState(), CUIFVisualAspect::kNormal);
        EXPECT_EQ(own->fillColor().getValue(), kFill);
        EXPECT_EQ(own->frameStyle(), 2);
        ASSERT_NE(own->existingText(), nullptr);
        EXPECT_EQ(own->existingText()->getProvider(), caption.get());
        own->frameStyle() = 7;
        EXPECT_EQ(shared->frameStyle(), 2);
        EXPECT_EQ(second.findVisualAspect(CUIFVisualAspect::kNormal), shared);
        // The copy is the widget's from now on; the other holds the shared one alone, which is
        // then its own without a copy.
        EXPECT_EQ(first.findOwnVisualAspect(CUIFVisualAspect::kNormal), own);
        EXPECT_EQ(shared->getCount(), 1);
        EXPECT_EQ(second.getVisualAspect(CUIFVisualAspect::kNormal), shared);
    }

    // A new text goes into the widget's own copy; the same text changes nothing.
    TestWidget first(0, 0, 10, 10);
    TestWidget second(0, 0, 10, 10);
    CUIFVisualAspect* shared = paint(&first, CUIFVisualAspect::kNormal, 2);
    shared->text()->setProvider(caption.get());
    shared->markShared();
    second.setVisualAspect(shared);
    first.setText(caption.get());
    EXPECT_EQ(first.findVisualAspect(CUIFVisualAspect::kNormal), shared);
    first.setText(other.get());
    const CUIFVisualAspect* changed = first.findVisualAspect(CUIFVisualAspect::kNormal);
    EXPECT_NE(changed, shared);
    EXPECT_EQ(changed->existingText()->getProvider(), other.get());
    EXPECT_EQ(shared->existingText()->getProvider(), caption.get());
    // The other widget holds the shared aspect alone now: it changes it in place.
    second.setText2(other.get());
    EXPECT_EQ(second.findVisualAspect(CUIFVisualAspect::kNormal), shared);
    ASSERT_NE(shared->existingText2(), nullptr);
    EXPECT_EQ(shared->existingText2()->getProvider(), other.get());
    EXPECT_EQ(changed->existingText2(), nullptr);
}

TEST_F(UifWidget, callbackListsHoldEachCallbackOnceAndReleaseItWhenRemovedOrDestroyed)
{
    std::vector<std::string> log;
    Held<LoggedAction> a(log, "a");
    Held<LoggedAction> b(log, "b");
    Held<LoggedPos> pos;
    {
        TestWidget widget(0, 0, 10, 10);
        widget.addActionCB(a.get());
        widget.addActionCB(b.get());
        widget.addActionCB(a.get());
        widget.addActionCB(nullptr);
        EXPECT_EQ(a->getCount(), 2);
        widget.runActions();
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

        widget.removeActionCB(a.get());
        widget.removeActionCB(nullptr);
        EXPECT_EQ(a->getCount(), 1);
        widget.removeActionCB(a.get());
        EXPECT_EQ(a->getCount(), 1);

        // A plain action on release gets a new wrapper every time.
        widget.addPenUpActionCB(a.get());
        widget.addPenUpActionCB(a.get());
        EXPECT_EQ(a->getCount(), 3);
        log.clear();
        widget.runPenUpCBs(1, 2);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));

        widget.addShowActionCB(b.get());
        widget.addHideActionCB(b.get());
        widget.addPenDownCB(pos.get());
        widget.addPenMoveCB(pos.get());
        widget.createTimedAction(100, 0, b.get());
    }
    EXPECT_EQ(a->getCount(), 1);
    EXPECT_EQ(b->getCount(), 1);
    EXPECT_EQ(pos->getCount(), 1);
}

TEST_F(UifWidget, anActionMayRemoveCallbacksWhileTheListRuns)
{
    // Removes itself and the action after it from the widget that runs it.
    class Remover : public UIF::IUIFActionCB {
    public:
        void run(CUIFWidget* sender) override
        {
            sender->removeActionCB(this);
            sender->removeActionCB(next);
        }
        UIF::IUIFActionCB* next = nullptr;
    };
    std::vector<std::string> log;
    TestWidget widget(0, 0, 10, 10);
    auto* remover = new Remover;
    Held<LoggedAction> after(log, "after");
    remover->next = after.get();
    widget.addActionCB(remover);
    widget.addActionCB(after.get());
    widget.runActions();
    // The pass runs what was listed when it began; the remover was freed only after it returned.
    EXPECT_EQ(log, std::vector<std::string>{"after"});
    EXPECT_EQ(after->getCount(), 1);
    log.clear();
    widget.runActions();
    EXPECT_TRUE(log.empty());
}

TEST_F(UifWidget, aTouchsCallbacksRunWithoutHeapBlocksAndLongListsRunWhole)
{
    std::vector<std::string> log;
    log.reserve(64);
    std::vector<std::unique_ptr<Held<LoggedAction>>> actions;
    TestWidget widget(0, 0, 10, 10);
    for (int i = 0; i < 12; ++i) {
        actions.push_back(std::make_unique<Held<LoggedAction>>(log, "x"));
        if (i < 3) {
            widget.addActionCB(actions.back()->get());
            widget.addPenDownActionCB(actions.back()->get());
            CUIFWidget::addGlobalActionCB(actions.back()->get());
        } else {
            widget.addHideActionCB(actions.back()->get());
        }
    }
    const std::uint64_t before = OSSI::getAllocationCount();
    widget.runPenDownCBs(1, 1);
    widget.runActions();
    CUIFWidget::runGlobalActionCBs(&widget);
    EXPECT_EQ(OSSI::getAllocationCount(), before);
    EXPECT_EQ(log.size(), 9U);
    widget.runHideActions();
    EXPECT_EQ(log.size(), 18U);
    for (int i = 0; i < 3; ++i) {
        CUIFWidget::removeGlobalActionCB(actions[static_cast<std::size_t>(i)]->get());
    }
}

TEST_F(UifWidget, globalClickObserversRunOnceEachInOrder)
{
    std::vector<std::string> log;
    Held<LoggedAction> a(log, "a");
    Held<LoggedAction> b(log, "b");
    CUIFWidget::addGlobalActionCB(a.get());
    CUIFWidget::addGlobalActionCB(b.get());
    CUIFWidget::addGlobalActionCB(a.get());
    CUIFWidget::addGlobalActionCB(nullptr);
    CUIFWidget::runGlobalActionCBs(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a(null)", "b(null)"}));
    CUIFWidget::removeGlobalActionCB(a.get());
    CUIFWidget::removeGlobalActionCB(b.get());
    EXPECT_EQ(a->getCount(), 1);
    EXPECT_EQ(b->getCount(), 1);
}

TEST_F(UifWidget, gesturesTakeAndReleaseTheCaptureAndGoNoFurther)
{
    TestWidget* parent = shown(0, 0, 200, 200);
    auto* widget = new TestWidget(10, 10, 50, 50);
    parent->Add(widget, false);
    Held<LoggedGesture> gestures;
    widget->addGestureCB(gestures.get());

    GkMessage begin(widget, 48);
    EXPECT_EQ(widget->Message(begin), 0);
    EXPECT_TRUE(widget->HasStatus(GkThing::kCaptured));
    GkMessage update(widget, 49);
    widget->Message(update);
    EXPECT_TRUE(widget->HasStatus(GkThing::kCaptured));
    GkMessage end(widget, 50);
    widget->Message(end);
    EXPECT_FALSE(widget->HasStatus(GkThing::kCaptured));
    EXPECT_EQ(gestures->kinds, (std::vector<std::int32_t>{UIF::CUIFGesture::kPanBegin, UIF::CUIFGesture::kPanUpdate,
                                                          UIF::CUIFGesture::kPanEnd}));
    // None of them reached the kit's handling, which passes unknown types to the parent.
    for (std::uint16_t type : parent->received) {
        EXPECT_EQ(UIF::CUIFGesture::kindOf(type), UIF::CUIFGesture::kNone) << type;
    }
}

TEST_F(UifWidget, pointerMovesReachThePenMoveCallbacksWhenPressedOrCaptured)
{
    TestWidget* widget = shown(0, 0, 50, 50);
    Held<LoggedPos> moves;
    widget->addPenMoveCB(moves.get());
    GkMessage move(widget, GkMessage::kPointerMove);
    move.x = 5;
    move.y = 6;
    move.dx = 2;

    move.data = 0;
    widget->Message(move);
    EXPECT_TRUE(moves->moves.empty());

    move.data = 1;
    widget->Message(move);
    ASSERT_EQ(moves->moves.size(), 1U);
    EXPECT_EQ(moves->moves[0].pressed, 1);
    EXPECT_EQ(moves->moves[0].dx, 2);

    widget->CapturePointer();
    move.data = 0;
    widget->Message(move);
    ASSERT_EQ(moves->moves.size(), 2U);
    EXPECT_EQ(moves->moves[1].pressed, 0);
    EXPECT_EQ(moves->moves[1].x, 5);
    widget->ReleasePointer();
}

TEST_F(UifWidget, pressTogglesTheAnimationsUnlessTheBaseNameForbidsIt)
{
    struct Case {
        const char* baseName;
        int toggles;
    };
    const Case cases[] = {{nullptr, 1}, {"menu", 1}, {"_background", 0}, {"_noPlayPauseDecoration", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseName == nullptr ? "(none)" : c.baseName);
        Held<AnimatedPicture> picture;
        TestWidget* widget = shown(0, 0, 40, 40);
        widget->setBitmapBaseName(c.baseName);
        widget->getVisualAspect(CUIFVisualAspect::kNormal)->bitmap()->setProvider(picture.get());
        drawWhole();
        EXPECT_TRUE(widget->isSubscribed());

        widget->Message(GkMessage(widget, GkMessage::kPointerDown));
        EXPECT_EQ(picture->toggles, c.toggles);

        // A pressed move scrubs by its horizontal distance; one without movement does not.
        GkMessage move(widget, GkMessage::kPointerMove);
        move.data = 1;
        move.dx = -3;
        widget->Message(move);
        move.dx = 0;
        widget->Message(move);
        EXPECT_EQ(picture->scrubs, std::vector<int>{-3});

        // Hidden, the widget ends its subscriptions.
        m_kit->Manager().Remove(widget, false);
        EXPECT_FALSE(widget->isSubscribed());
        widget->Message(GkMessage(widget, GkMessage::kPointerDown));
        EXPECT_EQ(picture->toggles, c.toggles);
        delete widget;
    }
}

TEST_F(UifWidget, redrawsWithinOnePassAreDrawnOnceBeforeTheWait)
{
    TestWidget* left = shown(0, 0, 20, 20);
    TestWidget* right = shown(400, 200, 20, 20);
    TestWidget* outside = shown(100, 240, 20, 20);
    for (TestWidget* widget : {left, right, outside}) {
        widget->getVisualAspect(CUIFVisualAspect::kNormal);
    }
    drawWhole();
    clearDeferred();
    for (TestWidget* widget : {left, right, outside}) {
        widget->bodies = 0;
    }
    left->redraw(false);
    right->redraw(false);
    EXPECT_EQ(CUIFWidget::getDeferredRect(), GkRectangle(0, 0, 419, 219));
    // Drawing now waits too while a redraw is pending.
    left->redraw(true);
    EXPECT_EQ(left->bodies, 0);

    PlainAdapter adapter;
    adapter.beforeWait();
    EXPECT_EQ(left->bodies, 1);
    EXPECT_EQ(right->bodies, 1);
    EXPECT_EQ(outside->bodies, 0);
    EXPECT_FALSE(CUIFWidget::isDeferredRedrawPending());
    adapter.beforeWait();
    EXPECT_EQ(left->bodies, 1);

    // With nothing pending, drawing now draws at once; an empty area is never collected.
    left->redraw(true);
    EXPECT_EQ(left->bodies, 2);
    CUIFWidget::addDeferredRedraw(GkRectangle(5, 5, 4, 10));
    EXPECT_FALSE(CUIFWidget::isDeferredRedrawPending());
    // An invisible model or a hidden widget redraws nothing.
    outside->model()->setVisible(false);
    clearDeferred();
    outside->redraw(false);
    EXPECT_FALSE(CUIFWidget::isDeferredRedrawPending());
}

TEST_F(UifWidget, frameStyleSetsTheFrameWidth)
{
    struct Case {
        int style;
        int frameWidth;
    };
    const Case cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        TestWidget* widget = shown(10, 10, 20, 20);
        paint(widget, CUIFVisualAspect::kNormal, c.style);
        drawWhole();
        const gktest::Picture shownPicture = picture();
        for (int x = 10; x < 10 + c.frameWidth; ++x) {
            EXPECT_EQ(shownPicture.At(x, 20), kFrame) << "x " << x;
        }
        EXPECT_EQ(shownPicture.At(10 + c.frameWidth, 20), kFill);
        EXPECT_EQ(shownPicture.At(20, 20), kFill);
        delete widget;
    }

    // Without a frame colour there is no frame, whatever the style.
    TestWidget* plain = shown(10, 10, 20, 20);
    paint(plain, CUIFVisualAspect::kNormal, 3)->frameColor().setHasValue(false);
    drawWhole();
    EXPECT_EQ(picture().At(10, 20), kFill);
}

TEST_F(UifWidget, roundedAndEllipticFramesLeaveTheCornersAlone)
{
    enum Expect { background, frame, fill };
    struct Case {
        int style;
        std::int16_t x, y;
        Expect expect;
    };
    // The widget covers (10, 10) to (29, 29).
    const Case cases[] = {
        {7, 10, 10, background}, {7, 29, 10, background}, {7, 28, 10, background}, {7, 29, 29, background},
        {7, 10, 29, background}, {7, 20, 10, frame},      {7, 10, 20, frame},      {7, 29, 20, frame},
        {7, 20, 29, frame},      {7, 11, 11, frame},      {7, 20, 20, fill},       {7, 12, 12, fill},
        {8, 10, 10, background}, {8, 29, 29, background}, {8, 20, 20, fill},
    };
    drawWhole();
    const gktest::Picture before = picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " at " << c.x << ", " << c.y);
        TestWidget* widget = shown(10, 10, 20, 20);
        paint(widget, CUIFVisualAspect::kNormal, c.style);
        drawWhole();
        const std::uint32_t expected = c.expect == background ? before.At(c.x, c.y)
                                       : c.expect == frame    ? kFrame
                                                              : kFill;
        EXPECT_EQ(picture().At(c.x, c.y), expected);
        delete widget;
        drawWhole();
    }

    // Without a frame colour the rounded frame is drawn in the fill colour.
    TestWidget* widget = shown(10, 10, 20, 20);
    paint(widget, CUIFVisualAspect::kNormal, 7)->frameColor().setHasValue(false);
    drawWhole();
    EXPECT_EQ(picture().At(20, 10), kFill);
    EXPECT_EQ(picture().At(10, 10), before.At(10, 10));
}

TEST_F(UifWidget, contentItemsShareTheRoomLeftByThoseBefore)
{
    constexpr std::uint32_t kRed = 0x00FF0000;
    constexpr std::uint32_t kGreen = 0x0000FF00;
    SolidPicture left(8, 8, kRed);
    SolidPicture fromModel(4, 4, kGreen);
    Held<UIF::CUIFSimpleBitmapProvider> leftPicture(left.bitmap());
    Held<UIF::CUIFSimpleBitmapProvider> modelPicture(fromModel.bitmap());

    // The model's picture is centred in what the first picture left over, when there is one.
    auto greenBox = [&](bool withLeft) {
        auto* model = new ProvidingModel;
        model->picture = modelPicture.get();
        TestWidget* widget = shown(10, 10, 100, 30, model);
        CUIFVisualAspect* aspect = paint(widget, CUIFVisualAspect::kNormal, 1);
        if (withLeft) {
            aspect->bitmap()->set(leftPicture.get(),
                                  CUIFPlacement(CUIFPlacement::kStart, 0, CUIFPlacement::kCentre, 0, true));
        }
        drawWhole();
        EXPECT_NE(aspect->existingBitmap2(), nullptr);
        const GkRectangle box = uifwidgettest::inkBox(picture(), widget->RealRect(), kGreen);
        if (withLeft) {
            EXPECT_EQ(uifwidgettest::inkBox(picture(), widget->RealRect(), kRed), GkRectangle(10, 21, 17, 28));
        }
        delete widget;
        return box;
    };
    const GkRectangle alone = greenBox(false);
    const GkRectangle narrowed = greenBox(true);
    ASSERT_EQ(alone.Width(), 4);
    ASSERT_EQ(narrowed.Width(), 4);
    // Centred in 10..109, then in the room the picture left, which begins at its own right edge
    // (17..109).
    EXPECT_EQ(narrowed.left - alone.left, 3);
    EXPECT_EQ(narrowed.top, alone.top);
    EXPECT_EQ(modelPicture->getCount(), 1);
}

TEST_F(UifWidget, emptinessTransparencyAndHelpPage)
{
    auto* model = new ProvidingModel;
    TestWidget widget(0, 0, 10, 10, model);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_FALSE(widget.isTransparent());
    CUIFVisualAspect* aspect = widget.getVisualAspect(CUIFVisualAspect::kNormal);
    EXPECT_TRUE(widget.isEmpty());
    EXPECT_TRUE(widget.isTransparent());
    auto* child = new TestWidget(0, 0, 5, 5);
    widget.Add(child, false);
    EXPECT_FALSE(widget.isEmpty());
    widget.Remove(child, false);
    delete child;
    aspect->fillColor().setHasValue(true);
    EXPECT_FALSE(widget.isEmpty());
    EXPECT_FALSE(widget.isTransparent());

    EXPECT_EQ(widget.getHelpPage(), nullptr);
    model->helpPage = "w1";
    EXPECT_STREQ(widget.getHelpPage(), "w1");
    widget.setHelpPage("w4724");
    EXPECT_STREQ(widget.getHelpPage(), "w4724");
}

TEST_F(UifWidget, aFixedBitmapIsAllThatIsDrawn)
{
    std::vector<std::uint32_t> pixels(4 * 3, 0x00ABCDEF);
    GkBitmap bitmap;
    bitmap.bitsPerPixel = 32;
    bitmap.flags = GkBitmap::kForeignPixels;
    bitmap.width = 4;
    bitmap.height = 3;
    bitmap.data = pixels.data();

    TestWidget* widget = shown(10, 10, 20, 20);
    paint(widget, CUIFVisualAspect::kNormal, 2);
    auto* child = new TestWidget(0, 0, 20, 20);
    widget->Add(child, false);
    child->getVisualAspect(CUIFVisualAspect::kNormal);
    widget->setBitmap(&bitmap);
    drawWhole();
    const gktest::Picture shownPicture = picture();
    EXPECT_EQ(shownPicture.At(10, 10), 0x00ABCDEFU);
    EXPECT_EQ(shownPicture.At(13, 12), 0x00ABCDEFU);
    EXPECT_NE(shownPicture.At(15, 15), kFill);
    EXPECT_EQ(widget->bodies, 0);
    EXPECT_EQ(child->bodies, 0);

    widget->setBitmap(nullptr);
    drawWhole();
    EXPECT_EQ(picture().At(15, 15), kFill);
    EXPECT_EQ(widget->bodies, 1);
    EXPECT_EQ(child->bodies, 1);
}

TEST_F(UifWidget, numbersAreShownRoundedHalfAwayFromZero)
{
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {{2.5F, "3"}, {-2.5F, "-3"}, {7.0F, "7"}, {2.4F, "2"}, {-0.4F, "0"}, {1e10F, "2147483647"}};
    const GkRectangle area(10, 10, 109, 39);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        auto drawnWith = [&](UIF::IUIFTextProvider* text, UIF::IUIFNumericValueProvider* number) {
            auto* model = new ProvidingModel;
            model->text = text;
            model->number = number;
            TestWidget* widget = shown(10, 10, 100, 30, model);
            CUIFVisualAspect* aspect = paint(widget, CUIFVisualAspect::kNormal, 1);
            aspect->text2()->getColor().setRgbValue(kInk).setHasValue(true);
            drawWhole();
            const gktest::Picture result = picture();
            delete widget;
            return result;
        };
        Held<FixedNumber> number(c.value);
        Held<FixedText> text(c.shown);
        const gktest::Picture fromNumber = drawnWith(nullptr, number.get());
        const gktest::Picture fromText = drawnWith(text.get(), nullptr);
        EXPECT_FALSE(uifwidgettest::inkBox(fromText, area, kInk).IsEmpty());
        EXPECT_EQ(fromNumber.pixels, fromText.pixels);
    }
}

TEST_F(UifWidget, longTextsWrapAndFallBackToSmallerFonts)
{
    // Fonts 0 to 2 are 13 pixels high, 3 to 5 (the default text font) 16.
    // The ink is counted inside the widget, whose fill covers what earlier widgets drew.
    GkRectangle area;
    auto inkOf = [&](const char* text, std::uint16_t width, std::uint16_t height) {
        Held<FixedText> provider(text);
        TestWidget* widget = shown(10, 10, width, height);
        paint(widget, CUIFVisualAspect::kNormal, 1)->text()->getColor().setRgbValue(kInk).setHasValue(true);
        widget->setText(provider.get());
        drawWhole();
        const gktest::Picture result = picture();
        area = widget->RealRect();
        delete widget;
        return result;
    };
    const gktest::Picture single = inkOf("word word", 200, 100);
    EXPECT_EQ(uifwidgettest::inkBands(single, area, kInk), 1);
    const int lineInk = uifwidgettest::inkBox(single, area, kInk).Height();

    const gktest::Picture broken = inkOf("word\nword", 200, 100);
    EXPECT_EQ(uifwidgettest::inkBands(broken, area, kInk), 2);

    // Too narrow for one line: two lines in the default font still fit 100 pixels high.
    const std::int16_t wordWidth = m_kit->Screen().TextWidth("word", GkBuiltInFont16(), -1);
    const gktest::Picture roomy = inkOf("word word", static_cast<std::uint16_t>(wordWidth + 4), 100);
    EXPECT_EQ(uifwidgettest::inkBands(roomy, area, kInk), 2);
    const GkRectangle roomyBox = uifwidgettest::inkBox(roomy, area, kInk);
    EXPECT_LE(roomyBox.Width(), wordWidth + 4);

    // Two 16-pixel lines do not fit 28 pixels: the 13-pixel font does.
    const gktest::Picture tight = inkOf("word word", static_cast<std::uint16_t>(wordWidth + 4), 28);
    EXPECT_EQ(uifwidgettest::inkBands(tight, area, kInk), 2);
    const GkRectangle tightBox = uifwidgettest::inkBox(tight, area, kInk);
    EXPECT_LT(tightBox.Height(), roomyBox.Height());
    EXPECT_GE(tightBox.top, 10);
    EXPECT_LE(tightBox.bottom, 10 + 28 - 1);
    EXPECT_GT(lineInk, 0);
}

TEST_F(UifWidget, timedActionsRunOnTheirTicksUntilStopped)
{
    struct Case {
        std::int32_t delayMs, periodMs, delayTicks, periodTicks;
    };
    const Case cases[] = {{120, 100, 2, 2}, {30, 20, 1, 0}, {0, 49, 1, 0}, {50, 50, 1, 1}};
    std::vector<std::string> log;
    Held<LoggedAction> action(log, "timed");
    TestWidget widget(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayMs);
        const CUIFWidget::CActionTimed* timed = widget.createTimedAction(c.delayMs, c.periodMs, action.get());
        EXPECT_EQ(timed->getDelayTicks(), c.delayTicks);
        EXPECT_EQ(timed->getPeriodTicks(), c.periodTicks);
    }

    GkMessageQueue& queue = m_kit->Queue();
    auto tickAndServe = [&queue](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            queue.TimerTick();
        }
        GkMessage message;
        while (queue.PendingCount() != 0) {
            queue.Receive(message);
            message.target->Message(message);
        }
    };
    CUIFWidget::CActionTimed* timed = widget.createTimedAction(100, 150, action.get());
    Held<CUIFWidget::CActionStopTimed> stop(&widget);
    timed->run(&widget);
    tickAndServe(1);
    EXPECT_TRUE(log.empty());
    tickAndServe(1);
    EXPECT_EQ(log, std::vector<std::string>{"timed(null)"});
    tickAndServe(3);
    EXPECT_EQ(log.size(), 2U);
    stop->run(nullptr);
    tickAndServe(6);
    EXPECT_EQ(log.size(), 2U);

    // Replacing the timed action stops the old one.
    timed->run(&widget);
    widget.createTimedAction(100, 0, action.get());
    EXPECT_EQ(queue.TimerCount(), 0);
}

TEST_F(UifWidget, aTimedActionMayEndItselfWhileItFiresAndAQueuedFiringOutlivesNothing)
{
    // Replaces the widget's timed action, the one firing it, and then counts its own run: it is
    // held by that timed action alone.
    class Replacer : public UIF::IUIFActionCB {
    public:
        explicit Replacer(CUIFWidget* widget, UIF::IUIFActionCB* next) : m_widget(widget), m_next(next) {}
        void run(CUIFWidget* /*sender*/) override
        {
            m_widget->createTimedAction(100, 0, m_next);
            ++runs;
            *counted = runs;
        }
        int runs = 0;
        int* counted = nullptr;

    private:
        CUIFWidget* m_widget;
        UIF::IUIFActionCB* m_next;
    };
    std::vector<std::string> log;
    Held<LoggedAction> next(log, "next");
    TestWidget widget(0, 0, 10, 10);
    int counted = 0;
    auto* replacer = new Replacer(&widget, next.get());
    replacer->counted = &counted;
    widget.createTimedAction(50, 0, replacer)->run(&widget);
    GkMessageQueue& queue = m_kit->Queue();
    queue.TimerTick();
    GkMessage message;
    ASSERT_EQ(queue.PendingCount(), 1U);
    queue.Receive(message);
    message.target->Message(message);
    EXPECT_EQ(counted, 1);
    EXPECT_NE(widget.getTimedAction(), nullptr);

    // A firing already queued when its timed action ends is dropped with it.
    widget.getTimedAction()->run(&widget);
    queue.TimerTick();
    queue.TimerTick();
    ASSERT_EQ(queue.PendingCount(), 1U);
    widget.createTimedAction(100, 0, next.get());
    while (queue.PendingCount() != 0) {
        queue.Receive(message);
        message.target->Message(message);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(UifWidget, aTimedActionWithoutActionIsAFatalAssertion)
{
    EXPECT_EXIT(
        {
            TestWidget widget(0, 0, 10, 10);
            widget.createTimedAction(100, 0, nullptr);
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), uiftest::assertionAt("CUIFWidget", 2143));
}

TEST_F(UifWidget, freeResourcesReachesChildWidgetsAtLevelOne)
{
    Held<AnimatedPicture> own;
    Held<AnimatedPicture> childs;
    TestWidget* widget = shown(0, 0, 40, 40);
    widget->getVisualAspect(CUIFVisualAspect::kNormal)->bitmap()->setProvider(own.get());
    auto* child = new TestWidget(0, 0, 10, 10);
    child->getVisualAspect(CUIFVisualAspect::kSelected)->bitmap2()->setProvider(childs.get());
    widget->Add(child, false);
    widget->Add(new GkThing(GkRectangle(0, 0, 5, 5), 0, 1), false);

    Held<CUIFWidget::CActionFreeResources> levelZero(0, widget);
    levelZero->run(nullptr);
    EXPECT_EQ(own->unloads, 1);
    EXPECT_EQ(childs->unloads, 0);
    Held<CUIFWidget::CActionFreeResources> levelOne(1, widget);
    levelOne->run(nullptr);
    EXPECT_EQ(own->unloads, 2);
    EXPECT_EQ(childs->unloads, 1);
    widget->freeResources(7);
    EXPECT_EQ(own->unloads, 2);

    // Level 2 unloads every loadable picture of the process and redraws the whole screen later.
    clearDeferred();
    widget->freeResources(2);
    EXPECT_EQ(own->unloads, 2);
    ASSERT_TRUE(CUIFWidget::isDeferredRedrawPending());
    EXPECT_EQ(CUIFWidget::getDeferredRect(), m_kit->Manager().RealRect());
}

TEST_F(UifWidget, simulatedClickPressesAtOnceAndQueuesTheRelease)
{
    TestWidget* widget = shown(30, 40, 20, 20);
    widget->received.clear();
    widget->simulateClick();
    ASSERT_EQ(widget->received.size(), 1U);
    EXPECT_EQ(widget->received[0], GkMessage::kPointerDown);
    auto releases = [this, widget] {
        std::vector<GkMessage> found;
        GkMessage message;
        while (m_kit->Queue().PendingCount() != 0) {
            m_kit->Queue().Receive(message);
            if (message.type == GkMessage::kPointerUp && message.target == widget) {
                found.push_back(message);
            }
        }
        return found;
    };
    const std::vector<GkMessage> posted = releases();
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].x, 30);
    EXPECT_EQ(posted[0].y, 40);

    widget->model()->setEnabled(false);
    widget->simulateClick();
    EXPECT_EQ(widget->received.size(), 1U);
    EXPECT_TRUE(releases().empty());
}

TEST_F(UifWidget, destroyLaterRemovesTheWidgetAndDeletesItAfterwards)
{
    bool destroyed = false;
    TestWidget* widget = shown(0, 0, 20, 20);
    widget->destroyed = &destroyed;
    widget->setTimerInterval(1000);
    widget->model()->setSelected(true);
    widget->destroyLater();
    GkMessage message;
    while (m_kit->Queue().PendingCount() != 0) {
        m_kit->Queue().Receive(message);
        m_kit->Manager().Dispatch(nullptr, message);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(m_kit->Manager().FirstChild(), nullptr);
    EXPECT_EQ(m_kit->Queue().TimerCount(), 0);
}

TEST_F(UifWidget, layoutAndCentringFollowTheParentsClientArea)
{
    TestWidget* parent = shown(100, 50, 100, 50);
    auto* child = new TestWidget(5, 6, 30, 20);
    parent->Add(child, false);
    EXPECT_EQ(child->RealRect(), GkRectangle(105, 56, 134, 75));
    // The clip stays inside the parent.
    child->setPosition(GkPosition(90, 40));
    child->layout();
    EXPECT_EQ(child->ClipRect(), GkRectangle(190, 90, 199, 99));

    child->centerOn(parent);
    EXPECT_EQ(child->getPosition(), GkPosition(35, 15));
    EXPECT_EQ(child->RealRect(), GkRectangle(135, 65, 164, 84));
}

TEST_F(UifWidget, settingsByNameTakeTheBaseNamesAndRefuseOthers)
{
    TestWidget widget(0, 0, 10, 10);
    struct Case {
        const char* name;
        UIF::CUIFPropertyValue value;
        bool taken;
    };
    const Case cases[] = {
        {"id", 7, true},
        {"style", 0x21, true},
        {"signals", 0x100, true},
        {"helpPage", "w4724", true},
        {"bitmapBaseName", "_dialogbar", true},
        {"cardValue", 2.5, true},
        {"timerInterval", 1000, true},
        {"id", "seven", false},
        {"id", 70000, false},
        {"id", 1.5, false},
        {"helpPage", 3, false},
        {"cardValue", "x", false},
        {"timerInterval", -5, false},
        {"mode", 1, false},
        {nullptr, 1, false},
    };
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name == nullptr ? "(null)" : c.name);
        EXPECT_EQ(widget.setProperty(c.name, c.value), c.taken);
    }
    // A known setting refuses a bad value by name and value; unknown names are the caller's.
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("id refuses the text \"seven\""), std::string::npos) << traced;
    EXPECT_NE(traced.find("id refuses the value 70000"), std::string::npos) << traced;
    EXPECT_NE(traced.find("timerInterval refuses the value -5"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("mode"), std::string::npos) << traced;
    EXPECT_EQ(widget.Id(), 7);
    EXPECT_EQ(widget.Style(), 0x21);
    EXPECT_EQ(widget.GetSignals(), 0x100);
    EXPECT_STREQ(widget.getHelpPage(), "w4724");
    EXPECT_STREQ(widget.getBitmapBaseName(), "_dialogbar");
    EXPECT_EQ(widget.getCardValue(), 2.5F);
    EXPECT_EQ(widget.getHighlightTime(), 1000);
    // A whole float is taken for an integer setting.
    EXPECT_TRUE(widget.setProperty("id", 9.0));
    EXPECT_EQ(widget.Id(), 9);
}

TEST_F(UifWidget, unknownKindsMakeNoWidget)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(UIF::createWidget("CUIFNoSuchWidget", 0, 0, 10, 10, nullptr), nullptr);
    EXPECT_EQ(UIF::createWidget(nullptr, 0, 0, 10, 10, nullptr), nullptr);
    EXPECT_EQ(UIF::findWidgetFactory(""), nullptr);
    EXPECT_NE(capture.text().find("unknown widget kind \"CUIFNoSuchWidget\""), std::string::npos) << capture.text();
}
