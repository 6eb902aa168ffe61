// The UI's key bindings: machine keys sent from a key thread fire virtual-function codes through
// the delegator's key-code handler on the UI thread; the 100 ms timer repeats held keys in machine
// time.
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/VFM/CKeyCodeMap.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIVFMActionDelegator;
using Log = std::vector<std::string>;

// The key of each code: pressing it fires the code; releasing the repeat key fires the stop code.
constexpr std::int32_t kUnlockKey = 101; // code 41
// One key carries two codes: the map fires 5 on its press and 6 on its release, which is how a
// held key starts and stops a repetition.
constexpr std::int32_t kRepeatKey = 102; // code 5 pressed, code 6 released
constexpr std::int32_t kKeyA = 103;      // code 7
constexpr std::int32_t kKeyB = 104;      // code 8
constexpr int kRepeatStart = 5;
constexpr int kRepeatStop = 6;
constexpr int kCodeA = 7;
constexpr int kCodeB = 8;

// The key-code map's stored form with one entry per code.
std::string vadMapXml()
{
    struct Row {
        int function;
        bool onPressed;
        std::int32_t key;
    };
    // The third row is the one bound to a release: ActivationOnPressed becomes 0 for key 102 and
    // code 6. The others fire on the press.
    const Row rows[] = {{CUIVFMActionDelegator::kUnlockCode, true, kUnlockKey},
                        {kRepeatStart, true, kRepeatKey},
                        {kRepeatStop, false, kRepeatKey},
                        {kCodeA, true, kKeyA},
                        {kCodeB, true, kKeyB}};
    std::string elements;
    for (const Row& row : rows) {
        elements += "<Element v=\"KeyCodeMapEntry\"><Priority>0 </Priority><ActivationOnPressed>" +
                    std::string(row.onPressed ? "1" : "0") + " </ActivationOnPressed><KeyCode><e>" +
                    std::to_string(row.key) + " </e></KeyCode><VirtualFunctionCode>" + std::to_string(row.function) +
                    " </VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
    }
    return "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>" + elements + "</Entries></VFM::CKeyCodeMap></root>";
}

// Notes its name in the log each time it runs.
class VadNamedAction : public UICI::IUIAction {
public:
    // Keeps a reference to the log, so the log must outlive the action.
    VadNamedAction(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void execute(float argument) override
    {
        // The delegator is expected to run its actions with 0, the same argument runOnce passes.
        EXPECT_EQ(argument, 0.0f);
        m_log.push_back(m_name);
    }

private:
    std::string m_name;
    Log& m_log;
};

class VadKeyThreadOwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "KEY"; }
    std::uint32_t getDefaultPriority() const override { return 25; }
};

