// The least windows of the sewing sub-applications on the UI thread's window loop: the sewing and
// stitch-regulator screens show their names (the sewing screen its preview and number text only
// with a sewing UI controller) and go when closed; the advice window's factory opens the advice
// window modally with its name, and its Close button and a second request of the advice key each
// end it.
#include "ui/UICTalix0/CLeastText.h"
#include "ui/UICTalix0/CUICSewWinVentoria.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/CUIWinSewing.h"
#include "ui/UICTalix0/CUIWinZRL.h"

#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the fixture's test classes live outside it (see the unity batches of g++).
namespace sewingleastwindowstest {

// The fixed texts under the thing, in the order of the widgets.
void sewLeastTexts(GkThing* thing, std::vector<std::string>& texts)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(child)) {
            if (auto* text = dynamic_cast<UICTalix0::CLeastText*>(widget->getPresentationModel())) {
                texts.push_back(text->getText());
            }
        }
        sewLeastTexts(child, texts);
    }
}

// The content of the front dialog, or null.
UIF::CUIFWidget* sewLeastFrontContent()
{
    auto* dialog = dynamic_cast<UIF::CUIFDialog*>(GkThing::GetPresentationManager()->FirstChild());
    return dialog != nullptr ? dynamic_cast<UIF::CUIFWidget*>(dialog->getContent()) : nullptr;
}

class SewingLeastWindows : public uicutiltest::WindowFixture {
protected:
    // The dialogs on the screen once the UI thread has handled what is queued.
    int settledDialogs()
    {
        EXPECT_TRUE(onUi([] {}));
        EXPECT_TRUE(onUi([] {}));
        return dialogs();
    }
};

TEST_F(SewingLeastWindows, TheSewingScreensShowTheirNamesAndGoWhenClosed)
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
        sewingWindow->show(GkThing::GetPresentationManager());
        sewingWindow->show(GkThing::GetPresentationManager());
        sewingWindow->show(nullptr);
    }));
    EXPECT_EQ(settledDialogs(), 1) << "shown once";
    std::vector<std::string> texts;
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(sewLeastFrontContent(), sewingWindow->getContent());
        EXPECT_EQ(sewingWindow->getPreview(), nullptr) << "no preview without a controller";
        sewLeastTexts(sewingWindow->getContent(), texts);
    }));
    EXPECT_EQ(texts, std::vector<std::string>{"CUIWinSewing"});

    ASSERT_TRUE(onUi([&] { regulatorWindow->show(GkThing::GetPresentationManager()); }));
    EXPECT_EQ(settledDialogs(), 2);
    texts.clear();
    ASSERT_TRUE(onUi([&] { sewLeastTexts(regulatorWindow->getContent(), texts); }));
    EXPECT_EQ(texts, std::vector<std::string>{"CUIWinZRL"});

    ASSERT_TRUE(onUi([&] {
        sewingWindow->close();
        EXPECT_FALSE(sewingWindow->isShown());
        regulatorWindow.reset();
    }));
    EXPECT_EQ(settledDialogs(), 0) << "closed, and closed with its adapter";
    ASSERT_TRUE(onUi([&] {
        sewingWindow.reset();
        delete sewing;
        delete regulator;
    }));
}

TEST_F(SewingLeastWindows, TheAdviceFactoryOpensItsWindowModallyAndCloseOrTheKeyEndsIt)
{
    fsatest::MachineFilesRoot root("sewleastadvice");
    root.put("V/SewVentoria1.xml", "<root>\n<SewVentoria ID=\"1\">\n<Fabrics>\n</Fabrics>\n</SewVentoria>\n</root>\n");
    UICSew::CUICSewControl* controller = nullptr;
    UICSew::CUICSewVentoria* advice = nullptr;
    ASSERT_TRUE(onUi([&] {
        controller = new UICSew::CUICSewControl(ui);
        advice = new UICSew::CUICSewVentoria(controller);
        EXPECT_TRUE(advice->create());
        UICSew::IUICSewWinVentoria::setFactory(new UICTalix0::CUICSewWinVentoria::CFactory);
    }));
    for (const char* way : {"close button", "advice key"}) {
        SCOPED_TRACE(way);
        // The factory's show returns only when the modal dialog has ended: queued, not waited for.
        post([&] { UICSew::IUICSewWinVentoria::create(advice); });
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            bool open = false;
            EXPECT_TRUE(onUi([&] { open = UICSew::IUICSewWinVentoria::isWindowOpen(); }));
            return open;
        }));
        std::vector<std::string> texts;
        UIF::CUIFActionButton* close = nullptr;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFWidget* content = sewLeastFrontContent();
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(static_cast<UIF::CUIFDialog*>(content->Parent())->isModal());
            sewLeastTexts(content, texts);
            for (GkThing* child = content->FirstChild(); child != nullptr; child = child->NextSibling()) {
                if (auto* button = dynamic_cast<UIF::CUIFActionButton*>(child)) {
                    close = button;
                }
            }
        }));
        EXPECT_EQ(texts, std::vector<std::string>{"CUICSewWinVentoria"});
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(onUi([&] {
            if (std::string(way) == "close button") {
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
        advice->terminate();
        delete controller;
    }));
}

} // namespace sewingleastwindowstest
