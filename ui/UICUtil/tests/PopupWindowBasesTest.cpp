// The pop-up and model-driven window bases on the UI thread's window loop: when they open and
// close, what they show on the screen, the security circuit, the bobbin winder's rebuild and the
// maintenance window's modal loop.
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"
#include "ui/UICUtil/IUIWinExceptions.h"
#include "ui/UICUtil/IUIWinMaintenance.h"
#include "ui/UICUtil/IUIWinPopup.h"
#include "ui/UICUtil/IUIWinViolatedConditions.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "drives/USSI/CMsgUSSSet.h"
#include "framework/SYMI/testsupport/CTestSubSystemMGR.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "messaging/MSBI/CMsgException.h"
#include "parameters/PARI/CRwParamSet.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UUII/IUUIMGR.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using uicutiltest::CountedContent;
using uicutiltest::tempParameter;

// A pop-up that can be told apart from its content: the destructor reports through the caller's
// flag, so a test can see when the pop-up itself is deleted, and builds counts how often it really
// opened.
class UwbPopup : public UICUtil::IUIWinPopup {
public:
    UwbPopup(bool mayOpen, bool& deleted) : UICUtil::IUIWinPopup(mayOpen), m_deleted(deleted) {}
    ~UwbPopup() override { m_deleted = true; }
    UIF::CUIFWidget* buildContent() override
    {
        // Counts before the content is handed over, so opening an already open pop-up shows as an
        // unchanged number and a reopening as one more.
        ++builds;
        return new CountedContent;
    }
    int builds = 0;

private:
    // Refers to a local of the test and is written in the destructor, so that local must outlive
    // the pop-up.
    bool& m_deleted;
};

// Gives any window base whose constructor takes a model pointer the same counted content. The
// model opens and closes these windows, so the tests drive the model and read the effect here.
template <class Base, class Model>
class UwbWindow : public Base {
public:
    explicit UwbWindow(Model* model) : Base(model) {}
    UIF::CUIFWidget* buildContent() override
    {
        ++builds;
        return new CountedContent;
    }
    int builds = 0;
};

// Both helpers send on the UI thread and then settle, so the expectations after a call see the
// windows as the delivered message left them.
class PopupWindows : public uicutiltest::WindowFixture {
protected:
    void circuit(bool active)
    {
        ASSERT_TRUE(onUi([&] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(active); }));
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
};

