// A statechart on the UI thread that opens a modal dialog from its own action keeps taking its
// events while the dialog's loop runs, and the event that closes the dialog ends that loop.
#include "ui/UIF/widgets/CUIFDialog.h"

#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/testsupport/HeadlessWindowLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Notes what happens on the UI thread; read by the test.
struct DlgLoopLog {
    void note(const std::string& entry)
    {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
    }
    std::vector<std::string> copy()
    {
        std::lock_guard lock(mutex);
        return entries;
    }
    std::mutex mutex;
    std::vector<std::string> entries;
};

// The dialog's content: it closes the dialog by destroying itself.
class DlgLoopContent : public GkThing {
public:
    DlgLoopContent() : GkThing(GkRectangle(0, 0, 99, 49), 0, kFrameNone) {}
};

// Opens a modal dialog on event 1, notes every event, and closes the dialog on event 3.
class DlgLoopChart : public FwReactive {
public:
    DlgLoopChart(FwThread* thread, DlgLoopLog& log) : FwReactive(thread, false), m_log(log) {}
    std::int32_t dispatchToRoot(std::int32_t eventId) override
    {
        m_log.note("event " + std::to_string(eventId));
        if (eventId == 1) {
            m_content = new DlgLoopContent;
            auto* dialog = new UIF::CUIFDialog(m_content);
            const std::int16_t result = dialog->showModalIn(GkThing::GetPresentationManager());
            m_log.note("dialog closed " + std::to_string(result));
        } else if (eventId == 3 && m_content != nullptr) {
            m_content->Destroy(m_content);
            m_content = nullptr;
        }
        return kConsumed;
    }
    bool post(std::int32_t id) { return send(new FwEvent(id)); }

private:
    DlgLoopLog& m_log;
    GkThing* m_content = nullptr;
};

class DlgModalLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        thread = UUII::CUUIWinThread::instance();
        thread->startWinLoop(new uuiitest::HeadlessWindowLoop(running),
                             SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
    }
    void TearDown() override
    {
        FWK::end();
        runners.clear();
        OSSI::IOSServiceMGR::deleteInstance();
    }
    bool settle()
    {
        for (int round = 0; round < 4; ++round) {
            if (!runners.runOn(thread, [] {})) {
                return false;
            }
        }
        return true;
    }

    FwManualTickTimerFactory ticks;
    fwtest::ThreadRunners runners;
    UUII::CUUIWinThread* thread = nullptr;
    std::atomic<bool> running{false};
    uuiitest::WindowLoopStep step;
    DlgLoopLog log;
};

TEST_F(DlgModalLoop, AStatechartKeepsItsEventsWhileItsOwnModalDialogRuns)
{
    std::unique_ptr<DlgLoopChart> chart;
    ASSERT_TRUE(runners.runOn(thread, [&] { chart = std::make_unique<DlgLoopChart>(thread, log); }));
    ASSERT_TRUE(chart->post(1));
    ASSERT_TRUE(kvdtest::waitUntil([this] { return log.copy().size() == 1; }));
    // Sent from another thread while the chart's own action waits in the dialog's loop.
    ASSERT_TRUE(chart->post(2));
    ASSERT_TRUE(chart->post(3));
    ASSERT_TRUE(kvdtest::waitUntil([this] { return log.copy().size() == 4; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.copy(), (std::vector<std::string>{"event 1", "event 2", "event 3", "dialog closed 1000"}));
    ASSERT_TRUE(runners.runOn(thread, [&] {
        GkPresentationManager* manager = GkThing::GetPresentationManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->FirstChild(), nullptr) << "the dialog left the screen";
        chart.reset();
    }));
}

} // namespace
