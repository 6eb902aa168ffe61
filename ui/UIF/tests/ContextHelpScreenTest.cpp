// The context help on the real desktop window (SDL's offscreen driver) with the UI thread's window
// loop: with the help open over a screen of buttons, a touch from the machine's pointing device
// on a button shows that button's help page in the help panel, read through the page factory; a
// touch on the bare background shows the general page.
#include "ui/UIF/CUIFActionButton.h"
#include "ui/UIF/CUIFContextHelpDialog.h"
#include "ui/UIF/CUIFDefaultValueModel.h"
#include "ui/UIF/CUIFHTMLPanel.h"
#include "ui/UIF/CUIFModelCB.h"
#include "ui/UIF/CUIFPanel.h"
#include "ui/UIF/CUIFSimpleTextProvider.h"
#include "ui/UIF/IUIFBitmapStreamFactory.h"
#include "ui/UIF/IUIFWinContextHelp.h"
#include "ui/UUIWin32/CWinMsgAdapter.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYMI/IManagerCB.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/RegistryStore.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UUII/CUUIWinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Named, not anonymous: the fixture's test classes live outside it (see the unity batches of g++).
namespace chscreentest {

using PDCI::CMsgPDCPointingStateChanged;

// The pages the help panel asked for; every page is a short text naming itself.
class ChsPageFactory : public UIF::IUIFBitmapStreamFactory {
public:
    UIF::CUIFValueModel* createLanguageModel() override { return nullptr; }
    UIF::CUIFValueModel* createThemeModel() override { return nullptr; }
    UIF::CUIFValueModel* createTextureModel() override { return nullptr; }
    UIF::IUIFTextProvider* createHelpPage(const std::string& name) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_asked.push_back(name);
        }
        const std::string page = "<html><body><p>Help page " + name + "</p></body></html>";
        return new UIF::CUIFSimpleTextProvider(page.c_str(), true);
    }
    const char* getMissingBitmap(const std::string&, int& size) override
    {
        size = 0;
        return nullptr;
    }
    UIF::CUIFStreamedBitmapProvider::IStreamReader* openBitmapStream(const std::string&) override { return nullptr; }
    bool bitmapExists(const std::string&) override { return false; }
    void setLanguage(const std::string&) override {}

    std::vector<std::string> asked()
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_asked;
};

// The context-help window: a transparent root over the screen with the help panel on its right
// half, bound to the help model; a page chosen by the dialog shows the panel again, which loads
// the page.
class ChsHelpWindow : public UIF::IUIFWinContextHelp, public UIF::CUIFModelCB {
public:
    ChsHelpWindow()
        // A frame style the kit draws nothing for: the screen stays visible beneath.
        : m_root(new GkThing(GkRectangle(0, 0, 479, 271), 0, GkThing::kFrameMask)),
          m_panel(new UIF::CUIFHTMLPanel(240, 0, 240, 272, getHelpModel(), 0, 0))
    {
        m_root->RemoveStatus(GkThing::kSelectable);
        m_root->Add(m_panel, false);
        getValueModel()->addObserver(this);
    }
    ~ChsHelpWindow() override { getValueModel()->removeObserver(this); }
    GkThing* getWindow() override { return m_root; }
    void modelChanged() override
    {
        if (getValueModel()->getValue() != 1.0f) {
            return;
        }
        m_panel->Message(GkMessage(m_panel, GkMessage::kHide));
        m_panel->Message(GkMessage(m_panel, GkMessage::kShow));
        getValueModel()->setValue(0.0f); // the next page notifies again
    }
    UIF::CUIFHTMLPanel* panel() const { return m_panel; }

private:
    GkThing* m_root;
    UIF::CUIFHTMLPanel* m_panel;
};

class StepProbe : public SYMI::IManagerCB {
public:
    void onStepDone() override { done.store(true); }
    void onStepFailed() override {}
    std::atomic<bool> done{false};
};

class ContextHelpScreen : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        machineThread = makeThread();
        ui = UUII::CUUIWinThread::instance();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(runOn(ui, [&] {
            UIF::IUIFBitmapStreamFactory::setInstance(&factory);
            adapter = new UUIWin32::CWinMsgAdapter(&UUIWin32::CWinMsgAdapter::openMachineWindow, &store);
            ui->startWinLoop(adapter, SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return step.done.load(); }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(machineThread, [&] { sender.reset(); }));
        ui->terminateWinLoop();
        EXPECT_TRUE(kvdtest::waitUntil([&] {
            bool none = false;
            return runOn(ui, [&] { none = UUIWin32::CWinMsgAdapter::current() == nullptr; }) && none;
        }));
        EXPECT_TRUE(runOn(ui, [] { UIF::IUIFBitmapStreamFactory::setInstance(nullptr); }));
        ::unsetenv("SDL_VIDEODRIVER");
        cmditest::Framework::TearDown();
    }
    // A touch (press and release) as the machine's pointing device sends it; returns once the
    // help panel has been asked for a page more.
    void touch(std::int16_t x, std::int16_t y)
    {
        const std::size_t before = factory.asked().size();
        ASSERT_TRUE(runOn(machineThread, [&] {
            if (sender == nullptr) {
                sender = std::make_unique<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>();
            }
            sender->send(CMsgPDCPointingStateChanged::kPressed, 1, x, y);
            sender->send(CMsgPDCPointingStateChanged::kReleased, 1, x, y);
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return factory.asked().size() > before; }));
    }

    uuiwintest::OsServices services;
    uuiwintest::TemporaryRoot root;
    platform::RegistryStore store{root.path() + "/registry.txt"};
    StepProbe step;
    ChsPageFactory factory;
    UUII::CUUIWinThread* ui = nullptr;
    FwThread* machineThread = nullptr;
    std::unique_ptr<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> sender;
    UUIWin32::CWinMsgAdapter* adapter = nullptr;
};

} // namespace chscreentest

using namespace chscreentest;

TEST_F(ContextHelpScreen, ATouchedButtonShowsItsPageInTheHelpPanel)
{
    ChsHelpWindow* window = nullptr;
    ASSERT_TRUE(runOn(ui, [&] {
        GkPresentationManager* manager = adapter->getPresentationManager();
        auto* screen = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        screen->setHelpPage("w0100");
        auto* start = new UIF::CUIFActionButton(20, 40, 120, 60, 0, 0);
        start->setHelpPage("w0117");
        auto* bare = new GkThing(GkRectangle(20, 150, 139, 209), 0, GkThing::kFrameNone);
        screen->Add(start, false);
        manager->Add(screen, true);
        manager->Add(bare, true);
        window = new ChsHelpWindow;
        auto* dialog = new UIF::CUIFContextHelpDialog(window);
        ASSERT_TRUE(dialog->openIn(manager));
    }));

    touch(60, 70);
    EXPECT_EQ(factory.asked().back(), "w0117.htm") << "the touched button's page";
    ASSERT_TRUE(runOn(ui, [&] { EXPECT_EQ(window->panel()->getCurrentPage(), "w0117.htm"); }));

    touch(200, 200);
    EXPECT_EQ(factory.asked().back(), "w0100.htm") << "the screen's own page around the button";

    touch(60, 180);
    EXPECT_EQ(factory.asked().back(), "w4724.htm") << "no page under the touch: the general page";

    ASSERT_TRUE(runOn(ui, [] {
        UIF::CUIFContextHelpDialog::close();
        EXPECT_EQ(UIF::CUIFContextHelpDialog::getOpenDialog(), nullptr);
    }));
}
