// The welcome base's status and text, and the message box on the UI thread's window loop: the
// factory, the modal run, the parameter box's entry and change request, results from outside and
// what its text panel shows.
#include "ui/UICUtil/CUIActionEnterInitialMode.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/IUIWinWelcome.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::IUIWinMsgBox;
using UICUtil::IUIWinWelcome;
using uicutiltest::CountedContent;

// Runs UICUtil's welcome and message-box bases through minimal subclasses and checks their models,
// results and change requests. A modal box blocks the UI thread inside its factory until it
// closes, so a test posts the opening, waits until the factory publishes the box, and then works
// on it from within the box's own loop. The published pointer is the state both threads share.
// Results and parameter values are read after that pointer is null again and the UI thread has
// settled.
class MbwWelcome : public IUIWinWelcome {
public:
    // Nothing to close: the tests use the welcome only for its status, text and lookups and don't
    // open it.
    void close() override {}
};

class MbwBox : public IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;
    // Each call hands out a new content widget, and the tests expect alive() to be 0 once a box
    // has gone.
    UIF::CUIFWidget* build() override { return new CountedContent; }
};

// Builds the box locally, publishes it while it runs, and notes each result.
class MbwFactory : public IUIWinMsgBox::IFactory {
public:
    // The box lives on this call's stack, so its address is good only until create returns.
    // Whoever takes it from running has to finish with it before the box's loop ends.
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        IUIWinMsgBox** out) override
    {
        MbwBox box(type, text, parameter);
        if (out != nullptr) {
            *out = &box;
        }
        // Published before open(), which returns only when the box has closed; stored any later,
        // the waiting test thread would have no box to close.
        running.store(&box);
        const std::int32_t result = box.open();
        // Cleared before the result is noted, so a null pointer alone doesn't mean that results
        // has its new entry; waitBoxGone settles the UI thread for that reason.
        running.store(nullptr);
        results.push_back(result);
        return result;
    }
    // Atomic because the test thread polls it while the UI thread writes it. The results vector
    // has no such protection and is read only after waitBoxGone.
    std::atomic<IUIWinMsgBox*> running{nullptr};
    std::vector<std::int32_t> results;
};

// Gives an empty string for a missing provider or a null text, so the result can go straight into
// std::string. The model itself must not be null.
const char* mbwText(UIF::CUIFPresentationModel* model)
{
    UIF::IUIFTextProvider* provider = model->getTextProvider();
    return provider != nullptr && provider->getText() != nullptr ? provider->getText() : "";
}

class MsgBoxWelcome : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        uicutiltest::WindowFixture::SetUp();
        factory = new MbwFactory;
        IUIWinMsgBox::setFactory(factory);
    }
    void TearDown() override
    {
        // The fixture doesn't delete its factory itself: it was handed over as a raw pointer in
        // SetUp, and this call ends the registration, so the next test starts without one.
        IUIWinMsgBox::deleteFactory();
        EXPECT_EQ(IUIWinMsgBox::getFactory(), nullptr);
        uicutiltest::WindowFixture::TearDown();
    }
    // Waits for the running box and does the work with it on the UI thread.
    void withRunningBox(const std::function<void(IUIWinMsgBox&)>& work)
    {
        ASSERT_TRUE(kvdtest::waitUntil([&] { return factory->running.load() != nullptr; }));
        // The UI thread is still inside create at this point, so the work can run only once open()
        // serves its loop. The box therefore can't be destroyed while the work uses it. If the
        // wait above times out, the work isn't run.
        ASSERT_TRUE(onUi([&] { work(*factory->running.load()); }));
    }
    void waitBoxGone()
    {
        ASSERT_TRUE(kvdtest::waitUntil([&] { return factory->running.load() == nullptr; }));
        // Lets the UI thread get past the rest of create, the push to results included, before the
        // test reads anything.
        ASSERT_TRUE(settle());
    }

    MbwFactory* factory = nullptr;
};

