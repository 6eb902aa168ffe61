// The exception list: listed and passed-over reports, the low-memory box, the OK button, the
// bound on the list and the states in which reports are taken.
#include "ui/UICUtil/CUIModelExceptions.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "messaging/MSBI/CMsgException.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIModelExceptions;

// Notes the message boxes asked for, as "<type> <text>".
class ExcBoxRecorder : public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver {
public:
    // Boxes are noted while the test thread may be reading them, so both sides take the lock.
    void onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) override
    {
        std::lock_guard lock(m_mutex);
        m_boxes.push_back(std::to_string(message->getBoxType()) + " " + message->getText());
    }
    // Returns a copy made under the lock, so the caller can compare it while further boxes arrive.
    std::vector<std::string> boxes()
    {
        std::lock_guard lock(m_mutex);
        return m_boxes;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_boxes;
};

// SetUp makes the model and attaches the observer but does not start it. Tests call up() first, or
// take the steps one by one to look at the states in between.
class ExcModel : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        model = new CUIModelExceptions(nullptr);
        ASSERT_TRUE(onUi([this] {
            model->addObserver(&observer);
            boxes = std::make_unique<ExcBoxRecorder>();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { model->removeObserver(&observer); }));
        // The model is brought down before it is deleted, and the box recorder goes last, so a box
        // asked for during the shutdown still has its receiver.
        ASSERT_TRUE(bringDown(*model));
        ASSERT_TRUE(onUi([this] {
            delete model;
            boxes.reset();
        }));
        uicutiltest::ModelFixture::TearDown();
    }
    void up() { ASSERT_TRUE(bringUp(*model)); }
    void report(std::int32_t severity, std::int32_t code, const std::string& text)
    {
        // The message is handed over to the bus and not deleted here. It is sent from the test
        // thread, and settling makes its effect visible to the caller.
        bus.sendMsg(new MSBI::CMsgException(severity, code, text.c_str()));
        ASSERT_TRUE(settle());
    }
    // The listed codes and texts, "<code>:<text>", read by position as the window does.
    std::vector<std::string> listed()
    {
        std::vector<std::string> result;
        EXPECT_TRUE(onUi([&] {
            // The maximum is the number of entries, and positions count from 1. An empty list
            // gives 0, so the loop does not run and no entry is asked for.
            const int count = static_cast<int>(model->getMaximum());
            for (int position = 1; position <= count; ++position) {
                auto* entry = static_cast<CUIModelExceptions::CException*>(model->entryForValue(float(position)));
                UIF::IUIFTextProvider* text = entry->getTextProvider();
                // The text is copied into the result while still on the UI thread, so nothing
                // returned points into the model.
                result.push_back(std::to_string(entry->getCode()) + ":" + text->getText());
            }
        }));
        return result;
    }

    CUIModelExceptions* model = nullptr;
    uicutiltest::CountingObserver observer;
    std::unique_ptr<ExcBoxRecorder> boxes;
};

TEST_F(ExcModel, ReportsAreListedInOrderAndReadByPosition)
{
    up();
    report(1, 3, "three");
    report(2, 5, "five");
    report(2, -1, "fatal");
    EXPECT_EQ(listed(), (std::vector<std::string>{"3:three", "5:five", "-1:fatal"}));
    EXPECT_EQ(observer.count, 3);
    ASSERT_TRUE(onUi([this] {
        EXPECT_EQ(model->getMaximum(), 3.0f);
        EXPECT_EQ(model->getMinimum(), 1.0f);
        // The fraction is cut off: 2.7 reads position 2, code 5. Rounding would give position 3,
        // code -1.
        auto* second = static_cast<CUIModelExceptions::CException*>(model->entryForValue(2.7f));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getCode(), 5);
        EXPECT_EQ(second->getSeverity(), 2);
        EXPECT_EQ(model->entryForValue(4.0f), nullptr);
        // 0.5 is cut to 0, which lies below the first position and so gives no entry, just as 4
        // does beyond the last of three.
        EXPECT_EQ(model->entryForValue(0.5f), nullptr);
        EXPECT_EQ(model->entryForValue(-1.0f), nullptr);
    }));
}

