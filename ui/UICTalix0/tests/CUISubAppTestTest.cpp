// The developer test sub-application on the real UI thread with the kit's loop over a screen, a
// stand-in platform whose window manager offers the presentation manager as tool parent or no
// tool parent, and machine time on a manual tick: the display contrast and brightness announced
// and answered with and without a window, the window's buttons (run modes,
// termination, calibration, test exception, the violated conditions), the parameter page's
// selection, steps and change requests, the refresh of the rows while they are shown, and the
// factory command script of its virtual function.
#include "ui/UICTalix0/CUISubAppTest.h"

#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/controls/GkEditField.h"
#include "gui_kit/controls/GkTabWindow.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/GkVerticalItemList.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "io/PDCI/IPointingDeviceControlMGR.h"
#include "io/PDCI/ITouchControl.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/FactoryFiles.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/Root.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/tests/UicUtilBusRecorder.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UUII/IUUIMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICTalix0::CUISubAppTest;
using UICTalix0::Root;

// Dictionary entries of each type the parameter page treats apart.
constexpr std::uint16_t kSatLong = 591;   // EBY_GRID_MODE, long
constexpr std::uint16_t kSatFloat = 104;  // EBY_FABRIC_THICKNESS, float
constexpr std::uint16_t kSatBool = 136;   // EBY_AUTO_THREAD_CUTTER_IS_ON, boolean
constexpr std::uint16_t kSatString = 588; // EBY_CRYSTAL_STONE_TYPE, string
constexpr std::uint16_t kSatBytes = 79;   // EBY_DESIGN_COLOR_INFORMATION, byte array

class SatPlatform : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    // The fixture starts the window loop itself in SetUp(), so startUIThread() has nothing to do
    // here.
    SatPlatform() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override {}
};

// The window manager of a desktop with a tool area: the presentation manager serves as tool
// parent when the test says so.
class SatWindows : public UUII::IUUIWindowManager {
public:
    const char* getTitle() override { return "SubAppTest"; }
    GkThing* getScreenParent() override { return GkThing::GetPresentationManager(); }
    GkThing* getToolParent() override { return offersToolParent ? GkThing::GetPresentationManager() : nullptr; }
    // Read at each call of getToolParent(), so it has to be set before the sub-application is
    // made. bringUp() does that from its argument.
    bool offersToolParent = false;
};

class SatTouch : public PDCI::ITouchControl {
public:
    void finishCalibration() override {}
    // Only counts the start and never calls back, so a calibration stays at its first point. The
    // counter is atomic because the test reads it outside the UI thread.
    void startCalibration(PDCI::ITouchCalibrationCB*) override { ++starts; }
    void calibratePoint(std::int32_t, std::int32_t) override {}
    std::atomic<int> starts{0};
};

class SatPointing : public SYMI::CTestSubSystemMGR<PDCI::IPointingDeviceControlMGR> {
public:
    SatPointing() : CTestSubSystemMGR("PDC") {}
    PDCI::ITouchControl* getTouchControl() override { return &touch; }
    SatTouch touch;
};

// A value as the tests compare it: "true", "false", "%d" or "%.2f"; "-" for none.
std::string satValue(const PARI::VariantConstPtr& value)
{
    // A missing pointer and a value that is itself null both become "-", so expectations need not
    // tell them apart. Types other than boolean, float and long end as "?".
    if (value.isNull() || value->isNull()) {
        return "-";
    }
    if (value->isBool()) {
        return value->getBool() ? "true" : "false";
    }
    if (value->isFloat()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value->getFloat()));
        return text;
    }
    return value->isLong() ? std::to_string(value->getLong()) : "?";
}

// Notes each change request of its ids as "<id>=<requested value>", with " limited" when the
// request has a minimum or maximum.
class SatRequests : public partest::ChangeRequests {
public:
    // The ids limit what is noted, so requests for other parameters do not disturb the counts.
    explicit SatRequests(std::initializer_list<std::uint16_t> ids) : partest::ChangeRequests(ids) {}
    std::vector<std::string> seen() const
    {
        return lines([](const PARI::ParameterConstPtr& parameter) {
            // The second argument lets the lookup go on from the TEMP layer to the DEFAULT layer,
            // so a request is read whichever of the two holds its value. A requested 6 for id 591
            // gives "591=6".
            std::string text = std::to_string(parameter->getId()) + "=" +
                               satValue(parameter->getValue(PARI::CParameter::eTemporaryLayer, true));
            // One limit is enough for the suffix. An expected text without it therefore also
            // states that the request carried neither a minimum nor a maximum.
            if (!parameter->isMinValueNull() || !parameter->isMaxValueNull()) {
                text += " limited";
            }
            return text;
        });
    }
};

