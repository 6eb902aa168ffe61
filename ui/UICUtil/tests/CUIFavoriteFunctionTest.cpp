// The favourite key on widgets shown in the UI thread's window loop: the chosen number (5 without
// its parameter), the first of two widgets under one number, registrations through the screens'
// actions, and a service-less process.
#include "ui/UICUtil/services/CUIFavoriteFunction.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using UICUtil::CUIFavoriteFunction;

// A shown widget that counts the presses it gets. Larger than the panel's pool blocks: from the heap.
class FfnWidget : public UIF::CUIFPanel {
public:
    // The two operators belong together: a block taken from the heap must also go back to the
    // heap, whatever the base class uses.
    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* block) { ::operator delete(block); }
    explicit FfnWidget(std::int16_t x) : UIF::CUIFPanel(x, 0, 20, 20, 0, 0) {}
    // Counts the pointer going down and nothing else, so one click counts once. The message then
    // goes on to the panel, which handles it as usual.
    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type == GkMessage::kPointerDown) {
            ++presses;
        }
        return UIF::CUIFPanel::Message(message);
    }
    int presses = 0;
};

class FavoriteFunction : public uicutiltest::WindowFixture {
protected:
    void SetUp() override
    {
        uicutiltest::WindowFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            service = std::make_unique<CUIFavoriteFunction>();
            ASSERT_TRUE(service->create());
            // The widgets start at 0, 30 and 60 and are 20 wide, so they never overlap and a press
            // can hit only the widget it was meant for.
            for (std::int16_t i = 0; i < 3; ++i) {
                auto* widget = new FfnWidget(static_cast<std::int16_t>(30 * i));
                GkThing::GetPresentationManager()->Add(widget, true);
                widgets.push_back(widget);
            }
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            // The service knows the widgets by plain pointers, so it ends before they are
            // destroyed.
            service->terminate();
            service.reset();
            for (FfnWidget* widget : widgets) {
                widget->destroyLater();
            }
        }));
        // The widgets are destroyed later and not at once, so the UI thread gets the time for it
        // before the window support is taken down.
        ASSERT_TRUE(settle());
        uicutiltest::WindowFixture::TearDown();
    }
    // The favourite key, then the presses of each widget.
    std::vector<int> pressKey()
    {
        std::vector<int> presses;
        EXPECT_TRUE(onUi([&] { CUIFavoriteFunction::getInvokeAction()->execute(0.0f); }));
        // The press reaches the widget through the window loop, so the counts are read only after
        // the loop has come to rest.
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] {
            for (FfnWidget* widget : widgets) {
                presses.push_back(widget->presses);
            }
        }));
        return presses;
    }
    // Puts the parameter straight into the service's own set, so the new number counts at once,
    // without a message.
    void choose(std::int32_t number)
    {
        ASSERT_TRUE(onUi([&] {
            PARI::ParameterPtr parameter(new PARI::CParameter(CUIFavoriteFunction::kFavoriteFunction));
            parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(number)));
            service->getFavorites().getParameterSet().insertParameter(parameter);
        }));
    }
    // Must be called on the UI thread. A new action has no holder yet; the reference taken here
    // keeps it alive while it runs, and the release lets it go.
    void run(UICI::IUIAction* action)
    {
        ASSERT_NE(action, nullptr);
        action->addRef();
        action->execute(0.0f);
        action->release();
    }

    std::unique_ptr<CUIFavoriteFunction> service;
    std::vector<FfnWidget*> widgets;
};

TEST_F(FavoriteFunction, WithoutItsParameterTheKeyClicksTheFirstWidgetOfFunctionFive)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunction(), 5);
        CUIFavoriteFunction::registerWidget(3, widgets[0]);
        CUIFavoriteFunction::registerWidget(5, widgets[1]);
        CUIFavoriteFunction::registerWidget(5, widgets[2]);
    }));
    // Two widgets offer 5 and the one registered first gets the press.
    EXPECT_EQ(pressKey(), (std::vector<int>{0, 1, 0}));
    choose(3);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunction(), 3); }));
    EXPECT_EQ(pressKey(), (std::vector<int>{1, 1, 0}));
    choose(9);
    EXPECT_EQ(pressKey(), (std::vector<int>{1, 1, 0})) << "no widget offers 9";
    // A text value is no number: back to 5.
    ASSERT_TRUE(onUi([&] {
        PARI::ParameterPtr parameter(new PARI::CParameter(CUIFavoriteFunction::kFavoriteFunction));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::string("three"))));
        service->getFavorites().getParameterSet().insertParameter(parameter);
        // The fallback depends on the kind of value: the parameter is there, but its text cannot
        // be used as a number.
        EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunction(), 5);
    }));
}