TEST_F(ExcModel, ConditionAndDriveReportsAreNotListedAndLowMemoryAsksForItsHelpBox)
{
    up();
    // These codes leave no trace in the model: no entry and no notification.
    for (std::int32_t code : {8, 19, 20, 28}) {
        report(1, code, "passed over");
    }
    EXPECT_EQ(observer.count, 0);
    // Code 31 is not listed either and tells no observer; its only effect is the box of type 2
    // with the help page as its text.
    report(1, 31, "low memory");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(observer.count, 0);
    EXPECT_EQ(boxes->boxes(), std::vector<std::string>{"2 htm://w4742.htm"});
}

TEST_F(ExcModel, ALongTextIsCutTo99Characters)
{
    up();
    const std::string text(150, 'x');
    report(1, 4, text);
    EXPECT_EQ(listed(), std::vector<std::string>{"4:" + std::string(99, 'x')});
}

TEST_F(ExcModel, OkEmptiesTheListAndNotifiesEvenWhenEmpty)
{
    up();
    report(1, 3, "a");
    report(1, 4, "b");
    ASSERT_TRUE(onUi([this] { model->getConfirmOKAction()->run(nullptr); }));
    EXPECT_TRUE(listed().empty());
    // Two reports and one OK make 3. The second OK finds the list empty and still notifies, making
    // 4.
    EXPECT_EQ(observer.count, 3);
    ASSERT_TRUE(onUi([this] { model->getConfirmOKAction()->run(nullptr); }));
    EXPECT_EQ(observer.count, 4);
}

TEST_F(ExcModel, BeyondTheBoundTheOldestReportGoes)
{
    up();
    // The texts count up from "0" while the code stays 3, so the text alone tells which report was
    // dropped. The messages are settled once together, not one by one.
    for (std::size_t n = 0; n < CUIModelExceptions::kMaxEntries; ++n) {
        bus.sendMsg(new MSBI::CMsgException(1, 3, std::to_string(n).c_str()));
    }
    ASSERT_TRUE(settle());
    // Tracing is switched on only after the list is full, so the captured text belongs to the one
    // report that goes over the bound.
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    bus.sendMsg(new MSBI::CMsgException(1, 3, "1000"));
    // The result is kept and asserted only after the captures have ended and the controller is
    // unset. An ASSERT here would leave the test early, with the global controller pointing at a
    // local that is gone.
    const bool settled = settle();
    // Both streams are joined, so the check does not depend on which of them the console
    // controller writes to.
    const std::string traced = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    TCSI::setTraceController(nullptr);
    ASSERT_TRUE(settled);
    EXPECT_NE(traced.find("the oldest (code 3) is dropped"), std::string::npos) << traced;
    const std::vector<std::string> entries = listed();
    ASSERT_EQ(entries.size(), CUIModelExceptions::kMaxEntries);
    EXPECT_EQ(entries.front(), "3:1") << "the first report made room";
    EXPECT_EQ(entries.back(), "3:1000");
}

TEST_F(ExcModel, ReportsBeforeTheInitialisationAreNotTaken)
{
    bool ok = false;
    // Created and started but not yet initialised: the state in which a report must be ignored.
    ASSERT_TRUE(onUi([&] { ok = model->create() && model->startOnThread(ui); }));
    ASSERT_TRUE(ok);
    report(1, 3, "early");
    EXPECT_TRUE(listed().empty());
    uicitest::ConfirmProbe step;
    model->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    report(1, 3, "taken");
    // Only the later report is listed, so the early one was dropped and not held back until the
    // initialisation.
    EXPECT_EQ(listed(), std::vector<std::string>{"3:taken"});
}

} // namespace