// Notes the violated condition items in the order they arrive.
class SatViolations : public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
public:
    void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override
    {
        // The receiver appends while a test may be reading; items() takes the same lock and
        // returns a copy, so the caller's list does not change under it.
        std::lock_guard lock(m_mutex);
        m_items.push_back(static_cast<int>(message->getItem()));
    }
    std::vector<int> items()
    {
        std::lock_guard lock(m_mutex);
        return m_items;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_items;
};

// Counts the notifications of the display contrast and brightness.
class SatAnnouncements : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    SatAnnouncements()
    {
        registerParameter(CUISubAppTest::kContrast, true);
        registerParameter(CUISubAppTest::kBrightness, true);
    }
    // Counts both ids together, so one announcement of each gives 2. It does not look at the
    // value: an answer that repeats the value already announced counts as well.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*) override { ++count; }
    std::atomic<int> count{0};
};

class SubAppTestFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // Installed before everything else, so that timers made from here on run on the manual
        // ticks and not on real time.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        // The message classes are registered before the receivers for them are made and before the
        // first message is sent.
        PARI::CMsgPARChangeParameter::registerClass();
        PARI::CMsgPARParameterChanged::registerClass();
        CCVI::CMsgCCVConditionItemViolated::registerClass();
        UUII::CUUIWinThread::instance()->startWinLoop(
            new uicutiltest::ScreenWindowLoop(running, screen),
            SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&loopStep)));
        // Both signs are awaited: the flag that the loop sets and the confirmation of its start.
        // Only then is work handed to the UI thread.
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && loopStep.done.load(); }));
        for (SYMI::ISubSystemMGR* manager : managers()) {
            THM::CThreadMGR::instance()->registerThreadOwner(manager);
        }
        // The platform gets its window manager before it is published, so nobody can find it
        // without one.
        platform.setWindowManager(&windows);
        UUII::IUUIMGR::setInstance(&platform);
        // Lets the default thread finish what the calls above have queued before the test goes on;
        // publish() and TearDown() do the same after a change of instances.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        bus.subscribeMsgHandler(&recorder, 0);
        // The receivers are made on the UI thread and are also deleted there in TearDown().
        ASSERT_TRUE(onUi([this] {
            requests =
                std::make_unique<SatRequests>(std::initializer_list<std::uint16_t>{kSatLong, kSatFloat, kSatBool});
            violations = std::make_unique<SatViolations>();
            announcements = std::make_unique<SatAnnouncements>();
        }));
    }
    void TearDown() override
    {
        if (app != nullptr) {
            // False when bringUp() failed before its initialise step was confirmed, or when the
            // test has already de-initialised. In both cases only terminate and delete remain.
            if (started) {
                uicitest::ConfirmProbe step;
                app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
                EXPECT_TRUE(settle());
                EXPECT_EQ(step.done.load(), 1);
            }
            EXPECT_TRUE(onUi([this] { app->terminate(); }));
            // The terminate steps have to run before the object is deleted in the next UI-thread
            // task.
            EXPECT_TRUE(settle());
            EXPECT_TRUE(onUi([this] { delete app; }));
            EXPECT_EQ(CUISubAppTest::getInstance(), nullptr);
        }
        EXPECT_TRUE(onUi([this] {
            requests.reset();
            violations.reset();
            announcements.reset();
        }));
        bus.unsubscribeMsgHandler(&recorder);
        // Skips the stop when SetUp() never got the loop running; the wait below would have
        // nothing to wait for.
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        // Read on the UI thread, which has left the kit's loop (and its tree) by then.
        Root* window = reinterpret_cast<Root*>(1);
        // The pointer starts as a non-null dummy that is never dereferenced. Were the lambda not
        // to run, the comparison with null would fail instead of passing by accident.
        EXPECT_TRUE(onUi([&] { window = Root::getInstance(); }));
        EXPECT_EQ(window, nullptr) << "the window goes with the kit's tree";
        // The pointing device and exception managers are published only by some tests, so each
        // call names the object it withdraws. The threads are unregistered only after this and the
        // drain, and the base fixture goes down last.
        SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::clearInstanceIf(&pointing);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        for (SYMI::ISubSystemMGR* manager : managers()) {
            THM::CThreadMGR::instance()->unregisterThreadOwner(manager);
        }
        uicutiltest::ModelFixture::TearDown();
    }
    std::vector<SYMI::ISubSystemMGR*> managers() { return {&platform, &pointing, &exceptions}; }
    void publish(SYMI::ISubSystemMGR& manager)
    {
        // The argument serves only to choose between the two managers: any other one than the
        // pointing device manager publishes the exception manager. Pass one of these two; the
        // platform is published by SetUp().
        if (&manager == &pointing) {
            SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::setInstance(&pointing);
        } else {
            SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        }
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }

    // Makes the sub-application on the UI thread and brings it up to started, as the main
    // application's phases do.
    void bringUp(bool toolParent)
    {
        // Has to precede the UI-thread task, because whether a window is made depends on the
        // parent offered at that time.
        windows.offersToolParent = toolParent;
        bool ok = false;
        ASSERT_TRUE(onUi([&] {
            app = new CUISubAppTest(nullptr);
            // The chain stops at the first step that fails, and the result is asserted outside the
            // lambda so that it ends bringUp() itself.
            ok = app->create() && app->resolveRelations() && app->startOnThread(ui);
        }));
        ASSERT_TRUE(ok);
        uicitest::ConfirmProbe step;
        app->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        // Set only after the confirmation, so that TearDown() de-initialises only what was really
        // initialised.
        started = true;
        app->start();
        ASSERT_TRUE(settle());
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        // The division drops a remainder, so a time that is not a multiple of the tick comes out
        // shorter. Settling after each tick keeps the ticks from piling up: work started by one is
        // done before the next begins.
        for (std::uint32_t t = 0; t < ms / ticks.getTickMs(); ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    // A change request from outside, as the PC link or a widget sends it.
    void request(std::uint16_t id, PARI::CVariant* value)
    {
        // The request takes over the value through a VariantPtr, so callers pass a new object and
        // do not delete it. Null leaves the parameter without a TEMP value, which makes a request
        // with nothing in it.
        PARI::ParameterPtr parameter(new PARI::CParameter(id));
        if (value != nullptr) {
            parameter->setTempValue(PARI::VariantPtr(value));
        }
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(PARI::ParameterConstPtr(parameter));
        }));
        ASSERT_TRUE(settle());
    }
    // The caller keeps its parameter and may change the TEMP value and announce the same object
    // again, as the refresh test does.
    void announce(const PARI::ParameterPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(PARI::ParameterConstPtr(parameter));
        }));
        ASSERT_TRUE(settle());
    }
    // The signal of the widget as the kit delivers it to the window.
    void signal(std::uint16_t id, int number)
    {
        ASSERT_TRUE(onUi([&] {
            // Each widget id has a block of 16 signal numbers above the base: signal 2 of widget 5
            // is base + 16 * 5 + 2, that is base + 82.
            const auto type = static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * id + number);
            GkMessage message(Root::getInstance(), type);
            // The window has to return 0 for a signal it acts on and for one it ignores alike, so
            // this check holds for each widget used in the tests.
            EXPECT_EQ(Root::getInstance()->Message(message), 0) << "signal " << number << " of " << id;
        }));
        ASSERT_TRUE(settle());
    }
    void click(std::uint16_t id) { signal(id, GkThing::kSignalPressed); }
    void showPage(Root::EPage page)
    {
        ASSERT_TRUE(onUi([&] { Root::getInstance()->getNotebook()->SelectTab(page); }));
        ASSERT_TRUE(settle());
    }
    // Selects the dictionary row of the id as the user does in the list.
    void select(std::uint16_t id)
    {
        ASSERT_TRUE(onUi([&] {
            Root* window = Root::getInstance();
            // Moves the selection in the list first; the signal sent after it is what makes the
            // window take the selected row over. The order matters, since the window would
            // otherwise see the old selection.
            window->getParameterList()->SelectIndex(window->rowOf(id));
        }));
        signal(Root::kListId, GkItemList::kSignalSelected);
    }
    std::string field()
    {
        // This text remains only if the UI-thread task did not run. A field without text gives an
        // empty string, so the two cases stay apart.
        std::string text = "(no window)";
        EXPECT_TRUE(onUi([&] {
            const char* shown = Root::getInstance()->getValueField()->GetText();
            text = shown != nullptr ? shown : "";
        }));
        return text;
    }
    void type(const char* text)
    {
        // Sets the text alone and sends no signal, so the window reads it only when a button is
        // clicked.
        ASSERT_TRUE(onUi([&] { Root::getInstance()->getValueField()->SetText(text); }));
    }
    std::string row(std::uint16_t id)
    {
        std::string text;
        EXPECT_TRUE(onUi([&] {
            Root* window = Root::getInstance();
            std::int16_t index = window->rowOf(id);
            for (GkThing* child = window->getParameterList()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                // Walks the list's children and counts down to the wanted row. Non-client children
                // are passed over before the decrement, so they do not shift the count. For index
                // 2 the client children are compared with 2, 1 and 0, and the third one matches;
                // below 0 nothing matches again.
                if (!child->HasStatus(GkThing::kNonClient) && index-- == 0) {
                    text = static_cast<GkTextLabel*>(child)->GetText();
                }
            }
        }));
        return text;
    }
    // The recorder keeps its list between calls, so a test that wants only the latest messages
    // remembers the size beforehand and looks at the rest.
    std::vector<std::string> heard() { return recorder.heard(); }
    std::size_t bindings()
    {
        std::size_t count = 0;
        EXPECT_TRUE(onUi([&] { count = app->getActionDelegator()->getBindingCount(); }));
        return count;
    }

    FwManualTickTimerFactory ticks;
    std::atomic<bool> running{false};
    L32Screen* screen = nullptr;
    uuiitest::WindowLoopStep loopStep;
    SatPlatform platform;
    SatWindows windows;
    SatPointing pointing;
    exmitest::RecordingExmMGR exceptions;
    uicutiltest::BusRecorder recorder;
    // Held by pointer because they have to be made and deleted on the UI thread, not together with
    // the fixture.
    std::unique_ptr<SatRequests> requests;
    std::unique_ptr<SatViolations> violations;
    std::unique_ptr<SatAnnouncements> announcements;
    CUISubAppTest* app = nullptr;
    bool started = false;
};