TEST_F(FavoriteFunction, TheScreensActionsRegisterAndOneUnregisterRemovesEveryEntryOfTheWidget)
{
    ASSERT_TRUE(onUi([&] {
        run(CUIFavoriteFunction::createActionRegisterWidget(5, widgets[0]));
        run(CUIFavoriteFunction::createActionRegisterWidget(5, widgets[0]));
        run(CUIFavoriteFunction::createActionRegisterWidget(5, widgets[1]));
        // Registering the same widget twice keeps two entries. Unregistering it once removes both,
        // so 3 becomes 1 and the key then finds the second widget.
        EXPECT_EQ(service->getEntryCount(), 3u);
        run(CUIFavoriteFunction::createActionUnregisterWidget(widgets[0]));
        EXPECT_EQ(service->getEntryCount(), 1u);
    }));
    EXPECT_EQ(pressKey(), (std::vector<int>{0, 1, 0}));
}

TEST_F(FavoriteFunction, WithoutAServiceTheOperationsDoNothing)
{
    // Actions that widgets keep beyond the service: a window deleted at the program's end runs them.
    std::vector<UICI::IUIAction*> kept;
    ASSERT_TRUE(onUi([&] {
        kept = {CUIFavoriteFunction::getInvokeAction(), CUIFavoriteFunction::createActionRegisterWidget(5, widgets[0]),
                CUIFavoriteFunction::createActionUnregisterWidget(widgets[0])};
        for (UICI::IUIAction* action : kept) {
            // These references keep the actions alive after the service has gone, so they can
            // still be run below.
            action->addRef();
        }
        // With this entry a press that still got through would show up in the count checked at the
        // end.
        CUIFavoriteFunction::registerWidget(5, widgets[0]);
        service->terminate();
        EXPECT_EQ(CUIFavoriteFunction::getInvokeAction(), nullptr) << "terminated";
        service.reset();
        EXPECT_EQ(CUIFavoriteFunction::getInvokeAction(), nullptr);
        EXPECT_EQ(CUIFavoriteFunction::createActionRegisterWidget(5, widgets[0]), nullptr);
        EXPECT_EQ(CUIFavoriteFunction::createActionUnregisterWidget(widgets[0]), nullptr);
        EXPECT_EQ(CUIFavoriteFunction::getFavoriteFunction(), 5);
        CUIFavoriteFunction::registerWidget(5, widgets[0]);
        CUIFavoriteFunction::unregisterWidget(widgets[0]);
        CUIFavoriteFunction::invokeFavoriteFunction();
        for (UICI::IUIAction* action : kept) {
            action->execute(0.0f);
            action->release();
        }
        // TearDown calls terminate() on the service, so there has to be one again. Its empty list
        // also shows that the calls made without a service left nothing behind.
        service = std::make_unique<CUIFavoriteFunction>();
        EXPECT_EQ(service->getEntryCount(), 0u);
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(widgets[0]->presses, 0); }));
}

// No widget is shown here, so the plain model fixture is enough. The ending DeathTest makes
// googletest run this suite ahead of the others.
class FavoriteFunctionDeathTest : public uicutiltest::ModelFixture {};

TEST_F(FavoriteFunctionDeathTest, ASecondServiceGoesToTheAssertionHandler)
{
    std::unique_ptr<CUIFavoriteFunction> first;
    ASSERT_TRUE(onUi([&] { first = std::make_unique<CUIFavoriteFunction>(); }));
    // The second service is made in a child process, so the first one here lives on. The pattern
    // names the source file and line of the assertion and has to follow when that line moves.
    EXPECT_DEATH(CUIFavoriteFunction second, "CUIFavoriteFunction\\.cpp:37");
    ASSERT_TRUE(onUi([&] { first.reset(); }));
}

} // namespace
