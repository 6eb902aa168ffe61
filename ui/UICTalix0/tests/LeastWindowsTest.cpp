// The least windows of the UI, until the generated screens replace them, on the UI thread's
// window loop: each shows the texts its base's models offer, follows them while open, and its
// buttons run the base's actions.
#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"

#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFClickable.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(LeastWindows, TheBobbinWinderWindowShowsTheSpeedAndItsFieldsAskForItOneStepLowerOrHigher)
{
    using Model = UICUtil::CUIModelBobbinWinderSpeed;
    constexpr std::uint16_t kSpeed = UICTalix0::CUIWinBobbinWinderSpeed::kWinderSpeed;
    Model* model = nullptr;
    ASSERT_TRUE(onUi([&] { model = new Model(nullptr); }));
    ASSERT_TRUE(bringUp(*model));
    std::unique_ptr<UICTalix0::CUIWinBobbinWinderSpeed> window;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
    ASSERT_TRUE(onUi([&] {
        window = std::make_unique<UICTalix0::CUIWinBobbinWinderSpeed>(model);
        model->setAllowedInRunMode(true);
        requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{kSpeed});
    }));
    announce(tempParameter(Model::kWinderActivated, true));
    ASSERT_TRUE(window->isOpen());
    PARI::ParameterPtr speed(new PARI::CParameter(kSpeed));
    speed->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{40})));
    speed->setMinValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
    speed->setMaxValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{100})));
    announce(PARI::ParameterConstPtr(speed));
    UIF::CUIFWidget* content = contentOf(*window);
    const std::vector<std::string> texts = shown(content);
    EXPECT_TRUE(shows(texts, UICTalix0::CUIWinBobbinWinderSpeed::kTitle));
    EXPECT_TRUE(shows(texts, "40")) << "the speed as its parameter reports it";

    touch(content, "+");
    touch(content, "-");
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"258=41", "258=39"}))
        << "each field asks for one step from the reported speed";
    touch(content, "Close");
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(dialogs(), 0);

    ASSERT_TRUE(onUi([&] {
        window.reset();
        requests.reset();
    }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] { delete model; }));
}