class VadDelegator : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // The manual timer factory goes in before the model and the delegator are set up, so their
        // timers advance by ticks the test gives and not by real time.
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        // The callback fills the new map from the XML and reports whether the stream ended good.
        // The text is a local that lives until streaming is done, as the reader is given a pointer
        // to its characters.
        VFM::CKeyCodeMap::createInstance([](VFM::CKeyCodeMap& map) {
            const std::string text = vadMapXml();
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(map);
            return streamer.getStatus() == SERI::kStreamGood;
        });
        THM::CThreadMGR::instance()->registerThreadOwner(&keyOwner);
        keyThread = keyOwner.getThread();
        // The sender is built on the key thread, and TearDown destroys it there too. The optional
        // allows this, since the fixture itself is constructed elsewhere.
        ASSERT_TRUE(keyRunners.runOn(keyThread, [this] { keys.emplace(); }));
        // Starts from the same mode that unlock() sends, so tests begin with the machine unlocked.
        mode(8, 156);
        ASSERT_TRUE(onUi([this] {
            delegator = new CUIVFMActionDelegator(nullptr);
            EXPECT_TRUE(delegator->resolveRelations());
        }));
        ASSERT_TRUE(bringUp(*delegator));
        // Started only after its relations are resolved and it has been brought up; settling then
        // lets the start finish before a test sends keys.
        delegator->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        // Shutdown goes in steps, de-initialise, terminate, delete, with a settle after each of
        // the first two so that pending work is handled while the delegator still exists.
        ASSERT_TRUE(onUi([this] { delegator->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] { EXPECT_EQ(delegator->getBindingCount(), 0u) << "de-initialised"; }));
        delegator->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            EXPECT_EQ(delegator->getKeyCodeHandler(), nullptr) << "terminated";
            delete delegator;
            // The fixture's references go last, after the delegator that was given these actions
            // is deleted.
            for (VadNamedAction* action : actions) action->release();
        }));
        // The sender must be destroyed while its thread is still registered and able to run work.
        ASSERT_TRUE(keyRunners.runOn(keyThread, [this] { keys.reset(); }));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&keyOwner);
        VFM::CKeyCodeMap::deleteInstance();
        uicutiltest::ModelFixture::TearDown();
        keyRunners.clear();
    }

    // An action that logs its name, kept until the test ends (UI thread).
    UICI::IUIAction* named(const std::string& name)
    {
        actions.push_back(new VadNamedAction(name, log));
        // This reference keeps the action alive whatever the delegator does with its own, so a
        // popped or removed action cannot vanish during the test.
        actions.back()->addRef();
        return actions.back();
    }
    // Runs a made action once, as a widget does, and lets it go (UI thread).
    static void runOnce(UICI::IUIAction* action)
    {
        // Without a reference of its own the action could be destroyed while it runs. Creating a
        // push or pop action changes nothing yet; the stack changes when it is executed here.
        action->addRef();
        action->execute(0.0f);
        action->release();
    }
    void ui(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(settle());
    }
    void key(std::int32_t code, bool pressed)
    {
        // Sent from the key thread; settling afterwards lets the UI thread handle the key, so a
        // test can look at the log straight after the call.
        ASSERT_TRUE(keyRunners.runOn(keyThread, [&] { keys->send(code, pressed); }));
        ASSERT_TRUE(settle());
    }
    void press(std::int32_t code) { key(code, true); }
    void release(std::int32_t code) { key(code, false); }
    void mode(std::int32_t runMode, std::int32_t subMode)
    {
        ASSERT_TRUE(
            onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(runMode, subMode); }));
        ASSERT_TRUE(settle());
    }
    // The run mode stays at 8, so the sub mode alone decides whether the machine counts as locked.
    void lock() { mode(8, CUIVFMActionDelegator::kMachineLockedSubMode); }
    void unlock() { mode(8, 156); }
    // Machine time in 100 ms timer periods, each handled on the UI thread.
    void periods(std::uint32_t count)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        // Multiplies before dividing to keep whole ticks: at 10 ms per tick, one 100 ms period is
        // ten ticks. Settling after each tick has the timer work handled before time moves on. The
        // check above also rules out dividing by zero.
        for (std::uint32_t t = 0; t < count * CUIVFMActionDelegator::kTickMs / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    Log taken()
    {
        Log result;
        // Swapped on the UI thread, where the actions write it. The log is left empty, so each
        // call returns what ran since the previous one.
        EXPECT_TRUE(onUi([&] { result.swap(log); }));
        return result;
    }

    FwManualTickTimerFactory ticks;
    VadKeyThreadOwner keyOwner;
    fwtest::ThreadRunners keyRunners;
    FwThread* keyThread = nullptr;
    std::optional<KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender> keys;
    CUIVFMActionDelegator* delegator = nullptr;
    std::vector<VadNamedAction*> actions;
    Log log;
};

TEST_F(VadDelegator, OnlyTheTopOfACodesStackRunsBesideItsPermanentBindings)
{
    ui([&] {
        delegator->setAction(kCodeA, named("permanent"));
        runOnce(delegator->createPushAction(kCodeA, named("first")));
    });
    press(kKeyA);
    EXPECT_EQ(taken(), (Log{"permanent", "first"})) << "a permanent and a stacked binding both run";

    // Pushing over "first" disables it but keeps it on the stack, which is why the pop below can
    // bring it back.
    ui([&] { runOnce(delegator->createPushAction(kCodeA, named("second"))); });
    press(kKeyA);
    EXPECT_EQ(taken(), (Log{"permanent", "second"}));

    ui([&] { runOnce(delegator->createPopAction(kCodeA)); });
    press(kKeyA);
    EXPECT_EQ(taken(), (Log{"permanent", "first"})) << "the pop enables the binding below again";

    ui([&] {
        // This pop removes "first", the last stacked binding. The two after it find nothing to
        // remove and must have no effect, in particular on the permanent binding.
        runOnce(delegator->createPopAction(kCodeA));
        runOnce(delegator->createPopAction(kCodeA)); // the stack is empty
        runOnce(delegator->createPopAction(kCodeB)); // the code has no stack
    });
    press(kKeyA);
    press(kKeyB);
    EXPECT_EQ(taken(), (Log{"permanent"}));
}

TEST_F(VadDelegator, AStackedActionThatPopsItselfEndsCleanly)
{
    ui([&] {
        delegator->pushAction(kCodeA, named("below"));
        // The pop action is itself the top binding, so running it removes the binding in use. The
        // delegator has to cope with its stack changing while it handles a code.
        delegator->pushAction(kCodeA, delegator->createPopAction(kCodeA));
    });
    press(kKeyA);
    EXPECT_TRUE(taken().empty()) << "the binding below had been passed over before the pop enabled it";
    // Now "below" is the top and enabled from the start of the pass, so it runs.
    press(kKeyA);
    EXPECT_EQ(taken(), (Log{"below"}));
}

