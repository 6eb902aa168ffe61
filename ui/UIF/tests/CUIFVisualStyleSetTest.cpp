// Visual style sets: which widgets a style reaches by kind and bitmap base name (the widget's own
// name, or the nearest named ancestor for names without '_', never "self"), what it copies into
// the aspect of the current state, and that the widget applies the installed set before it draws.
#include "ui/UIF/looks/CUIFVisualStyleSet.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFVisualStyle.h"
#include "ui/UIF/looks/CUIFVisualStyleKind.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/tests/UifTestSupport.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <memory>

namespace uifstyletest {

using UIF::CUIFVisualAspect;
using UIF::CUIFVisualStyle;
using UIF::CUIFVisualStyleKind;
using UIF::CUIFVisualStyleSet;
using uiftest::TestWidget;

constexpr std::uint32_t kStyled = 0x00123456;
constexpr std::uint32_t kOwn = 0x00ABCDEF;

class StylePicture : public UIF::IUIFBitmapProvider {
public:
    const GkBitmap* getBitmap() override { return nullptr; }
};

// A set with one kind table (kind 4) whose styles fill the normal state with kStyled.
class UifVisualStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_kind = new CUIFVisualStyleKind(4);
        ASSERT_TRUE(m_set.add(m_kind));
    }

    // A style under the name that gives the normal (or another) state a fill only.
    CUIFVisualStyle* addFillStyle(const char* name, int state = CUIFVisualAspect::kNormal)
    {
        auto* style = new CUIFVisualStyle(name);
        auto* aspect = new CUIFVisualAspect(state);
        aspect->fillColor().setRgbValue(kStyled).setHasValue(true);
        style->add(aspect);
        EXPECT_TRUE(m_kind->add(style));
        return style;
    }

    // A widget of kind 4 with its own fill in the normal state.
    static std::unique_ptr<TestWidget> widgetNamed(const char* name)
    {
        auto widget = std::make_unique<TestWidget>(0, 0, 10, 10);
        widget->kind = 4;
        widget->setBitmapBaseName(name);
        own(*widget, CUIFVisualAspect::kNormal);
        return widget;
    }

    static CUIFVisualAspect* own(TestWidget& widget, int state)
    {
        CUIFVisualAspect* aspect = widget.getVisualAspect(state);
        aspect->fillColor().setRgbValue(kOwn).setHasValue(true);
        aspect->frameColor().setRgbValue(kOwn).setHasValue(true);
        aspect->frameStyle() = 2;
        return aspect;
    }

    static std::uint32_t fillOf(TestWidget& widget, int state = CUIFVisualAspect::kNormal)
    {
        return widget.findVisualAspect(state)->fillColor().getValue();
    }

    CUIFVisualStyleSet m_set{"0"};
    CUIFVisualStyleKind* m_kind = nullptr;
};

} // namespace uifstyletest

using uifstyletest::kOwn;
using uifstyletest::kStyled;
using uifstyletest::StylePicture;
using uifstyletest::UifVisualStyle;
using UIF::CUIFBitmapDescriptor;
using UIF::CUIFVisualAspect;
using UIF::CUIFVisualStyle;
using UIF::CUIFVisualStyleKind;
using UIF::CUIFVisualStyleSet;
using UIF::CUIFWidget;
using uiftest::Held;
using uiftest::TestWidget;