// The announced parameter of the id as "<TEMP layer>/<DEFAULT>/<minimum>..<maximum>".
std::string satAnnounced(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return "none";
    }
    // Here the second argument is false, so each layer is read by itself and a missing TEMP value
    // shows as "-" instead of the default. For contrast at start this gives "-/38/20..70".
    return satValue(parameter->getValue(PARI::CParameter::eTemporaryLayer, false)) + "/" +
           satValue(parameter->getValue(PARI::CParameter::eDefaultLayer, false)) + "/" +
           satValue(parameter->getMinValue()) + ".." + satValue(parameter->getMaxValue());
}

TEST_F(SubAppTestFixture, WithoutAToolParentThereIsNoWindowButTheContrastAndBrightnessAreAnswered)
{
    bringUp(false);
    EXPECT_EQ(CUISubAppTest::getInstance(), app);
    Root* window = reinterpret_cast<Root*>(1);
    ASSERT_TRUE(onUi([&] { window = Root::getInstance(); }));
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(bindings(), 0U) << "the script's key stays unbound";
    EXPECT_EQ(satAnnounced(CUISubAppTest::kContrast), "-/38/20..70") << "announced at start, no TEMP value";
    EXPECT_EQ(satAnnounced(CUISubAppTest::kBrightness), "-/80/20..100") << "announced at start, no TEMP value";
    // One announcement for each of the two parameters at start, which is the base for the count in
    // the loop below.
    EXPECT_EQ(announcements->count.load(), 2);

    struct Case {
        std::uint16_t id;
        std::int32_t requested;
        const char* answered;
    };
    // A request outside the limits is answered with the nearest limit: contrast 90 becomes 70 and
    // 5 becomes 20, brightness 120 becomes 100 and 19 becomes 20. Values within them, such as
    // contrast 25, come back unchanged. The default in the middle stays as it is.
    const Case cases[] = {
        {CUISubAppTest::kContrast, 90, "70/38/20..70"},      {CUISubAppTest::kContrast, 25, "25/38/20..70"},
        {CUISubAppTest::kContrast, 5, "20/38/20..70"},       {CUISubAppTest::kBrightness, 90, "90/80/20..100"},
        {CUISubAppTest::kBrightness, 120, "100/80/20..100"}, {CUISubAppTest::kBrightness, 19, "20/80/20..100"},
    };
    int expected = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.requested));
        request(c.id, new PARI::CVariant(c.requested));
        EXPECT_EQ(satAnnounced(c.id), c.answered);
        // Each request brings exactly one announcement, also when the value had to be limited.
        EXPECT_EQ(announcements->count.load(), ++expected);
    }
    // A request without a value is not answered; the refresh has no rows to write.
    request(CUISubAppTest::kContrast, nullptr);
    EXPECT_EQ(announcements->count.load(), expected);
    // Still the answer to the contrast request for 5 from the table: the request without a value
    // has changed nothing.
    EXPECT_EQ(satAnnounced(CUISubAppTest::kContrast), "20/38/20..70");
    // Twice the refresh period, so a refresh that reached for a window would do so here.
    elapse(1000);
}