// Follows one pop-up through open, reopen, close and dispose. The counts of dialogs and contents
// are read after settle, because a closed dialog leaves through the window loop and not inside
// close.
TEST_F(PopupWindows, ThePopupOpensAfreshInTheScreensParentAndGoesWhenDisposed)
{
    bool deleted = false;
    // A plain pointer, because the pop-up's life ends through dispose and its reference count; a
    // smart pointer here would delete it a second time.
    UwbPopup* popup = nullptr;
    ASSERT_TRUE(onUi([&] { popup = new UwbPopup(false, deleted); }));
    ASSERT_TRUE(onUi([&] { popup->execute(0.0f); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(frontContent(), popup->getContent()) << "a dialog in the presentation manager shows the content";
    ASSERT_TRUE(onUi([&] { popup->open(GkThing::GetPresentationManager()); }));
    EXPECT_EQ(popup->builds, 1) << "an open pop-up does not open again";

    // Run while open: closed and opened afresh, with new content.
    GkThing* first = popup->getContent();
    // Running the action differs from open: on an open pop-up open changes nothing (builds stays
    // 1), while run closes it and builds new content (builds becomes 2).
    ASSERT_TRUE(onUi([&] { popup->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->builds, 2);
    EXPECT_NE(popup->getContent(), first);
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(alive(), 1) << "the first content went with its dialog";

    ASSERT_TRUE(onUi([&] { popup->close(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(popup->getContent(), nullptr);
    EXPECT_EQ(dialogs(), 0) << "the content closed itself and its dialog";
    EXPECT_EQ(alive(), 0);
    // Closing a pop-up that is already closed has nothing left to close and must simply return.
    ASSERT_TRUE(onUi([&] { popup->close(); }));

    // A widget holds the action: dispose closes the pop-up but it lives until the widget lets go.
    ASSERT_TRUE(onUi([&] {
        popup->execute(0.0f);
        // Stands in for the widget's reference. With it held, dispose only closes; the release
        // below drops the last reference and deletes the pop-up inside that call, so popup must
        // not be used after it.
        popup->UICI::IUIAction::addRef();
        popup->dispose();
        EXPECT_FALSE(popup->isOpen());
        EXPECT_FALSE(deleted);
        popup->UICI::IUIAction::release();
        EXPECT_TRUE(deleted);
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(alive(), 0);
}

// Poses as the UI's system manager so that a window manager can be installed. Starting the UI
// thread does nothing here, because the fixture already runs one.
class UwbPlatform : public SYMI::CTestSubSystemMGR<UUII::IUUIMGR> {
public:
    UwbPlatform() : CTestSubSystemMGR("UUI") {}
    void startUIThread() override {}
};

// Returns whatever parent the test has set, null until then, so the test decides where pop-ups are
// placed.
class UwbWindowManager : public UUII::IUUIWindowManager {
public:
    const char* getTitle() override { return "popups"; }
    GkThing* getScreenParent() override { return parent; }
    GkThing* getToolParent() override { return nullptr; }
    GkThing* parent = nullptr;
};

TEST_F(PopupWindows, PopupsOpenInTheScreenParentOfTheInstalledWindowManager)
{
    UwbPlatform platform;
    UwbWindowManager windows;
    // The platform is registered as a thread owner and made the instance first; draining the
    // default thread then lets the work this queued there finish before a pop-up asks for the
    // window manager.
    THM::CThreadMGR::instance()->registerThreadOwner(&platform);
    UUII::IUUIMGR::setInstance(&platform);
    platform.setWindowManager(&windows);
    ASSERT_TRUE(drain(FwDefaultThread::instance(false)));

    bool deleted = false;
    ASSERT_TRUE(onUi([&] {
        windows.parent = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        // The panel joins the presentation manager before the pop-up opens, so the dialog gets a
        // parent that is itself already on the screen.
        GkThing::GetPresentationManager()->Add(windows.parent, true);
        auto* popup = new UwbPopup(true, deleted);
        popup->execute(0.0f);
        ASSERT_NE(popup->getContent(), nullptr);
        // Two steps up: the content's parent is the dialog, and the dialog's parent must be the
        // panel and not the presentation manager.
        EXPECT_EQ(popup->getContent()->Parent()->Parent(), windows.parent) << "its dialog is the parent's child";
        popup->dispose();
    }));
    ASSERT_TRUE(settle());
    // Only after the pop-up's dialog has been cleared away by settle is the panel destroyed, so
    // the panel does not take a dialog still in use with it.
    ASSERT_TRUE(onUi([&] { windows.parent->Destroy(windows.parent); }));
    ASSERT_TRUE(settle());
    // The platform and the window manager are locals. The instance is cleared and the queue
    // drained before the thread owner is unregistered, so nothing refers to them when they go out
    // of scope.
    SYMI::CManagerSingleton<UUII::IUUIMGR>::clearInstanceIf(&platform);
    ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    THM::CThreadMGR::instance()->unregisterThreadOwner(&platform);
    EXPECT_EQ(alive(), 0);
}

// Runs the same steps for both settings. With mayOpen false the active circuit closes the pop-up
// and blocks execute; with true it stays open and can be reopened. Once the circuit is released
// both open again.
TEST_F(PopupWindows, TheSecurityCircuitKeepsClosedOnlyThePopupsThatMayNotOpenWhileItIsActive)
{
    // Starts from a released circuit, so the first execute in each pass is not blocked by an
    // earlier state.
    circuit(false);
    for (bool mayOpen : {false, true}) {
        SCOPED_TRACE(mayOpen);
        bool deleted = false;
        UwbPopup* popup = nullptr;
        ASSERT_TRUE(onUi([&] {
            popup = new UwbPopup(mayOpen, deleted);
            popup->execute(0.0f);
        }));
        circuit(true);
        EXPECT_TRUE(popup->isCircuitActive());
        EXPECT_EQ(popup->isOpen(), mayOpen) << "the circuit closes it unless it may stay";
        ASSERT_TRUE(onUi([&] {
            // Closing first makes the next check mean something: a pop-up that had merely stayed
            // open would otherwise pass as one that was allowed to open.
            popup->close();
            popup->execute(0.0f);
        }));
        EXPECT_EQ(popup->isOpen(), mayOpen) << "and keeps it from opening";
        circuit(false);
        ASSERT_TRUE(onUi([&] {
            popup->close();
            popup->execute(0.0f);
        }));
        EXPECT_TRUE(popup->isOpen()) << "the circuit released";
        ASSERT_TRUE(onUi([&] { popup->dispose(); }));
        EXPECT_TRUE(deleted);
        ASSERT_TRUE(settle());
        EXPECT_EQ(dialogs(), 0);
    }
}

// The model's list drives the window: empty to one entry opens it, one to two leaves it alone, and
// back to empty closes it. Closing by the button leaves the list untouched.
TEST_F(PopupWindows, TheExceptionWindowOpensWithTheFirstExceptionAndClosesWhenTheListEmpties)
{
    using Window = UwbWindow<UICUtil::IUIWinExceptions, UICUtil::CUIModelExceptions>;
    UICUtil::CUIModelExceptions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelExceptions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<Window> window;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<Window>(model);
        // Both sides are compared as the same base pointer, since lookup hands out value models
        // and not the concrete class.
        EXPECT_EQ(window->lookup("getModel"), static_cast<UIF::CUIFValueModel*>(model));
        EXPECT_EQ(window->lookup("getTraceLog"), static_cast<UIF::CUIFValueModel*>(window->getTraceLog()));
        EXPECT_NE(window->lookup("getCloseAction"), nullptr) << "the adapter's names still answer";
        EXPECT_NE(window->getTraceLog()->getDoSnapshotAction(), nullptr) << "the trace log is created";
        // Handed straight to the model on the UI thread, which skips the message delivery and
        // makes the moment of the change certain.
        model->onMsgException(MSBI::CMsgException(1, 3, "first"));
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(frontContent(), window->getContent());
    ASSERT_TRUE(onUi([&] { model->onMsgException(MSBI::CMsgException(1, 4, "second")); }));
    EXPECT_EQ(window->builds, 1) << "the list grew: the window stays as it is";

    // Confirming empties the list, and that alone must close the window; nobody calls close on it
    // here.
    ASSERT_TRUE(onUi([&] { model->confirmAll(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);

    // Its close button closes it although the list still holds the entry.
    ASSERT_TRUE(onUi([&] { model->onMsgException(MSBI::CMsgException(1, 3, "again")); }));
    ASSERT_TRUE(onUi([&] { window->getCloseAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(alive(), 0);

    // The window uses the model, so it goes first; the model is then brought down, and deleted
    // last.
    ASSERT_TRUE(onUi([&] { window.reset(); }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
}

// Deleted while open (the program's end), the window deletes its content at once: the models its
// widgets hold are released before the window's owner lets them go.
TEST_F(PopupWindows, AWindowDeletedWhileOpenDeletesItsContentAtOnce)
{
    using Window = UwbWindow<UICUtil::IUIWinExceptions, UICUtil::CUIModelExceptions>;
    UICUtil::CUIModelExceptions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelExceptions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<Window> window;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<Window>(model);
        model->onMsgException(MSBI::CMsgException(1, 3, "first"));
    }));
    ASSERT_TRUE(settle());
    // These are preconditions: if nothing were open, the check for deleted content below would
    // prove nothing.
    ASSERT_TRUE(window->isOpen());
    ASSERT_EQ(alive(), 1);
    ASSERT_TRUE(onUi([&] {
        window.reset();
        // Read in the same call as the deletion, before the window loop runs again. After settle,
        // a content deleted late would look the same as one deleted at once.
        EXPECT_EQ(CountedContent::alive, 0) << "the content went with the window, not later";
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0);
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
}

// The window opens with the first listed condition and closes with the last one gone, all inside
// the calls to the model, which is why isOpen is checked without settling.
TEST_F(PopupWindows, TheConditionWindowFollowsTheListedConditions)
{
    using Window = UwbWindow<UICUtil::IUIWinViolatedConditions, UICUtil::CUIModelViolatedConditions>;
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelViolatedConditions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<Window> window;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<Window>(model);
        // False lists a condition and true takes it off. Listed are {3}, {3, 5}, {5}, none, then
        // {5} again: two changes from empty to listed, hence two builds.
        model->updateCondition(3, false);
        model->updateCondition(5, false);
        EXPECT_TRUE(window->isOpen());
        model->updateCondition(3, true);
        EXPECT_TRUE(window->isOpen());
        model->updateCondition(5, true);
        EXPECT_FALSE(window->isOpen());
        model->updateCondition(5, false);
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->builds, 2);
    EXPECT_EQ(dialogs(), 1);
    // Destroyed while open: the window closes first.
    ASSERT_TRUE(onUi([&] { window.reset(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(alive(), 0);
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
}

// Unlike the exception window, which stays as it is when its list grows, this one replaces its
// content at each announced change while it is open.
TEST_F(PopupWindows, TheBobbinWinderWindowIsBuiltAgainOnEveryChangeWhileShown)
{
    using Model = UICUtil::CUIModelBobbinWinderSpeed;
    using Window = UwbWindow<UICUtil::IUIWinBobbinWinderSpeed, Model>;
    Model* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new Model(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<Window> window;
    UICI::CUIParamAdapter* speed = nullptr; // held as a widget holds it
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<Window>(model);
        model->setAllowedInRunMode(true);
        speed = window->getParamAdapter(180);
        // This reference keeps the adapter alive past the window and the model, as a widget
        // deleted late would; it is given back only after the model is deleted.
        speed->addRef();
        EXPECT_EQ(speed, model->getParameters()->getParamAdapter(180))
            << "the speed is set through the model's parameters";
        EXPECT_EQ(window->lookup("param:180"), speed);
    }));

    announce(tempParameter(Model::kWinderActivated, true));
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->builds, 1);
    // The same value is announced again: the message itself counts as the change, not a different
    // value, so builds goes from 1 to 2.
    announce(tempParameter(Model::kWinderActivated, true));
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->builds, 2) << "shown and changed: built again";
    EXPECT_EQ(dialogs(), 1) << "the old layout went";
    EXPECT_EQ(alive(), 1);
    EXPECT_EQ(frontContent(), window->getContent());

    // Switching the winder off closes the window without building it once more on the way, so
    // builds stays 2.
    announce(tempParameter(Model::kWinderActivated, false));
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(window->builds, 2);

    ASSERT_TRUE(onUi([&] { window.reset(); }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] {
        delete model;
        speed->release();
    }));
}

// Here the opened dialog runs its own loop on the UI thread. Calls made through onUi are served
// from inside that loop, so the window can be examined and closed while it is modal.
TEST_F(PopupWindows, TheMaintenanceWindowRunsModallyAndIsConsistentInsideItsLoop)
{
    using Model = UICUtil::CUIModelMaintenance;
    using Window = UwbWindow<UICUtil::IUIWinMaintenance, Model>;
    Model* model = nullptr;
    std::unique_ptr<Window> window;
    ASSERT_TRUE(onUi([&] {
        model = new Model;
        ASSERT_TRUE(model->create());
        ASSERT_TRUE(model->startOnThread(ui));
        model->initialize(UICI::CUIConfirmationTokenHandle());
        window = std::make_unique<Window>(model);
    }));
    // Set on the UI thread and polled by the test thread, hence atomic.
    std::atomic<bool> returned{false};
    // The due reminder opens the window in the delivery; the dialog's loop runs after it, from
    // the kit queue.
    post([&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            tempParameter(Model::kStitchesOverLubrication, 5));
    });
    // Polls, because the opening happens some time after the post. The flag is read on the UI
    // thread, where the window changes.
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        bool open = false;
        return onUi([&] { open = window->isOpen(); }) && open;
    }));
    ASSERT_TRUE(settle());
    EXPECT_NE(window->getContent(), nullptr) << "inside the loop the content is kept";
    EXPECT_EQ(frontContent(), window->getContent());

    // A second change inside the loop while still due: nothing more opens.
    announce(tempParameter(Model::kStitchesOverMaintenance, 1));
    EXPECT_EQ(window->builds, 1);
    // Done: the window closes, and its loop ends.
    post([&] {
        // Both counts must be 0 before the window may close. After this send the lubrication count
        // is still 5; the next one clears it, and with it the last reason to stay open.
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            tempParameter(Model::kStitchesOverMaintenance, 0));
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            tempParameter(Model::kStitchesOverLubrication, 0));
        returned.store(true);
    });
    // Waits until both sends have returned; settling earlier could check the window before the
    // second count was cleared.
    ASSERT_TRUE(kvdtest::waitUntil([&] { return returned.load(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(window->getContent(), nullptr);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_EQ(alive(), 0);

    ASSERT_TRUE(onUi([&] {
        // The window goes before its model here too. The test does not delete this model;
        // terminate gives it up.
        window.reset();
        model->terminate();
    }));
}

// The UI's end inside the reminder's loop deletes the window and lets the model go, as the main
// application's terminate step does: nothing on the way out of the loop may touch them.
TEST_F(PopupWindows, TheMaintenanceWindowAndItsModelMayGoInsideItsLoop)
{
    using Model = UICUtil::CUIModelMaintenance;
    using Window = UwbWindow<UICUtil::IUIWinMaintenance, Model>;
    Model* model = nullptr;
    // A plain pointer, so that the window can be deleted at a chosen moment in the middle of its
    // own loop.
    Window* window = nullptr;
    ASSERT_TRUE(onUi([&] {
        model = new Model;
        ASSERT_TRUE(model->create());
        ASSERT_TRUE(model->startOnThread(ui));
        model->initialize(UICI::CUIConfirmationTokenHandle());
        window = new Window(model);
    }));
    post([&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            tempParameter(Model::kStitchesOverMaintenance, 3));
    });
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        bool open = false;
        return onUi([&] { open = window->isOpen(); }) && open;
    }));
    ASSERT_TRUE(settle());
    // Makes sure the dialog is up, so that the deletion below really happens inside the loop.
    ASSERT_EQ(dialogs(), 1);
    // Inside the loop: the window goes and the model's last owner lets it go.
    ASSERT_TRUE(onUi([&] {
        // From here on neither pointer is valid. The checks after this use only the counts of
        // dialogs and contents.
        delete window;
        model->terminate();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0) << "the closed content ended the loop";
    EXPECT_EQ(alive(), 0);
}

// The sounds asked of the audio player.
class UwbSounds : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> sounds;
        // Swapping empties the list under the lock, so each call to take returns only the sounds
        // since the one before.
        sounds.swap(m_sounds);
        return sounds;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

// One pop-up and one model-driven window are each opened and closed once. Two openings give the
// two expected sounds; a third entry would mean that closing is heard too.
TEST_F(PopupWindows, OpeningPlaysTheSoundOfATouch)
{
    using UICUtil::CUIAudioOutputDevice;
    std::unique_ptr<CUIAudioOutputDevice> device;
    std::unique_ptr<UwbSounds> sounds;
    ASSERT_TRUE(onUi([&] {
        device = std::make_unique<CUIAudioOutputDevice>(nullptr);
        sounds = std::make_unique<UwbSounds>();
        // The audio switched on, and beep type 3 chosen for a touch (sound event 0).
        PARI::CPublicParamSetPacker& beeps = device->getBeepTypes();
        // The settings are put in before the device is brought up, each as a clone, so the
        // parameter set holds an object of its own.
        beeps.getParameterSet().insertParameter(
            PARI::ParameterPtr(tempParameter(CUIAudioOutputDevice::kAudioOn, true)->clone()));
        beeps.getParameterSet().insertParameter(PARI::ParameterPtr(tempParameter(86, std::int32_t{3})->clone()));
    }));
    ASSERT_TRUE(bringUp(*device));
    device->start();
    ASSERT_TRUE(settle());

    bool deleted = false;
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelViolatedConditions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    ASSERT_TRUE(onUi([&] {
        auto* popup = new UwbPopup(true, deleted);
        popup->execute(0.0f);
        popup->close(); // closing is silent
        popup->dispose();
        // A local of this call, so the window is destroyed on the UI thread and before its model
        // is brought down.
        UwbWindow<UICUtil::IUIWinViolatedConditions, UICUtil::CUIModelViolatedConditions> window(model);
        model->updateCondition(3, false);
        model->updateCondition(3, true);
    }));
    ASSERT_TRUE(settle());
    // Each opening asks for the touch sound, and the device turns it into the beep type 3 stored
    // in parameter 86.
    EXPECT_EQ(sounds->take(), (std::vector<std::int32_t>{3, 3}));

    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
    // The device is taken down in steps, settling after each so that outstanding messages are
    // handled while it still exists; only then is it deleted, with the listener after it.
    ASSERT_TRUE(onUi([&] { device->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
    ASSERT_TRUE(settle());
    device->terminate();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        device.reset();
        sounds.reset();
    }));
}

} // namespace
