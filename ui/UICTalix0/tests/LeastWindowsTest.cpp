// The least windows of the UI, until the generated screens replace them, on the UI thread's
// window loop: each shows the texts its base's models offer, follows them while open, and its
// buttons run the base's actions.
#include "ui/UICTalix0/CUIWinClock.h"
#include "ui/UICTalix0/CUIWinExceptions.h"
#include "ui/UICTalix0/CUIWinMaintenance.h"
#include "ui/UICTalix0/CUIWinViolatedConditions.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CVariant.h"
#include "platform/RegistryStore.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: the fixture's test classes live outside it (see the unity batches of g++).
namespace leastwindowstest {

using uicutiltest::tempParameter;

// What one widget shows, as it draws it: its first text (its model's caption, else its own) and
// its second (its model's text, else its own).
std::vector<std::string> widgetTexts(UIF::CUIFWidget& widget)
{
    std::vector<std::string> texts;
    UIF::CUIFVisualAspect* aspect = widget.getCurrentVisualAspect();
    if (aspect == nullptr) {
        return texts;
    }
    UIF::CUIFPresentationModel* model = widget.getPresentationModel();
    const auto add = [&texts](UIF::IUIFTextProvider* provider) {
        const char* text = provider != nullptr ? provider->getText() : nullptr;
        if (text != nullptr) {
            texts.emplace_back(text);
        }
    };
    if (UIF::CUIFTextDescriptor* first = aspect->existingText()) {
        UIF::IUIFTextProvider* caption = model != nullptr ? model->getCaptionProvider() : nullptr;
        add(caption != nullptr ? caption : first->getProvider());
    }
    if (UIF::CUIFTextDescriptor* second = aspect->existingText2()) {
        UIF::IUIFTextProvider* text = model != nullptr ? model->getTextProvider() : nullptr;
        add(text != nullptr ? text : second->getProvider());
    }
    return texts;
}

// Every text shown under the thing, in the order of the widgets.
void collectTexts(GkThing* thing, std::vector<std::string>& texts)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(child)) {
            for (std::string& text : widgetTexts(*widget)) {
                texts.push_back(std::move(text));
            }
        }
        collectTexts(child, texts);
    }
}

// The touchable widget under the thing that shows the text, or null.
UIF::CUIFClickable* touchableShowing(GkThing* thing, const std::string& text)
{
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* clickable = dynamic_cast<UIF::CUIFClickable*>(child)) {
            for (const std::string& shown : widgetTexts(*clickable)) {
                if (shown == text) {
                    return clickable;
                }
            }
        }
        if (UIF::CUIFClickable* found = touchableShowing(child, text)) {
            return found;
        }
    }
    return nullptr;
}

class LeastWindows : public uicutiltest::WindowFixture {
protected:
    // The texts the window's content shows now (none while it has no content).
    std::vector<std::string> shown(UIF::CUIFWidget* content)
    {
        std::vector<std::string> texts;
        EXPECT_TRUE(onUi([&] {
            if (content != nullptr) {
                collectTexts(content, texts);
            }
        }));
        return texts;
    }
    static bool shows(const std::vector<std::string>& texts, const std::string& text)
    {
        for (const std::string& shownText : texts) {
            if (shownText == text) {
                return true;
            }
        }
        return false;
    }
    // Touches the widget of the content that shows the text, as the kit's click does.
    void touch(UIF::CUIFWidget* content, const std::string& text)
    {
        bool found = false;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFClickable* clickable = content != nullptr ? touchableShowing(content, text) : nullptr;
            found = clickable != nullptr;
            if (found) {
                clickable->click();
            }
        }));
        ASSERT_TRUE(found) << "no touchable widget shows \"" << text << "\"";
        ASSERT_TRUE(settle());
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    // The window's content, for the helpers above.
    template <class Window>
    UIF::CUIFWidget* contentOf(Window& window)
    {
        UIF::CUIFWidget* content = nullptr;
        EXPECT_TRUE(onUi([&] { content = window.getContent(); }));
        return content;
    }
};

} // namespace leastwindowstest

using namespace leastwindowstest;