TEST_F(SubAppTestFixture, WithAToolParentTheWindowIsCentredThereAndTheScriptKeyIsBound)
{
    bringUp(true);
    GkRectangle placed(0, 0, 0, 0);
    bool inToolParent = false;
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(Root::getInstance(), nullptr);
        placed = Root::getInstance()->RealRect();
        inToolParent = Root::getInstance()->Parent() == GkThing::GetPresentationManager();
    }));
    EXPECT_TRUE(inToolParent);
    // The left edge is (480 - 320) / 2 = 80 and the top (272 - 240) / 2 = 16. The right and bottom
    // edges belong to the rectangle, so they are 80 + 320 - 1 = 399 and 16 + 240 - 1 = 255.
    EXPECT_EQ(placed, GkRectangle(80, 16, 399, 255)) << "a 320 x 240 window centred in the 480 x 272 tool parent";
    EXPECT_EQ(bindings(), 1U) << "virtual function 19 runs the test commands";
    EXPECT_EQ(satAnnounced(CUISubAppTest::kContrast), "-/38/20..70");
    request(CUISubAppTest::kContrast, new PARI::CVariant(std::int32_t{90}));
    EXPECT_EQ(satAnnounced(CUISubAppTest::kContrast), "70/38/20..70");
}

TEST_F(SubAppTestFixture, TheModesPageAsksForRunModesTheEndTheCalibrationAndATestException)
{
    // Published before the sub-application comes up, so the touch control is there when the
    // calibration button is used.
    publish(pointing);
    bringUp(true);
    // A real click on "Sewing": its signal reaches the window through the group, the page and the
    // notebook.
    ASSERT_TRUE(onUi([&] {
        GkThing* button = Root::getInstance()->Find(Root::kSewingId, true);
        // Ends the lambda before the button is used, should the id not be found.
        ASSERT_NE(button, nullptr);
        const GkRectangle rect = button->RealRect();
        GkMessage down(GkMessage::kPointerDown);
        down.x = static_cast<std::int16_t>((rect.left + rect.right) / 2);
        down.y = static_cast<std::int16_t>((rect.top + rect.bottom) / 2);
        GkMessage up = down;
        up.type = GkMessage::kPointerUp;
        // The two events are only queued here. The kit handles them after this task has returned,
        // so the settle() has to stand outside the lambda.
        GkThing::GetMessageQueue()->Push(down);
        GkThing::GetMessageQueue()->Push(up);
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heard(), std::vector<std::string>{"14"});

    struct Case {
        std::uint16_t button;
        std::vector<std::string> heard; // "<message id>" or "<message id>:<sub-mode>"
    };
    const Case cases[] = {
        {Root::kZrlId, {"21:6"}},
        {Root::kEmbroideryId, {"15"}},
        {Root::kSetupId, {"16:1"}},
        {Root::kServiceId, {"17:0"}},
        {Root::kProductionTestId, {"18:0"}},
        {Root::kTerminateId, {std::to_string(MSBI::CMsgTerminateSystem::kId)}},
        // The first embroidery buttons, the notebook's tabs and the value field do nothing.
        {5, {}},
        {9, {}},
        {Root::kNotebookId, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Earlier messages stay in the recorder's list. Only what lies behind this position
        // belongs to the click, and an empty rest proves that the button sent nothing.
        const std::size_t before = heard().size();
        click(c.button);
        const std::vector<std::string> now = heard();
        EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<std::ptrdiff_t>(before), now.end()), c.heard);
    }
    signal(Root::kValueFieldId, GkEditField::kSignalEditingDone);
    // The signal that editing is done neither fills nor changes the field while no parameter is
    // selected.
    EXPECT_EQ(field(), "");

    click(Root::kCalibrateId);
    std::string state;
    ASSERT_TRUE(onUi([&] { state = app->getCalibrateTouchAction()->stateName(); }));
    EXPECT_EQ(state, "point1");
    EXPECT_EQ(pointing.touch.starts.load(), 1);

    click(Root::kThrowExceptionId);
    // The exception manager is published only after this first click, so the button is tried both
    // without and with one. The later count of 1 also shows that the first click was not made up
    // for.
    EXPECT_TRUE(exceptions.reports().empty()) << "no exception manager: nothing";
    publish(exceptions);
    click(Root::kThrowExceptionId);
    ASSERT_EQ(exceptions.reports().size(), 1U);
    const std::string report = exceptions.reports()[0];
    // Only this part of the report is compared; the text before it is left open and printed on
    // failure.
    EXPECT_NE(report.find("/2/Test Exception Handling"), std::string::npos) << report;
}

TEST_F(SubAppTestFixture, TheSewingPageReportsSixtyFourViolatedConditionsInOrder)
{
    bringUp(true);
    click(Root::kConditionsId);
    std::vector<int> expected;
    for (int item = 1; item <= 64; ++item) {
        expected.push_back(item);
    }
    // Comparing whole lists checks the number, the range from 1 to 64 and the order in one step.
    EXPECT_EQ(violations->items(), expected);
}

TEST_F(SubAppTestFixture, TheParameterPageStepsAndRequestsTheSelectedValueByItsType)
{
    bringUp(true);
    showPage(Root::kParameterPage);
    // Nothing selected yet: an empty field, and the buttons do nothing.
    for (std::uint16_t button : {Root::kStepDownId, Root::kStepUpId, Root::kChangeId}) {
        click(button);
    }
    EXPECT_EQ(field(), "");
    EXPECT_TRUE(requests->seen().empty());

    // The values are announced before any row is selected, because selecting fills the field from
    // the announced value.
    PARI::ParameterPtr longValue(new PARI::CParameter(kSatLong));
    longValue->setTempValue(std::int32_t{5});
    announce(longValue);
    PARI::ParameterPtr floatValue(new PARI::CParameter(kSatFloat));
    floatValue->setTempValue(0.5F);
    announce(floatValue);
    PARI::ParameterPtr boolValue(new PARI::CParameter(kSatBool));
    boolValue->setTempValue(true);
    announce(boolValue);

    struct Step {
        std::uint16_t button; // 0: select the parameter
        const char* shown;
    };
    struct Case {
        std::uint16_t id;
        std::vector<Step> steps;
        const char* requested; // by "Change!" after the steps
    };
    // Steps run from the shown text: a long moves by 1, a float by 0.01, so two steps down take
    // 0.50 to 0.48. A boolean stops at 0 and 1, which is why the second step in each direction
    // changes nothing. For the string a step empties the field.
    const Case cases[] = {
        // A boolean is not numeric: "0" however it was announced, then held to 0 and 1.
        {kSatBool,
         {{0, "0"}, {Root::kStepUpId, "1"}, {Root::kStepUpId, "1"}, {Root::kStepDownId, "0"}, {Root::kStepDownId, "0"}},
         "136=false"},
        {kSatFloat, {{0, "0.50"}, {Root::kStepDownId, "0.49"}, {Root::kStepDownId, "0.48"}}, "104=0.48"},
        {kSatLong, {{0, "5"}, {Root::kStepDownId, "4"}, {Root::kStepUpId, "5"}, {Root::kStepUpId, "6"}}, "591=6"},
        // Neither steps nor requests for a string.
        {kSatString, {{0, "0"}, {Root::kStepUpId, ""}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PARI::CParamInfo::getName(static_cast<std::int16_t>(c.id)));
        for (const Step& step : c.steps) {
            // A 0 in the table stands for selecting the row and not for a widget.
            if (step.button == 0) {
                select(c.id);
            } else {
                click(step.button);
            }
            EXPECT_EQ(field(), step.shown) << "after " << step.button;
        }
        const std::size_t before = requests->seen().size();
        // For the string a number is typed in, so that the missing request is due to the type and
        // not to an empty field. In the other cases the shown text is put back as it is; the
        // temporary behind c_str() lives until type() has returned.
        type(c.id == kSatString ? "1" : field().c_str());
        click(Root::kChangeId);
        const std::vector<std::string> seen = requests->seen();
        if (c.requested == nullptr) {
            EXPECT_EQ(seen.size(), before);
        } else {
            // Has to end the test on a mismatch, since back() on an empty list is undefined.
            ASSERT_EQ(seen.size(), before + 1);
            EXPECT_EQ(seen.back(), c.requested) << "the request's DEFAULT, reached from TEMP; no limits";
        }
    }
    std::string prompt;
    ASSERT_TRUE(onUi([&] { prompt = Root::getInstance()->getParameterPrompt()->GetText(); }));
    // The string was the last case of the table, so its name is the one still shown.
    EXPECT_EQ(prompt, "EBY_CRYSTAL_STONE_TYPE");

    // Texts that are not plain numbers: their leading number, else 0.
    struct Typed {
        std::uint16_t id;
        const char* text;
        std::uint16_t button;
        const char* result; // the field after a step, or the request after "Change!"
    };
    // "  -12abc" is read as -12 and stepped up to -11. "0x10" counts as 0, since hexadecimal is
    // not read, and "nan" counts as 0 too. The largest long stays where it is on a step up instead
    // of wrapping round. For a long " 7.9" loses its fraction and gives 7; for a boolean 2 gives
    // true and -3 gives false.
    const Typed typed[] = {
        {kSatLong, "  -12abc", Root::kStepUpId, "-11"},
        {kSatLong, "x", Root::kStepDownId, "-1"},
        {kSatLong, "2147483647", Root::kStepUpId, "2147483647"},
        {kSatFloat, "+1.5e1kg", Root::kStepUpId, "15.01"},
        {kSatFloat, "0x10", Root::kStepDownId, "-0.01"},
        {kSatFloat, "nan", Root::kStepUpId, "0.01"},
        {kSatLong, "x", Root::kChangeId, "591=0"},
        {kSatLong, " 7.9", Root::kChangeId, "591=7"},
        {kSatBool, "2", Root::kChangeId, "136=true"},
        {kSatBool, "-3", Root::kChangeId, "136=false"},
        {kSatFloat, "-2.25 mm", Root::kChangeId, "104=-2.25"},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string(t.text) + " on " + std::to_string(t.id));
        // Selecting again refills the field, so the text has to be typed after it.
        select(t.id);
        type(t.text);
        click(t.button);
        // "Change!" is judged by the newest request, a step by the text it leaves in the field.
        if (t.button == Root::kChangeId) {
            EXPECT_EQ(requests->seen().back(), t.result);
        } else {
            EXPECT_EQ(field(), t.result);
        }
    }
}

TEST_F(SubAppTestFixture, TheRowsShowTheAnnouncedValuesEvery500MsWhileTheListIsShown)
{
    bringUp(true);
    PARI::ParameterPtr limited(new PARI::CParameter(kSatLong, PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})),
                                                    PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                    PARI::VariantPtr(new PARI::CVariant(std::int32_t{3}))));
    // TEMP is 2 while the constructor gave default 1, minimum 0 and maximum 3. Four different
    // values show in the row which number stands in which place.
    limited->setTempValue(std::int32_t{2});
    announce(limited);
    // Has neither a default nor limits; the row shows -1 in the place of each missing number.
    PARI::ParameterPtr plain(new PARI::CParameter(kSatFloat));
    plain->setTempValue(0.5F);
    announce(plain);
    PARI::ParameterPtr flag(new PARI::CParameter(kSatBool, PARI::VariantPtr(new PARI::CVariant(false))));
    flag->setTempValue(true);
    announce(flag);
    // Sixty different characters, ten more than a row shows, so the cut after 50 can be seen.
    const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
    PARI::ParameterPtr text(new PARI::CParameter(kSatString));
    text->setTempValue(PARI::VariantPtr(new PARI::CVariant(sixty)));
    announce(text);
    PARI::ParameterPtr bytes(new PARI::CParameter(kSatBytes));
    // A byte array is announced too, yet its row keeps the bare name, since this type has no text
    // in the list.
    bytes->setTempValue(PARI::VariantPtr(new PARI::CVariant(PARI::CVariant::eByteArray)));
    announce(bytes);

    // Hidden on its page: nothing is written.
    elapse(600);
    EXPECT_EQ(row(kSatLong), "EBY_GRID_MODE");

    // Shown: the next refresh, at most 500 ms away, writes the rows.
    showPage(Root::kParameterPage);
    int waited = 0;
    // Goes on tick by tick and stops at the very tick that wrote the rows, which gives the later
    // 500 ms measurement an exact start. If no refresh comes, the limit ends the loop and the
    // table below fails.
    while (row(kSatLong) == "EBY_GRID_MODE" && waited < 500) {
        elapse(ticks.getTickMs());
        waited += static_cast<int>(ticks.getTickMs());
    }
    struct Case {
        std::uint16_t id;
        std::string shown;
    };
    // A numeric row reads "value, default [minimum,maximum]". Contrast and brightness have no TEMP
    // value, so their default stands in both places. The boolean shows no limits, and the string
    // only its value.
    const Case cases[] = {
        {CUISubAppTest::kContrast, "KVD_DISPLAY_CONTRAST --> 38.00, 38.00 [20.0,70.0]"},
        {kSatLong, "EBY_GRID_MODE --> 2.00, 1.00 [0.0,3.0]"},
        {kSatFloat, "EBY_FABRIC_THICKNESS --> 0.50, -1.00 [-1.0,-1.0]"},
        {kSatBool, "EBY_AUTO_THREAD_CUTTER_IS_ON --> true, false"},
        {kSatString, "EBY_CRYSTAL_STONE_TYPE --> " + sixty.substr(0, 50)},
        {kSatBytes, "EBY_DESIGN_COLOR_INFORMATION"},
        {CUISubAppTest::kBrightness, "KVD_DISPLAY_BRIGHTNESS --> 80.00, 80.00 [20.0,100.0]"},
        {390, "KVD_DISPLAY_TRANSPARENCY"}, // never announced: the name alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row(c.id), c.shown);
    }

    // The next refresh comes 500 ms after that one.
    limited->setTempValue(std::int32_t{3});
    announce(limited);
    // One tick short of the period the row must still be old; the single tick after it completes
    // the 500 ms and brings the new value.
    elapse(500 - ticks.getTickMs());
    EXPECT_EQ(row(kSatLong), "EBY_GRID_MODE --> 2.00, 1.00 [0.0,3.0]");
    elapse(ticks.getTickMs());
    EXPECT_EQ(row(kSatLong), "EBY_GRID_MODE --> 3.00, 1.00 [0.0,3.0]");

    // De-initialised, it is no longer started: the refresh stops.
    uicitest::ConfirmProbe step;
    app->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    // Keeps TearDown() from de-initialising a second time.
    started = false;
    limited->setTempValue(std::int32_t{1});
    announce(limited);
    // Two periods pass with a newly announced 1, and the row still shows 3: the refresh has
    // stopped, although the window and the list still exist.
    elapse(1000);
    EXPECT_EQ(row(kSatLong), "EBY_GRID_MODE --> 3.00, 1.00 [0.0,3.0]");
}

