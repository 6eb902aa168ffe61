// The windows of the sewing sub-applications on the UI thread's window loop: the sewing and
// stitch-regulator windows are built in place and go when closed; the advice window's factory opens the advice
// window modally on the page its advisor selects, and each page's close button, the apply button
// and a second request of the advice key end it.
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUICSewWinVentoria.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/CUIWinZRL.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sewingsubappwindowstest {

// The first action button with the help page in the shown tree below the thing, or null.
UIF::CUIFActionButton* sewWindowButton(GkThing* thing, const char* help)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        auto* button = dynamic_cast<UIF::CUIFActionButton*>(child);
        if (button != nullptr && button->getHelpPage() != nullptr && std::string(button->getHelpPage()) == help) {
            return button;
        }
        if (UIF::CUIFActionButton* found = sewWindowButton(child, help)) {
            return found;
        }
    }
    return nullptr;
}

// The content of the front dialog, or null.
UIF::CUIFWidget* sewWindowFrontContent()
{
    auto* dialog = dynamic_cast<UIF::CUIFDialog*>(GkThing::GetPresentationManager()->FirstChild());
    return dialog != nullptr ? dynamic_cast<UIF::CUIFWidget*>(dialog->getContent()) : nullptr;
}

class SewingSubAppWindows : public uicutiltest::WindowFixture {
protected:
    // The dialogs on the screen once the UI thread has handled what is queued.
    int settledDialogs()
    {
        EXPECT_TRUE(onUi([] {}));
        EXPECT_TRUE(onUi([] {}));
        return dialogs();
    }
};

TEST_F(SewingSubAppWindows, TheSewingAndRegulatorWindowsAreBuiltInPlace)
{
    // Sub-applications that were not created: no sewing UI controller.
    UICTalix0::CUISubAppSewing* sewing = nullptr;
    UICTalix0::CUISubAppZRL* regulator = nullptr;
    std::unique_ptr<UICTalix0::CUIWinSewing> sewingWindow;
    std::unique_ptr<UICTalix0::CUIWinZRL> regulatorWindow;
    ASSERT_TRUE(onUi([&] {
        sewing = new UICTalix0::CUISubAppSewing(nullptr);
        regulator = new UICTalix0::CUISubAppZRL(nullptr);
        sewingWindow = std::make_unique<UICTalix0::CUIWinSewing>(sewing);
        regulatorWindow = std::make_unique<UICTalix0::CUIWinZRL>(regulator);
        sewingWindow->open(GkThing::GetPresentationManager());
        sewingWindow->open(GkThing::GetPresentationManager());
        sewingWindow->open(nullptr);
    }));
    EXPECT_EQ(settledDialogs(), 0) << "in place, no dialog";
    ASSERT_TRUE(onUi([&] {
        ASSERT_TRUE(sewingWindow->isOpen());
        EXPECT_EQ(sewingWindow->getRoot()->Parent(), GkThing::GetPresentationManager()) << "built once, in place";
    }));

    ASSERT_TRUE(onUi([&] { regulatorWindow->open(GkThing::GetPresentationManager()); }));
    EXPECT_EQ(settledDialogs(), 0) << "the regulator window is in place as well";
    ASSERT_TRUE(onUi([&] {
        ASSERT_TRUE(regulatorWindow->isOpen());
        EXPECT_EQ(regulatorWindow->getRoot()->Parent(), GkThing::GetPresentationManager());
    }));

    ASSERT_TRUE(onUi([&] {
        sewingWindow->close();
        EXPECT_FALSE(sewingWindow->isOpen());
        regulatorWindow.reset();
    }));
    EXPECT_EQ(settledDialogs(), 0) << "closed with its adapter";
    ASSERT_TRUE(onUi([&] {
        sewingWindow.reset();
        delete sewing;
        delete regulator;
    }));
}

TEST_F(SewingSubAppWindows, TheAdviceFactoryOpensItsWindowModallyAndCloseOrTheKeyEndsIt)
{
    fsatest::MachineFilesRoot root("sewleastadvice");
    root.put("V/SewVentoria1.xml", "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n</Fabrics>\n</SewVentoria>\n</root>\n");
    UICSew::CUICSewControl* controller = nullptr;
    UICSew::CUICSewVentoria* advice = nullptr;
    std::unique_ptr<UICTalix0::CScreenLibrary> library;
    ASSERT_TRUE(onUi([&] {
        controller = new UICSew::CUICSewControl(ui);
        advice = new UICSew::CUICSewVentoria(controller);
        EXPECT_TRUE(advice->create());
        library = std::make_unique<UICTalix0::CScreenLibrary>(
            (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string());
        UICSew::IUICSewWinVentoria::setFactory(new UICTalix0::CUICSewWinVentoria::CFactory(library.get()));
    }));
    // The window opens on the page the advisor's page model selects; with nothing chosen the
    // apply button applies nothing and still ends the window.
    const struct {
        const char* way;
        float page;
        const char* button;
    } ways[] = {
        {"fabric page's close button", 0.0F, "w0266"},    {"advice key", 0.0F, nullptr},
        {"technique page's close button", 1.0F, "w0266"}, {"results panel's apply button", 2.0F, "w0315"},
        {"results panel's close button", 2.0F, "w0266"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ASSERT_TRUE(onUi([&] { advice->getStateModel()->setValue(w.page); }));
        // The factory's show returns only when the modal dialog has ended: queued, not waited for.
        post([&] { UICSew::IUICSewWinVentoria::create(advice); });
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            bool open = false;
            EXPECT_TRUE(onUi([&] { open = UICSew::IUICSewWinVentoria::isWindowOpen(); }));
            return open;
        }));
        UIF::CUIFActionButton* close = nullptr;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* content = sewWindowFrontContent();
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(static_cast<UIF::CUIFDialog*>(content->Parent())->isModal());
            EXPECT_STREQ(content->getBitmapBaseName(), "_background");
            close = sewWindowButton(content, w.button != nullptr ? w.button : "w0266");
        }));
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(onUi([&] {
            if (w.button != nullptr) {
                close->click();
            } else {
                UICSew::IUICSewWinVentoria::create(advice);
            }
        }));
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            bool open = true;
            EXPECT_TRUE(onUi([&] { open = UICSew::IUICSewWinVentoria::isWindowOpen(); }));
            return !open && settledDialogs() == 0;
        }));
    }
    ASSERT_TRUE(onUi([&] {
        UICSew::IUICSewWinVentoria::deleteFactory();
        library.reset();
        advice->terminate();
        delete controller;
    }));
}

} // namespace sewingsubappwindowstest