TEST_F(LeastWindows, TheExceptionWindowShowsTheListedTextsAndItsButtonsClearTheListOrClose)
{
    UICUtil::CUIModelExceptions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelExceptions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<UICTalix0::CUIWinExceptions> window;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<UICTalix0::CUIWinExceptions>(model);
        model->onMsgException(MSBI::CMsgException(2, 3, "Motor overheated"));
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(window->isOpen());
    UIF::CUIFWidget* content = contentOf(*window);
    EXPECT_TRUE(shows(shown(content), "Motor overheated"));
    ASSERT_TRUE(onUi([&] { model->onMsgException(MSBI::CMsgException(2, 4, "Needle stuck")); }));
    EXPECT_TRUE(shows(shown(content), "Motor overheated\nNeedle stuck")) << "the text follows the list";

    touch(content, "OK");
    EXPECT_EQ(model->getEntryCount(), 0U) << "OK clears the list";
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);

    ASSERT_TRUE(onUi([&] { model->onMsgException(MSBI::CMsgException(2, 3, "Again")); }));
    ASSERT_TRUE(settle());
    content = contentOf(*window);
    EXPECT_TRUE(shows(shown(content), "Again"));
    touch(content, "Close");
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(model->getEntryCount(), 1U) << "Close leaves the list";

    // The window ends before the list: what its content showed was its own copy.
    ASSERT_TRUE(onUi([&] { window.reset(); }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(dialogs(), 0);
}

TEST_F(LeastWindows, TheConditionWindowShowsTheConditionNamesAndCancelCancelsThemAll)
{
    UICUtil::CUIModelViolatedConditions* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new UICUtil::CUIModelViolatedConditions(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<UICTalix0::CUIWinViolatedConditions> window;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<UICTalix0::CUIWinViolatedConditions>(model);
        model->updateCondition(3, false);
        model->updateCondition(5, false);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(window->isOpen());
    UIF::CUIFWidget* content = contentOf(*window);
    const std::string third = CCVI::getConditionItemName(3);
    const std::string fifth = CCVI::getConditionItemName(5);
    EXPECT_TRUE(shows(shown(content), third + "\n" + fifth));
    ASSERT_TRUE(onUi([&] { model->updateCondition(3, true); }));
    EXPECT_TRUE(shows(shown(content), fifth)) << "a fulfilled condition leaves the text";
    bool okEnabled = true;
    ASSERT_TRUE(onUi([&] { okEnabled = touchableShowing(content, "OK")->isEnabled(); }));
    EXPECT_EQ(okEnabled, model->needsUserConfirmation()) << "OK only while a confirmation is awaited";

    touch(content, "Cancel");
    EXPECT_EQ(model->getConditionCount(), 0U);
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);

    ASSERT_TRUE(onUi([&] { window.reset(); }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
}

TEST_F(LeastWindows, TheMaintenanceWindowSaysWhatIsDueAndItsOkAsksForTheCounterToBeReset)
{
    using Model = UICUtil::CUIModelMaintenance;
    Model* model = nullptr;
    std::unique_ptr<UICTalix0::CUIWinMaintenance> window;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        model = new Model;
        ASSERT_TRUE(model->create());
        ASSERT_TRUE(model->startOnThread(ui));
        model->initialize(UICI::CUIConfirmationTokenHandle());
        window = std::make_unique<UICTalix0::CUIWinMaintenance>(model);
        requests = std::make_unique<uicutiltest::ChangeRequests>(
            std::initializer_list<std::uint16_t>{Model::kStitchesOverLubrication, Model::kStitchesOverMaintenance});
    }));
    // The due reminder opens the window; its modal loop runs from the kit queue.
    std::atomic<bool> returned{false};
    post([&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            tempParameter(Model::kStitchesOverLubrication, 5));
        returned.store(true);
    });
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        bool open = false;
        return onUi([&] { open = window->isOpen(); }) && open;
    }));
    ASSERT_TRUE(settle());
    UIF::CUIFWidget* content = contentOf(*window);
    EXPECT_TRUE(shows(shown(content), UICTalix0::CUIWinMaintenance::kLubricationText));

    touch(content, "OK");
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"254=0"}));
    announce(tempParameter(Model::kStitchesOverMaintenance, 1));
    EXPECT_TRUE(shows(shown(content), UICTalix0::CUIWinMaintenance::kMaintenanceText)) << "the text follows";

    touch(content, "Close");
    ASSERT_TRUE(kvdtest::waitUntil([&] { return returned.load(); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);

    ASSERT_TRUE(onUi([&] {
        window.reset();
        model->terminate();
        requests.reset();
    }));
}

namespace leastwindowstest {

// The clock's host time of these tests: 09:05 local time on a fixed day.
std::time_t leastClockHostTime()
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 14;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class LeastClockWindow : public LeastWindows {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        LeastWindows::SetUp();
        registryFile = std::filesystem::temp_directory_path() /
                       ("least-clock-registry-" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(registryFile);
        store = std::make_unique<platform::RegistryStore>(registryFile.string());
    }
    void TearDown() override
    {
        store.reset();
        std::filesystem::remove(registryFile);
        LeastWindows::TearDown();
    }

    FwManualTickTimerFactory ticks;
    std::filesystem::path registryFile;
    std::unique_ptr<platform::RegistryStore> store;
};

} // namespace leastwindowstest

TEST_F(LeastClockWindow, ShowsTheTimeAndTheAlarmAndSetsTheTimeTheFieldsWereSteppedTo)
{
    std::unique_ptr<UICUtil::CUIClock> clock;
    UICTalix0::CUIWinClock* window = nullptr;
    ASSERT_TRUE(onUi([&] {
        clock = std::make_unique<UICUtil::CUIClock>(store.get(), &leastClockHostTime);
        window = new UICTalix0::CUIWinClock(nullptr);
        window->execute(0.0f);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(window->isOpen());
    UIF::CUIFWidget* content = contentOf(*window);
    const std::vector<std::string> texts = shown(content);
    for (const char* text : {UICTalix0::CUIWinClock::kTimeText, "09", "05", UICTalix0::CUIWinClock::kAlarmText}) {
        EXPECT_TRUE(shows(texts, text)) << text;
    }

    touch(content, "09");
    touch(content, "05");
    EXPECT_TRUE(shows(shown(content), "10"));
    EXPECT_TRUE(shows(shown(content), "06"));
    touch(content, "Set");
    int hour = 0;
    int minute = 0;
    ASSERT_TRUE(onUi([&] {
        hour = clock->getHour();
        minute = clock->getMinute();
    }));
    EXPECT_EQ(hour, 10);
    EXPECT_EQ(minute, 6);

    touch(content, "Close");
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);
    ASSERT_TRUE(onUi([&] {
        window->dispose();
        clock.reset();
    }));
}