TEST_F(SubAppTestFixture, TheFactoryTestCommandsLoadAndTraceTheirLine)
{
    fsatest::MachineFilesRoot root("satcmd");
    const std::string script = kvdtest::factoryFileText("V/TestCommands.xml");
    ASSERT_FALSE(script.empty());
    // The factory text is put under the test's own machine root, where the script is then loaded
    // from; an empty text is ruled out first.
    root.put("V/TestCommands.xml", script);
    // The two command classes are registered before the script is loaded.
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdTrace::registerClass();

    class Done : public CMDI::CCmdExecuter::ICmdExecuterCB {
    public:
        void onCmdExecuterFailed() override { result.store(2); }
        void onCmdExecuterSuccessful() override { result.store(1); }
        // 0 while the script is running, 1 for success and 2 for failure, so the wait ends in both
        // cases and the comparison afterwards tells which it was.
        std::atomic<int> result{0};
    } done;
    // Capturing starts before the script is loaded, so messages from a failed load appear in the
    // failure text as well.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bool loaded = false;
    ASSERT_TRUE(onUi([&] {
        auto* executer = new CMDI::CCmdExecuter(nullptr);
        loaded = executer->loadScriptFile(CUISubAppTest::kTestCommandsScript);
        if (!loaded) {
            // A failed load never reaches execute(), so the executer is ended here; the assertion
            // outside the lambda then stops the test.
            executer->terminate();
            return;
        }
        // Raised before the run, because the line that the test looks for is expected at this
        // level.
        executer->getSession()->getObservable()->setLevel(TCSI::kTraceInfo);
        executer->execute(&done, true);
    }));
    ASSERT_TRUE(loaded) << capture.text();
    // The executer holds the address of the local callback object, so the test must not return
    // before a result has come in.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return done.result.load() != 0; }));
    // Lets the UI thread finish the executer's remaining work before the capture and the callback
    // object go out of scope.
    ASSERT_TRUE(settle());
    EXPECT_EQ(done.result.load(), 1);
    EXPECT_NE(capture.text().find("TestCommands.xml: the developer test commands ran"), std::string::npos)
        << capture.text();
}

} // namespace
