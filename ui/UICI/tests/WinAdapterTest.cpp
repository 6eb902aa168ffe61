// The window adapters' base on the real UI thread: the close action, one parameter adapter per id
// from a service made on first use, the builder's lookup by name, the developer model that follows
// the welcome text announced from another thread, the developer word of the registry store, the
// clock slots, and the action factory.
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/RegistryStore.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/testsupport/UiKnobMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using UICI::IUIWinAdapter;

// Counts the calls to close instead of closing anything, so a test can tell whether the close
// action still reached the window.
class UiwWindow : public IUIWinAdapter {
public:
    void close() override { ++closes; }
    int closes = 0;
};

// Counts every notification, so a test can tell an announcement that left the model's answer
// unchanged from one that was never heard.
class UiwObserver : public UIF::CUIFModelCB {
public:
    void modelChanged() override { ++changes; }
    int changes = 0;
};

// Keeps the first creation argument, which shows a test what the factory handed to the creator.
class UiwAction : public UICI::IUIAction {
public:
    explicit UiwAction(std::string first) : first(std::move(first)) {}
    void execute(float) override {}
    std::string first;
};

// Fixture with two threads: ui, where the adapters live, and peer, which plays the parameters'
// owner. The tests do their adapter work inside runOn(ui, ...), and an ASSERT that fails in such a
// lambda leaves the lambda only, not the test.
class WinAdapterBase : public cmditest::Framework {
protected:
    void SetUp() override
    {
        // Installed before the framework's own SetUp and deleted after its TearDown, so the
        // service manager is there for as long as the framework runs.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        cmditest::Framework::SetUp();
        ui = UUII::CUUIWinThread::instance();
        // The UI thread registers with the thread manager as it starts: it has started before a
        // test that never runs on it ends and takes the manager away.
        ASSERT_TRUE(runOn(ui, [] {}));
        peer = makeThread();
    }
    void TearDown() override
    {
        // The clock slots and the factory's creators are static and outlive a test. Emptying them
        // here keeps the next test independent, even when this one stopped at a failed ASSERT
        // before its own clean-up.
        IUIWinAdapter::setClockAction(nullptr);
        IUIWinAdapter::setClockModel(nullptr);
        UICI::CUIActionFactory::clear();
        cmditest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // Announces the welcome text from another thread, as the parameters' owner does: a default and,
    // unless null, a TEMP value. Then lets the UI thread handle it.
    void announceWelcome(const char* defaultText, const char* tempText)
    {
        // A failed ASSERT in this helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(runOn(peer, [=] {
            PARI::ParameterPtr welcome(new PARI::CParameter(IUIWinAdapter::kWelcomeTextId,
                                                            PARI::VariantPtr(new PARI::CVariant(defaultText)),
                                                            PARI::VariantPtr(), PARI::VariantPtr()));
            // Null and "" differ: null sets no TEMP value, while "" sets an empty one that hides
            // the default.
            if (tempText != nullptr) {
                welcome->setTempValue(PARI::VariantPtr(new PARI::CVariant(tempText)));
            }
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(welcome);
        }));
        // Without this wait the caller's checks could run before the model has heard the message.
        ASSERT_TRUE(flush(ui));
    }

    FwThread* ui = nullptr;
    FwThread* peer = nullptr;
};

TEST_F(WinAdapterBase, CloseActionClosesItsWindowUntilTheAdapterGoes)
{
    ASSERT_TRUE(runOn(ui, [] {
        // On the heap, so that the test picks the moment the window dies while the action is still
        // held.
        auto* window = new UiwWindow;
        UIF::IUIFActionCB* action = window->getCloseAction();
        EXPECT_EQ(window->lookup("getCloseAction"), action);
        action->addRef(); // as a close button holds it
        action->run(nullptr);
        action->run(nullptr);
        EXPECT_EQ(window->closes, 2);
        delete window;
        action->run(nullptr); // reaches no window
        // Only the test's own reference is left once the window has gone, so the release below is
        // the last one.
        EXPECT_EQ(action->getCount(), 1);
        action->release();
    }));
}