TEST_F(UifVisualStyle, underscoreNamesStyleOnlyTheirOwnWidgetOtherNamesTheWholeSubtree)
{
    addFillStyle("_dialogbar");
    addFillStyle("menu");
    addFillStyle("self");

    // bar (_dialogbar) > inBar (unnamed); menu (menu) > inMenu (unnamed) > deeper (_other)
    auto bar = widgetNamed("_dialogbar");
    auto* inBar = widgetNamed(nullptr).release();
    bar->Add(inBar, false);
    auto menu = widgetNamed("menu");
    auto* inMenu = widgetNamed(nullptr).release();
    menu->Add(inMenu, false);
    auto* deeper = widgetNamed("_other").release();
    inMenu->Add(deeper, false);
    auto self = widgetNamed("self");
    auto* inSelf = widgetNamed(nullptr).release();
    self->Add(inSelf, false);
    // A widget under a thing that is no widget: the walk ends there.
    GkThing plain(GkRectangle(0, 0, 50, 50), 0, 1);
    auto* underPlain = widgetNamed(nullptr).release();
    plain.Add(underPlain, false);

    struct Case {
        const char* what;
        TestWidget* widget;
        std::uint32_t fill;
    };
    const Case cases[] = {
        {"_dialogbar itself", bar.get(), kStyled}, {"inside _dialogbar", inBar, kOwn},
        {"menu itself", menu.get(), kStyled},      {"inside menu", inMenu, kStyled},
        {"_other inside menu", deeper, kStyled},   {"self", self.get(), kOwn},
        {"inside self", inSelf, kStyled},          {"under a plain thing", underPlain, kOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_set.apply(c.widget);
        EXPECT_EQ(fillOf(*c.widget), c.fill);
    }
}

TEST_F(UifVisualStyle, theNearestStyledAncestorWins)
{
    auto* outerStyle = addFillStyle("outer");
    auto* innerStyle = new CUIFVisualStyle("inner");
    auto* aspect = new CUIFVisualAspect(CUIFVisualAspect::kNormal);
    aspect->fillColor().setRgbValue(0x00777777).setHasValue(true);
    innerStyle->add(aspect);
    m_kind->add(innerStyle);
    ASSERT_NE(outerStyle, nullptr);

    auto outer = widgetNamed("outer");
    auto* inner = widgetNamed("inner").release();
    outer->Add(inner, false);
    auto* leaf = widgetNamed(nullptr).release();
    inner->Add(leaf, false);
    m_set.apply(leaf);
    EXPECT_EQ(fillOf(*leaf), 0x00777777U);
}

TEST_F(UifVisualStyle, aStyleCopiesOnlyWhatItSpecifiesIntoTheCurrentStateAspect)
{
    addFillStyle("button", CUIFVisualAspect::kSelected);
    auto widget = widgetNamed("button");
    CUIFVisualAspect* selected = own(*widget, CUIFVisualAspect::kSelected);

    // Normal state: the style has no aspect for it.
    m_set.apply(widget.get());
    EXPECT_EQ(fillOf(*widget), kOwn);
    EXPECT_EQ(fillOf(*widget, CUIFVisualAspect::kSelected), kOwn);

    widget->model()->setSelected(true);
    m_set.apply(widget.get());
    EXPECT_EQ(selected->fillColor().getValue(), kStyled);
    EXPECT_EQ(selected->frameColor().getValue(), kOwn);
    EXPECT_EQ(selected->frameStyle(), 2);
    EXPECT_EQ(fillOf(*widget), kOwn);

    // A widget without an aspect for its current state is left alone and gets none.
    auto bare = widgetNamed("button");
    bare->model()->setSelected(true);
    bare->model()->setEnabled(false);
    m_set.apply(bare.get());
    EXPECT_EQ(bare->findVisualAspect(CUIFVisualAspect::kSelectedDisabled), nullptr);

    // Another kind has no table.
    auto list = widgetNamed("button");
    list->kind = 5;
    list->model()->setSelected(true);
    CUIFVisualAspect* listSelected = own(*list, CUIFVisualAspect::kSelected);
    m_set.apply(list.get());
    EXPECT_EQ(listSelected->fillColor().getValue(), kOwn);
}

TEST_F(UifVisualStyle, picturesAreCopiedOnlyIntoSlotsBothSidesHave)
{
    Held<StylePicture> styled;
    Held<StylePicture> widgetOwn;
    auto* style = new CUIFVisualStyle("pic");
    auto* aspect = new CUIFVisualAspect(CUIFVisualAspect::kNormal);
    aspect->frameStyle() = 7;
    aspect->bitmap()->setProvider(styled.get());
    aspect->bitmap()->setDrawMode(CUIFBitmapDescriptor::kTiled);
    aspect->bitmap2()->setDrawMode(CUIFBitmapDescriptor::kDimmed);
    style->add(aspect);
    m_kind->add(style);

    auto widget = widgetNamed("pic");
    CUIFVisualAspect* normal = widget->findOwnVisualAspect(CUIFVisualAspect::kNormal);
    normal->bitmap()->setProvider(widgetOwn.get());
    m_set.apply(widget.get());
    EXPECT_EQ(normal->frameStyle(), 7);
    EXPECT_EQ(normal->existingBitmap()->getProvider(), styled.get());
    EXPECT_EQ(normal->existingBitmap()->getDrawMode(), CUIFBitmapDescriptor::kTiled);
    EXPECT_EQ(widgetOwn->getCount(), 1);
    EXPECT_EQ(normal->existingBitmap2(), nullptr);
    // Colours the style leaves unspecified stay.
    EXPECT_EQ(normal->fillColor().getValue(), kOwn);
}

TEST_F(UifVisualStyle, theFirstEntryOfAKeyStays)
{
    auto* style = new CUIFVisualStyle("x");
    Held<CUIFVisualAspect> first(CUIFVisualAspect::kSelected);
    Held<CUIFVisualAspect> second(CUIFVisualAspect::kSelected);
    EXPECT_TRUE(style->add(first.get()));
    EXPECT_FALSE(style->add(second.get()));
    EXPECT_FALSE(style->add(nullptr));
    EXPECT_EQ(first->getCount(), 2);
    EXPECT_EQ(second->getCount(), 1);
    EXPECT_TRUE(m_kind->add(style));

    auto duplicate = std::make_unique<CUIFVisualStyle>("x");
    EXPECT_FALSE(m_kind->add(duplicate.get()));
    auto otherKind = std::make_unique<CUIFVisualStyleKind>(4);
    EXPECT_FALSE(m_set.add(otherKind.get()));
}

TEST_F(UifVisualStyle, theInstalledSetIsAppliedBeforeAWidgetDraws)
{
    gktest::KitSession kit;
    addFillStyle("menu");
    auto* widget = widgetNamed("menu").release();
    kit.Manager().Add(widget, false);
    CUIFWidget::setStyleHook(&m_set);
    kit.Manager().Invalidate(kit.Manager().RealRect());
    kit.Manager().Draw();
    CUIFWidget::setStyleHook(nullptr);
    EXPECT_EQ(fillOf(*widget), kStyled);
    EXPECT_EQ(kit.Shown().At(5, 5), kStyled);
}
