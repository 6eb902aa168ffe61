// The sewing-advice window through the advice key, on the real UI thread whose kit loop runs the
// modal dialog: a fake window factory that builds its adapter on the stack as the generated one
// does, the toggle of the key, the close button, the single-pattern request renewed at every
// opening, a dialog that ended without close, and the misuse of the factory registration.
#include "ui/UICSew/IUICSewWinVentoria.h"

#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/testsupport/HeadlessWindowLoop.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using UICSew::IUICSewWinVentoria;

// What the advice windows did, in order; written on the UI thread, read by the test.
class SewAdviceLog {
public:
    void note(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    }
    std::vector<std::string> entries()
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    bool has(const std::string& entry)
    {
        std::lock_guard lock(m_mutex);
        return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> taken;
        taken.swap(m_entries);
        return taken;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// An advice window of one full-screen panel; building it asks the fabric list for its size, as
// the generated window's fabric list does.
class SewAdviceTestWindow : public IUICSewWinVentoria {
public:
    SewAdviceTestWindow(UICSew::CUICSewVentoria* ventoria, SewAdviceLog& log, int number)
        : IUICSewWinVentoria(ventoria), m_log(log), m_name("window " + std::to_string(number))
    {
    }
    ~SewAdviceTestWindow() override { m_log.note(m_name + " gone"); }

    UIF::CUIFWidget* createWindow() override
    {
        getVentoria()->getMaximum();
        root = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        m_log.note(m_name + " built");
        return root;
    }

    UIF::CUIFPanel* root = nullptr;

private:
    SewAdviceLog& m_log;
    std::string m_name;
};

// As the generated factory: the adapter lives on the stack while show runs.
class SewAdviceTestFactory : public IUICSewWinVentoria::IFactory {
public:
    explicit SewAdviceTestFactory(SewAdviceLog& log) : m_log(log) {}
    void create(UICSew::CUICSewVentoria* ventoria) override
    {
        const int number = ++m_made;
        SewAdviceTestWindow window(ventoria, m_log, number);
        showing.push_back(&window);
        window.show();
        showing.pop_back();
        m_log.note("window " + std::to_string(number) + " returned");
    }

    // The adapters whose show runs, innermost last (UI thread).
    std::vector<SewAdviceTestWindow*> showing;

private:
    SewAdviceLog& m_log;
    int m_made = 0;
};

// Counts the requests to set SEW_MODE_IS_COMBINATION.
class SewAdviceModeRequests : public partest::ChangeRequests {
public:
    SewAdviceModeRequests() : partest::ChangeRequests({UICSew::CUICSewVentoria::kModeIsCombination}) {}
};

class SewAdviceWindow : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        root = std::make_unique<fsatest::MachineFilesRoot>("sewadvwin");
        root->put("V/SewVentoria1.xml",
                  "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n</Fabrics>\n</SewVentoria>\n</root>\n");
        uicutiltest::ModelFixture::SetUp();
        UUII::CUUIWinThread::instance()->startWinLoop(new uuiitest::HeadlessWindowLoop(running),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
        ASSERT_TRUE(onUi([this] {
            controller = new UICSew::CUICSewControl(ui);
            advice = new UICSew::CUICSewVentoria(controller);
            EXPECT_TRUE(advice->create());
            requests = new SewAdviceModeRequests;
            factory = new SewAdviceTestFactory(log);
            IUICSewWinVentoria::setFactory(factory);
            action = new UICSew::CUIActionSewShowVentoria(advice);
            EXPECT_TRUE(action->create());
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            action->terminate();
            IUICSewWinVentoria::destroyFactory();
            delete requests;
            advice->terminate();
            delete controller;
        }));
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        uicutiltest::ModelFixture::TearDown();
        presses.clear();
        root.reset();
    }
    // A press of the advice key, from the UI thread's queue: a press that opens the window returns
    // only when its dialog has ended, so the test does not wait for it.
    void pressKey()
    {
        presses.post(ui, [this] { action->run(nullptr); });
    }
    // Until the log holds the entry.
    bool logged(const std::string& entry)
    {
        return kvdtest::waitUntil([&] { return log.has(entry); });
    }
    // What the screen shows: the advice dialog around the window's panel, or nothing.
    void expectShown(bool open)
    {
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(IUICSewWinVentoria::isWindowOpen(), open);
            GkThing* front = GkThing::GetPresentationManager()->FirstChild();
            if (!open) {
                EXPECT_EQ(front, nullptr);
                return;
            }
            auto* dialog = dynamic_cast<UIF::CUIFDialog*>(front);
            ASSERT_NE(dialog, nullptr);
            ASSERT_FALSE(factory->showing.empty());
            EXPECT_EQ(dialog->getContent(), factory->showing.front()->root);
            EXPECT_TRUE(dialog->isModal());
        }));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::atomic<bool> running{false};
    uuiitest::WindowLoopStep step;
    fwtest::ThreadRunners presses;
    SewAdviceLog log;
    UICSew::CUICSewControl* controller = nullptr;
    UICSew::CUICSewVentoria* advice = nullptr;
    SewAdviceModeRequests* requests = nullptr;
    SewAdviceTestFactory* factory = nullptr;
    UICSew::CUIActionSewShowVentoria* action = nullptr;
};