TEST_F(WinAdapterBase, OneParameterAdapterPerIdFromOneServiceMadeOnFirstUse)
{
    ASSERT_TRUE(runOn(ui, [] {
        auto* window = new UiwWindow;
        UICI::CUIParamAdapter* speed = window->getParamAdapter(12);
        ASSERT_NE(speed, nullptr);
        speed->addRef(); // as the widgets bound to it hold it
        UICI::CUIParameters* parameters = window->getParameters();
        EXPECT_EQ(window->getParamAdapter(12), speed);
        EXPECT_EQ(window->lookup("param:12"), speed);
        EXPECT_EQ(window->getParameters(), parameters);
        UICI::CUIParamAdapter* other = window->getParamAdapter(13);
        other->addRef();
        EXPECT_NE(other, speed);
        // Id 12 was asked for three times, twice by accessor and once by name, yet there is one
        // subscription.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(12), 1u);
        speed->release();
        // The window and its service still live here, so releasing the adapter is enough to end
        // its subscription.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(12), 0u);
        delete window;
        // The test still holds adapter 13. Its subscription ends with the window, and the release
        // that follows must work without the service.
        EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(13), 0u) << "the service ended its subscriptions";
        other->release();
        // Covers destruction when the parameter service was never made.
        delete new UiwWindow; // never asked for parameters
    }));
}

TEST_F(WinAdapterBase, LookupAnswersTheAccessorNamesAndRefusesOtherNames)
{
    ASSERT_TRUE(runOn(ui, [] {
        UiwWindow window;
        auto* clock = new UiwAction("clock");
        // The test keeps its own references to clock and time, so both stay valid until it
        // releases them at the end.
        clock->addRef();
        IUIWinAdapter::setClockAction(clock);
        EXPECT_EQ(window.lookup("getClockAction"), clock);
        EXPECT_EQ(IUIWinAdapter::getClockAction(), clock);
        auto* time = new UIF::CUIFPresentationModel;
        time->addRef();
        IUIWinAdapter::setClockModel(time);
        EXPECT_EQ(window.lookup("getClockModel"), time);

        UIF::IUIFReferenceCounted* developer = window.lookup("createModelCheatVisible");
        ASSERT_NE(dynamic_cast<IUIWinAdapter::CUIModelCheatVisible*>(developer), nullptr);
        // Taking and releasing a reference lets the looked-up model go, as no one else holds it.
        developer->addRef();
        developer->release();

        // The two ends of the accepted id range, 0 and kMaxId, both give an adapter.
        for (const std::string name : {std::string("param:0"), "param:" + std::to_string(PARI::CParameter::kMaxId)}) {
            UIF::IUIFReferenceCounted* adapter = window.lookup(name);
            ASSERT_NE(dynamic_cast<UICI::CUIParamAdapter*>(adapter), nullptr) << name;
            adapter->addRef();
            adapter->release();
        }
        // Matching is exact: case, a trailing space, a missing number, and signs, spaces or
        // letters around the digits all lead to null. 4294967308 is 2^32 + 12, so a parser that
        // wrapped to 32 bits would wrongly answer with the adapter of id 12.
        for (const char* name : {"", "getcloseaction", "getCloseAction ", "param:", "param:x", "param:12x", "param: 12",
                                 "param:-1", "param:99999", "param:4294967308", "getMapActions"}) {
            EXPECT_EQ(window.lookup(name), nullptr) << name;
        }
        // The slots are emptied before the references go, so they are never left pointing at
        // released objects.
        IUIWinAdapter::setClockAction(nullptr);
        IUIWinAdapter::setClockModel(nullptr);
        clock->release();
        time->release();
    }));
}

TEST_F(WinAdapterBase, MapActionIsTheMainApplicationsWhileThereIsOne)
{
    ASSERT_TRUE(runOn(ui, [] {
        UiwWindow window;
        EXPECT_EQ(window.getMapAction(), nullptr) << "no main application";
        {
            // The main application exists for this block only; the check after it shows that the
            // window looks it up on each call and keeps no old pointer.
            uitest::KnobMainApp mainApp;
            EXPECT_EQ(window.getMapAction(), &mainApp.knobs);
        }
        EXPECT_EQ(window.getMapAction(), nullptr);
    }));
}