TEST_F(MsgBoxWelcome, TheWelcomeStatusKeepsDebugModeThroughTheApplicationsStartSteps)
{
    ASSERT_TRUE(onUi([&] {
        MbwWelcome welcome;
        uicutiltest::CountingObserver status;
        uicutiltest::CountingObserver text;
        welcome.getAppStatusModel()->addObserver(&status);
        welcome.getTextModel()->addObserver(&text);
        EXPECT_NE(dynamic_cast<UICUtil::CUIActionEnterInitialMode*>(welcome.getEnterInitialModeAction()), nullptr);
        EXPECT_EQ(welcome.lookup("getEnterInitialModeAction"), welcome.getEnterInitialModeAction());
        EXPECT_EQ(welcome.lookup("getAppStatusModel"), welcome.getAppStatusModel());
        EXPECT_EQ(welcome.lookup("getTextModel"), welcome.getTextModel());
        EXPECT_EQ(welcome.getAppStatusModel()->getMaximum(), 4.0f);

        // A row with a text ignores its status field. The notes are a running total over all rows,
        // not a count per step: the first "DEBUG" raises it from 1 to 2, and it stays there until
        // status 3 makes it 3.
        struct Step {
            const char* text; // null: setAppStatus instead
            std::int32_t status;
            std::int32_t expected;
            int statusNotes;
        };
        const Step steps[] = {
            {nullptr, 1, 1, 1},    {nullptr, 1, 1, 1}, // the same status tells nobody
            {"DEBUG", 0, 4, 2},    {nullptr, 1, 4, 2}, // debug mode survives start
            {nullptr, 0, 4, 2},    {nullptr, 3, 3, 3}, // and ends with de-initialising
            {"DEBUGGER", 0, 3, 3},                     // only the exact word
        };
        for (const Step& step : steps) {
            if (step.text != nullptr) {
                welcome.setText(step.text);
            } else {
                welcome.setAppStatus(step.status);
            }
            EXPECT_EQ(welcome.getAppStatus(), step.expected);
            EXPECT_EQ(welcome.getAppStatusModel()->getValue(), static_cast<float>(step.expected));
            EXPECT_EQ(status.count, step.statusNotes);
        }
        // The two setText calls in the table, one for "DEBUG" and one for "DEBUGGER"; the status
        // changes don't notify the text's observers.
        EXPECT_EQ(text.count, 2);
        const std::string longText(120, 'w');
        welcome.setText(longText.c_str());
        EXPECT_EQ(std::string(mbwText(welcome.getTextModel())), longText.substr(0, 99));
        welcome.setText(nullptr);
        EXPECT_EQ(std::string(welcome.getText()), longText.substr(0, 99)) << "null keeps the text";
        EXPECT_EQ(text.count, 4) << "and still tells the observers";
        // The observers are destroyed before the welcome, being declared after it, so they are
        // taken off its models first.
        welcome.getAppStatusModel()->removeObserver(&status);
        welcome.getTextModel()->removeObserver(&text);
    }));
}

TEST_F(MsgBoxWelcome, ALongWelcomeTextIsCutAt99CharactersWithoutSplittingACharacterReference)
{
    ASSERT_TRUE(onUi([&] {
        MbwWelcome welcome;
        struct Case {
            std::string text;
            std::string kept;
        };
        // With a six-character reference behind it this makes exactly 99 characters, the longest
        // text that is kept whole.
        const std::string w93(93, 'w');
        const Case cases[] = {
            // The reference at 96 to 101 would be cut: it goes as a whole.
            {std::string(96, 'w') + "&#233;xyz", std::string(96, 'w')},
            {std::string(97, 'w') + "&#8364;", std::string(97, 'w')},
            // The reference ends at 97: kept, the rest cut at 99; one ending at 98 fills the text.
            {std::string(92, 'w') + "&#233;" + std::string(20, 'x'), std::string(92, 'w') + "&#233;x"},
            {w93 + "&#233;" + std::string(20, 'x'), w93 + "&#233;"},
            // A plain ampersand is one character.
            {std::string(98, 'w') + "& more", std::string(98, 'w') + "&"},
            // Not longer than 99: kept whole, a reference at the end too.
            {w93 + "&#233;", w93 + "&#233;"},
        };
        // One welcome serves all cases, so each text also has to replace the one before it
        // completely, in the getter as well as in the model.
        for (const Case& c : cases) {
            welcome.setText(c.text.c_str());
            EXPECT_EQ(std::string(welcome.getText()), c.kept) << c.text;
            EXPECT_EQ(std::string(mbwText(welcome.getTextModel())), c.kept);
        }
    }));
}