TEST_F(SewAdviceWindow, TheKeyOpensTheWindowModallyAndASecondPressClosesIt)
{
    pressKey();
    ASSERT_TRUE(logged("window 1 built"));
    expectShown(true);
    EXPECT_EQ(requests->requests().size(), 1U) << "the advice asks for single-pattern mode";

    // The second press comes while the first one's dialog runs.
    ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
    ASSERT_TRUE(logged("window 1 gone"));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"window 1 built", "window 2 returned", "window 2 gone",
                                                    "window 1 returned", "window 1 gone"}));
    expectShown(false);

    // Opened again, the advice asks for single-pattern mode again; the window's close button
    // closes it as the key does.
    pressKey();
    ASSERT_TRUE(logged("window 3 built"));
    expectShown(true);
    ASSERT_TRUE(kvdtest::waitUntil([this] { return requests->requests().size() == 2U; }));
    ASSERT_TRUE(onUi([this] { factory->showing.back()->getCloseAction()->run(nullptr); }));
    ASSERT_TRUE(logged("window 3 gone"));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"window 3 built", "window 3 returned", "window 3 gone"}));
    expectShown(false);
    EXPECT_EQ(requests->requests().size(), 2U);
}

TEST_F(SewAdviceWindow, AWindowWhoseDialogEndedWithoutCloseOpensAgainOnTheNextPress)
{
    pressKey();
    ASSERT_TRUE(logged("window 1 built"));
    // The window goes another way than through close (as when the screen it is on goes).
    ASSERT_TRUE(onUi([this] { factory->showing.back()->root->destroyLater(); }));
    ASSERT_TRUE(logged("window 1 gone"));
    expectShown(false);

    pressKey();
    ASSERT_TRUE(logged("window 2 built"));
    expectShown(true);
    ASSERT_TRUE(onUi([this] { action->run(nullptr); }));
    ASSERT_TRUE(logged("window 2 gone"));
    expectShown(false);
}

TEST(SewAdviceWindowMisuse, FactoryMisuseAndMissingArgumentsAreProgrammingErrors)
{
    EXPECT_DEATH(IUICSewWinVentoria::create(nullptr), "Assertion failed! \\(.*UICSew/IUICSewWinVentoria\\.cpp");
    EXPECT_DEATH(IUICSewWinVentoria::destroyFactory(), "Assertion failed! \\(.*UICSew/IUICSewWinVentoria\\.cpp");
    SewAdviceLog log;
    IUICSewWinVentoria::setFactory(new SewAdviceTestFactory(log));
    EXPECT_DEATH(IUICSewWinVentoria::setFactory(new SewAdviceTestFactory(log)),
                 "Assertion failed! \\(.*UICSew/IUICSewWinVentoria\\.cpp");
    IUICSewWinVentoria::deleteFactory();

    EXPECT_DEATH(SewAdviceTestWindow(nullptr, log, 1), "Assertion failed! \\(.*UICSew/IUICSewWinVentoria\\.cpp");
    EXPECT_DEATH(UICSew::CUIActionSewShowVentoria(nullptr),
                 "Assertion failed! \\(.*UICSew/CUIActionSewShowVentoria\\.cpp");
    EXPECT_DEATH(UICSew::CUIActionSewEscape(nullptr), "Assertion failed! \\(.*UICSew/CUIActionSewControl\\.cpp");
}

} // namespace