TEST_F(WinAdapterBase, DeveloperModelIsVisibleExactlyForItsWordAndHearsEachWelcomeText)
{
    // The model outlives the window that made it, which dies at the end of the first lambda; the
    // reference taken there keeps it for the cases below.
    IUIWinAdapter::CUIModelCheatVisible* model = nullptr;
    UiwObserver observer;
    ASSERT_TRUE(runOn(ui, [&] {
        UiwWindow window;
        model = window.createModelCheatVisible("QUAYT");
        model->addRef();
        model->addObserver(&observer);
        EXPECT_FALSE(model->isVisible()) << "no welcome text yet";
    }));
    struct Case {
        const char* defaultText;
        const char* tempText;
        bool visible;
    };
    // The text that counts is the TEMP value if there is one, else the default. It must equal the
    // word exactly: other case, a trailing space or a missing letter hides the model, and an empty
    // TEMP hides it although the default matches.
    const Case cases[] = {
        {"", "QUAYT", true},      {"", "quayt", false}, {"", "QUAYT ", false}, {"", "QUAY", false},
        {"QUAYT", nullptr, true}, {"QUAYT", "", false}, {"", nullptr, false},
    };
    int changes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.defaultText) + " / " + (c.tempText != nullptr ? c.tempText : "(no TEMP)"));
        announceWelcome(c.defaultText, c.tempText);
        ++changes;
        ASSERT_TRUE(runOn(ui, [&] {
            EXPECT_EQ(model->isVisible(), c.visible);
            // Each announcement notifies once, even without a change of visibility: the third case
            // goes from false to false and still brings the count to 3.
            EXPECT_EQ(observer.changes, changes);
        }));
    }
    ASSERT_TRUE(runOn(ui, [&] {
        // The observer is a local of this test, so it is taken off before the model goes and
        // before the function returns.
        model->removeObserver(&observer);
        model->release();
    }));
    // The last release must also have ended the model's own subscription to the welcome text.
    EXPECT_EQ(PARI::CMsgPARParameterChanged::getReceiverCount(IUIWinAdapter::kWelcomeTextId), 0u);
}

TEST_F(WinAdapterBase, DeveloperWordComesFromTheRegistryStoreOrIsTheBuiltInWord)
{
    // The process id in the name keeps test runs at the same time from sharing one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("uiw-registry-" + std::to_string(::getpid()) + ".txt");
    // Clears a file left by an earlier run with the same process id, since the first check needs a
    // store without the key.
    std::filesystem::remove(file);
    {
        // The store lives in an inner block, so it is gone before its file is removed.
        platform::RegistryStore store(file.string());
        EXPECT_EQ(IUIWinAdapter::readDeveloperText(store), "QUAYT") << "no key";
        ASSERT_EQ(store.createKey(IUIWinAdapter::kDeveloperTextKey), platform::RegStatus::ok);
        EXPECT_EQ(IUIWinAdapter::readDeveloperText(store), "QUAYT") << "no value";
        const char word[] = "Xyzzy";
        // sizeof(word) is 6, the five letters and the terminating zero.
        ASSERT_EQ(
            store.setValue(IUIWinAdapter::kDeveloperTextKey, "developertext", platform::kRegSz, word, sizeof(word)),
            platform::RegStatus::ok);
        EXPECT_EQ(IUIWinAdapter::readDeveloperText(store), "Xyzzy");
        const std::uint32_t number = 7;
        // The same value under another spelling of its name: the number replaces the string
        // written as "developertext", and a value that is no string falls back to the built-in
        // word.
        ASSERT_EQ(store.setValue(IUIWinAdapter::kDeveloperTextKey, "DeveloperText", platform::kRegDword, &number,
                                 sizeof(number)),
                  platform::RegStatus::ok);
        EXPECT_EQ(IUIWinAdapter::readDeveloperText(store), "QUAYT") << "no string";
    }
    std::filesystem::remove(file);
}

TEST_F(WinAdapterBase, ActionFactoryMakesRegisteredActionsFromTheirArguments)
{
    // A creator may refuse its arguments by returning null, which create passes on to its caller.
    UICI::CUIActionFactory::registerCreator("UiwAction", [](const UICI::CUIActionFactory::Arguments& arguments) {
        return arguments.empty() ? nullptr : static_cast<UICI::IUIAction*>(new UiwAction(arguments[0]));
    });
    ASSERT_TRUE(runOn(ui, [] {
        UICI::IUIAction* made = UICI::CUIActionFactory::create("UiwAction", {"12", "x"});
        ASSERT_NE(dynamic_cast<UiwAction*>(made), nullptr);
        EXPECT_EQ(static_cast<UiwAction*>(made)->first, "12");
        made->addRef();
        made->release();
        EXPECT_EQ(UICI::CUIActionFactory::create("UiwAction", {}), nullptr) << "refused by its creator";
        // Names are matched with their case, so this spelling finds no creator.
        EXPECT_EQ(UICI::CUIActionFactory::create("uiwaction", {"12"}), nullptr);
        EXPECT_EQ(UICI::CUIActionFactory::create("SendMsg", {"CMsgValue"}), nullptr) << "not registered";
    }));
    // Creating actions does not use up the registration; it stays until clear, which TearDown
    // calls.
    EXPECT_TRUE(UICI::CUIActionFactory::isRegistered("UiwAction"));
}

} // namespace