TEST_F(MsgBoxWelcome, AParameterBoxSendsTheEnteredValueOnlyWhenConfirmed)
{
    constexpr std::uint16_t kLong = 95;    // EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE
    constexpr std::uint16_t kVector = 379; // KVD_NEEDLE_TYPE_SIZES: no keyboard value
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        requests.reset(new uicutiltest::ChangeRequests({kLong, kVector}));
        // Makes 7 the known value of kLong, which the boxes below load: "42" typed behind it gives
        // 742.
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            uicutiltest::tempParameter(kLong, std::int32_t{7}));
    }));
    ASSERT_TRUE(settle());

    struct Case {
        std::uint16_t id;
        const char* keys; // appended; "C" clears
        std::int32_t result;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {kLong, "42", 0, {"95=742"}}, // the known value is loaded, the keys append
        {kLong, "C4", 0, {"95=4"}},   //
        {kLong, "C", 0, {"95=0"}},    // an empty number reads as 0
        {kLong, "42", 1, {}},         // cancelled: nothing goes out
        {kVector, "1", 0, {"379=?"}}, // no typed value: the TEMP layer is cleared, still sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // The requests pile up over the cases, so each case compares only those that came after
        // this count.
        const std::size_t before = requests->requests().size();
        // Posted without waiting, because execute returns only when the box has closed; a test
        // thread waiting here could not press the keys that close it.
        post([id = c.id] {
            UICI::IUIAction* action = IUIWinMsgBox::createActionChangeParam(id);
            // The reference keeps the action alive while it executes; release gives it up again.
            action->addRef();
            action->execute(0.0f);
            action->release();
        });
        withRunningBox([&](IUIWinMsgBox& box) {
            EXPECT_TRUE(box.isOpen());
            EXPECT_EQ(box.getType(), 5);
            EXPECT_EQ(box.getTypeModel()->getValue(), 5.0f);
            EXPECT_EQ(box.getTextModel()->getParameter()->getId(), c.id);
            for (const char* key = c.keys; *key != '\0'; ++key) {
                const char text[2] = {*key, '\0'};
                // For "C4" the loaded 7 is cleared and the 4 appended, which leaves "4" and sends
                // 95=4.
                if (*key == 'C') {
                    box.getTextModel()->clear();
                } else {
                    box.getTextModel()->appendText(text);
                }
            }
            UICI::IUIAction* confirm = box.createConfirmationAction(c.result);
            confirm->addRef();
            confirm->execute(0.0f);
            confirm->release();
            EXPECT_FALSE(box.isOpen()) << "closed at once, the loop ends after";
        });
        waitBoxGone();
        EXPECT_EQ(factory->results.back(), c.result);
        const std::vector<std::string> all = requests->requests();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
        EXPECT_EQ(dialogs(), 0);
        EXPECT_EQ(alive(), 0);
    }
    const PARI::ParameterConstPtr known = PARI::CMsgPARParameterChanged::getParameter(kLong);
    // The confirmed entries went out only as requests, so the known value is still 7 and every
    // kLong case above started from it.
    EXPECT_EQ(known->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(), 7) << "the box edits a copy";
    ASSERT_TRUE(onUi([&] { requests.reset(); }));
}