TEST_F(VadDelegator, RemovingACodeRemovesAllItsPermanentBindingsOnly)
{
    ui([&] {
        // B sits between the two A bindings, so a removal that stopped at the first match or took
        // neighbours along would show.
        delegator->setAction(kCodeA, named("A1"));
        delegator->setAction(kCodeB, named("B"));
        delegator->setAction(kCodeA, named("A2"));
        delegator->pushAction(kCodeA, named("stacked"));
    });
    press(kKeyA);
    EXPECT_EQ(taken(), (Log{"A1", "A2", "stacked"}));
    ui([&] {
        delegator->removeAction(kCodeA);
        // Just B is counted: the stacked binding still runs below but is not part of this number.
        EXPECT_EQ(delegator->getBindingCount(), 1u);
    });
    press(kKeyA);
    press(kKeyB);
    EXPECT_EQ(taken(), (Log{"stacked", "B"}));
}

TEST_F(VadDelegator, AHeldKeyRepeatsOnTheThirdTickThenEverySecondUntilReleased)
{
    // 200 ms is two timer periods. The action runs at the press, then on ticks 3, 5 and 7: the
    // first wait is one tick longer than the later ones.
    ui([&] { delegator->setRepeatableAction(kRepeatStart, kRepeatStop, 200, named("R")); });
    press(kRepeatKey);
    EXPECT_EQ(taken(), (Log{"R"})) << "at once";
    const Log expected[] = {{}, {}, {"R"}, {}, {"R"}, {}, {"R"}};
    for (const Log& period : expected) {
        periods(1);
        EXPECT_EQ(taken(), period);
    }
    release(kRepeatKey);
    // Four periods are longer than any wait of the repetition, so a missed stop would show.
    periods(4);
    EXPECT_TRUE(taken().empty());
}

TEST_F(VadDelegator, WhileTheMachineIsLockedOnlyTheUnlockCodePasses)
{
    ui([&] {
        delegator->setAction(CUIVFMActionDelegator::kUnlockCode, named("unlock"));
        delegator->setAction(kCodeA, named("A"));
        delegator->setRepeatableAction(kRepeatStart, kRepeatStop, 200, named("R"));
    });
    lock();
    press(kKeyA);
    // The start code is shut out, so no repetition begins that could show up after unlocking. The
    // release also comes while locked, before the next part starts.
    press(kRepeatKey);
    press(kUnlockKey);
    EXPECT_EQ(taken(), (Log{"unlock"}));
    release(kRepeatKey);
    unlock();

    // The stop code shut out while locked: the repetition goes on until the stop code comes.
    press(kRepeatKey);
    lock();
    release(kRepeatKey);
    // Locking holds back key codes but not a repetition already running. One run at the press,
    // ticks 3 and 5 while locked, and tick 7 after unlocking make the four expected.
    periods(5);
    unlock();
    periods(2);
    EXPECT_EQ(taken(), (Log{"R", "R", "R", "R"}));
    // A new press starts the repetition anew, its release ends it.
    press(kRepeatKey);
    periods(1);
    release(kRepeatKey);
    // The stop code now arrives unlocked, so the run at the press is the only one.
    periods(4);
    EXPECT_EQ(taken(), (Log{"R"}));
}

TEST_F(VadDelegator, DisabledBindingsIgnorePressesPauseRepeatingAndStillStop)
{
    ui([&] {
        delegator->setAction(kCodeA, named("A"));
        // "B below" is already disabled by the push over it, before the delegator as a whole is
        // disabled.
        delegator->pushAction(kCodeB, named("B below"));
        delegator->pushAction(kCodeB, named("B top"));
        delegator->setRepeatableAction(kRepeatStart, kRepeatStop, 200, named("R"));
    });
    press(kRepeatKey);
    EXPECT_EQ(taken(), (Log{"R"}));
    ui([&] { delegator->setEnabled(false); });
    press(kKeyA);
    press(kKeyB);
    // Six periods would bring runs on ticks 3 and 5 if the countdown went on.
    periods(6);
    EXPECT_TRUE(taken().empty()) << "presses ignored, the repetition paused";

    ui([&] { delegator->setEnabled(true); });
    // No tick had passed between the press and the disabling, so the full first wait of three
    // periods is still to come.
    periods(3);
    EXPECT_EQ(taken(), (Log{"R"})) << "the countdown goes on where it stopped";
    press(kKeyA);
    press(kKeyB);
    EXPECT_EQ(taken(), (Log{"A", "B top"})) << "the binding below the top stays disabled";

    // Enabling again must not wipe out a stop that came while disabled. After the repeat above, a
    // repetition still alive would run again on the second and fourth of these periods.
    ui([&] { delegator->setEnabled(false); });
    release(kRepeatKey);
    ui([&] { delegator->setEnabled(true); });
    periods(4);
    EXPECT_TRUE(taken().empty()) << "the release stopped the disabled repetition";
}

} // namespace