TEST_F(MsgBoxWelcome, TheEnteredValueIsHeldToTheParametersRangeAndAResultFromOutsideClosesTheBox)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(95, PARI::VariantPtr(new PARI::CVariant(std::int32_t{1})),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                      PARI::VariantPtr(new PARI::CVariant(std::int32_t{10}))));
    // Starts at -1, which is neither the confirmed 0 nor the cancelled 1, so a match below proves
    // that show returned.
    std::atomic<std::int32_t> result{-1};
    post([&] { result.store(IUIWinMsgBox::show(5, nullptr, parameter, nullptr)); });
    withRunningBox([&](IUIWinMsgBox& box) {
        // Asked from within the box's own loop: no second modal run starts, and the answer is 1,
        // the result a box holds until another is set.
        EXPECT_EQ(box.open(), 1) << "an open box answers its result at once";
        box.getTextModel()->appendText("25"); // 125
        // As the message-bus box service closes a box.
        box.setResult(0);
    });
    waitBoxGone();
    EXPECT_EQ(result.load(), 0);
    // The entry 125 lies above the parameter's upper limit of 10, so 10 is stored. Setting the
    // result 0 from outside takes the entry over just as a confirmation does.
    EXPECT_EQ(parameter->getValue(PARI::CParameter::eTemporaryLayer, false)->getLong(), 10);

    // Closed without a result: 1, and the parameter keeps its value.
    post([&] { result.store(IUIWinMsgBox::show(5, nullptr, parameter, nullptr)); });
    withRunningBox([&](IUIWinMsgBox& box) {
        box.getTextModel()->appendText("3");
        box.getCloseAction()->run(nullptr);
    });
    waitBoxGone();
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(parameter->getValue(PARI::CParameter::eTemporaryLayer, false)->getLong(), 10);
}

TEST_F(MsgBoxWelcome, TheTextPanelShowsTheKeyboardsModelForAThumbnailOrAHelpPage)
{
    // These boxes are never opened; their models, lookups and result can be used without a window
    // loop.
    ASSERT_TRUE(onUi([&] {
        MbwBox thumbnail(0, "ignored", PARI::ParameterPtr(new PARI::CParameter(44)));
        EXPECT_EQ(thumbnail.getMessageModel(), thumbnail.getTextModel());
        MbwBox help(2, "htm://w4742.htm", PARI::ParameterPtr());
        EXPECT_EQ(help.getMessageModel(), help.getTextModel());
        EXPECT_STREQ(help.getTextModel()->getText(), "htm://w4742.htm");
        // Same type as the thumbnail box but without a parameter, so the text gets a model of its
        // own instead of the keyboard's.
        MbwBox plain(0, "Thread the needle", PARI::ParameterPtr());
        UIF::CUIFPresentationModel* shown = plain.getMessageModel();
        EXPECT_NE(shown, plain.getTextModel());
        EXPECT_STREQ(mbwText(shown), "Thread the needle");
        EXPECT_EQ(plain.lookup("getMessageModel"), shown);
        // A box nobody has answered counts as cancelled.
        EXPECT_EQ(plain.getResult(), 1);
        EXPECT_EQ(plain.getTypeModel()->getMaximum(), 12.0f);

        // The confirmation actions by name, as a layout binds them.
        UIF::IUIFReferenceCounted* confirm = plain.lookup("createConfirmationAction(0)");
        ASSERT_NE(confirm, nullptr);
        confirm->addRef();
        // The casts are unchecked and rely on lookup having returned an action for this name. The
        // reference taken before must be held until the release below.
        static_cast<UICI::IUIAction*>(static_cast<UIF::IUIFActionCB*>(confirm))->execute(0.0f);
        EXPECT_EQ(plain.getResult(), 0);
        confirm->release();
        // An argument that is no number, or a missing closing bracket, yields null rather than an
        // action with some default result.
        EXPECT_EQ(plain.lookup("createConfirmationAction(x)"), nullptr);
        EXPECT_EQ(plain.lookup("createConfirmationAction(1"), nullptr);
    }));
}

} // namespace
