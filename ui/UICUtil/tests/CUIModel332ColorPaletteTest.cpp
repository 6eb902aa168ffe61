// The 3-3-2 palette drawn as a 16 x 16 grid into a widget's client rectangle, and the key-state
// models that follow one console key, made for a key code or a virtual function.
#include "ui/UICUtil/models/CUIModel332ColorPalette.h"
#include "ui/UICUtil/models/CUIModelKeyState.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkKitSession.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/tests/VfmTestSupport.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/tests/UifTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// White serves as the ground painted before the palette, so a pixel that still has this value was
// either left alone by the drawing or filled with white itself.
constexpr std::uint32_t kPaletteWhite = 0x00FFFFFF;

// Each test gets its own kit session, the screen that the palette is drawn to and read back from.
// The session is made after the services are up and goes before they are taken down.
class CUIModel332ColorPaletteTest : public uiftest::ServicesTest {
protected:
    void SetUp() override
    {
        uiftest::ServicesTest::SetUp();
        session = std::make_unique<gktest::KitSession>();
    }
    void TearDown() override
    {
        session.reset();
        uiftest::ServicesTest::TearDown();
    }
    // The palette drawn by its provider into a thing of the rectangle over a white ground, as a
    // widget draws a provider that gives no bitmap.
    gktest::Picture drawn(const GkRectangle& rect)
    {
        // Without a frame the client rectangle is the whole rectangle, which is why the tests can
        // compute cell positions straight from the corner they pass in.
        auto* thing = new GkThing(rect, 7, GkThing::kFrameNone);
        session->Manager().Add(thing, false);
        auto* palette = new UICUtil::CUIModel332ColorPalette;
        // The provider comes from the palette, so the reference is held until the drawing has
        // ended and given back only then.
        palette->addRef();
        UIF::IUIFBitmapProvider* provider = palette->getBitmapProvider();
        EXPECT_EQ(provider->getBitmap(), nullptr);
        session->Screen().Invalidate(GkRectangle(0, 0, 479, 271));
        thing->BeginDraw();
        // The ground has to come before the palette: painted afterwards it would cover the cells,
        // and left out there would be no known colour to tell undrawn pixels by.
        session->Screen().Rectangle(thing, thing->RealRect(), GkDrawColor(0, kPaletteWhite, GkDrawColor::kFill), 0);
        provider->draw(thing, UIF::CUIFPlacement(), 0, thing->ClientRect(), nullptr);
        thing->EndDraw();
        palette->release();
        return session->Shown();
    }

    std::unique_ptr<gktest::KitSession> session;
};

TEST_F(CUIModel332ColorPaletteTest, CodesRunLeftToRightThenDownInCellsOfASixteenthOfTheClientArea)
{
    // 160 x 96: cells of 10 x 6 pixels from (20, 30).
    const gktest::Picture shown = drawn(GkRectangle(20, 30, 179, 125));
    struct Cell {
        int code;
        std::uint32_t colour;
    };
    // The codes hold three bits of red, three of green and two of blue, from the top down. 17 is
    // 000 100 01, green level 4 and blue level 1, giving 0x99 and 0x44; 254 is 111 111 10, blue
    // level 2, giving 0xBB. The levels are not even steps, which would make blue 0x55 and 0xAA.
    // 224, 28 and 3 each fill one component.
    const Cell cells[] = {
        {0, 0x00000000}, {17, 0x00009944}, {224, 0x00FF0000}, {3, 0x000000FF}, {28, 0x0000FF00}, {254, 0x00FFFFBB},
    };
    for (const Cell& cell : cells) {
        // The low four bits of the code give the column and the rest the row. Code 254 is column
        // 14, row 15, so its cell starts at (160, 120).
        const int x = 20 + cell.code % 16 * 10;
        const int y = 30 + cell.code / 16 * 6;
        EXPECT_EQ(shown.At(x + 5, y + 3), cell.colour) << cell.code << ": the inside";
        EXPECT_EQ(shown.At(x, y + 3), 0U) << cell.code << ": the black outline";
    }
    // Code 17 is drawn from (10, 6) to (20, 12); the next cell overdraws its right and lower edges.
    EXPECT_EQ(shown.At(20 + 10, 30 + 6), 0U);
    // Offsets 19 and 11 are the last column and row of the 10 x 6 cell. They still show the fill,
    // because the closing outline runs at 20 and 12, where the neighbours begin.
    EXPECT_EQ(shown.At(20 + 19, 30 + 11), 0x00009944U);
    EXPECT_EQ(shown.At(20 + 20, 30 + 8), 0U) << "the left edge of code 18";
    // Code 255, the last, lies at the bottom right; its far edges fall outside the client area.
    EXPECT_EQ(shown.At(20 + 155, 30 + 93), kPaletteWhite);
    // Column 180 is the first one right of the widget. It is compared with a pixel far away, so
    // the test needs no knowledge of the screen's own ground colour.
    EXPECT_EQ(shown.At(180, 60), shown.At(300, 200)) << "nothing beyond the widget";
}

// The rectangle is 10 pixels wide and 160 high. In whole numbers 10 / 16 is 0 and 160 / 16 is 10,
// so all sixteen cells of a row collapse onto the left edge while the rows keep their height.
TEST_F(CUIModel332ColorPaletteTest, AClientAreaNarrowerThanSixteenPixelsDrawsEveryRowInOneColumn)
{
    const gktest::Picture shown = drawn(GkRectangle(40, 40, 49, 199));
    // Steps of 5 meet every row of 10 pixels twice, at its upper edge and in its middle.
    for (int y = 40; y < 40 + 16 * 10; y += 5) {
        EXPECT_NE(shown.At(40, y), kPaletteWhite) << y;
        EXPECT_EQ(shown.At(41, y), kPaletteWhite) << y << ": the cells have no width";
    }
}

// ---- Key states --------------------------------------------------------------------------------

class CUIModelKeyStateTest : public uicutiltest::ModelFixture {
protected:
    void TearDown() override
    {
        // The key code map is a single shared instance, so one made by a test must not be left for
        // the next. This also runs after the test that never makes one.
        VFM::CKeyCodeMap::deleteInstance();
        uicutiltest::ModelFixture::TearDown();
    }
    // The report is sent on the UI thread and settled, so the caller can check the model on the
    // next line. A failed ASSERT leaves only this helper, not the test that called it.
    void key(std::int32_t code, bool pressed)
    {
        ASSERT_TRUE(onUi([&] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(code, pressed); }));
        ASSERT_TRUE(settle());
    }
    // A model made on the UI thread, observed by the counter, with the test's reference.
    UICUtil::CUIModelKeyState* made(const std::function<UICUtil::CUIModelKeyState*()>& make)
    {
        UICUtil::CUIModelKeyState* model = nullptr;
        EXPECT_TRUE(onUi([&] {
            model = make();
            model->addRef();
            model->addObserver(&observer);
        }));
        return model;
    }
    // The observer goes first, since the release may be the last one and end the model. Every
    // model from made() needs exactly one call of this.
    void drop(UICUtil::CUIModelKeyState* model)
    {
        EXPECT_TRUE(onUi([&] {
            model->removeObserver(&observer);
            model->release();
        }));
    }

    // One counter observes all models of a test, so its count is the sum of their notifications.
    uicutiltest::CountingObserver observer;
};

TEST_F(CUIModelKeyStateTest, AModelIsSelectedWhileItsKeyIsHeldAndIgnoresOtherKeys)
{
    UICUtil::CUIModelKeyState* model = made([] { return new UICUtil::CUIModelKeyState(std::uint16_t{5}); });
    EXPECT_TRUE(model->isEnabled());
    EXPECT_FALSE(model->isSelected());
    // Receivers are counted per key code: the model is registered for 5 alone, which is why key 6
    // cannot reach it.
    EXPECT_EQ(KICI::CMsgKICKeyStateChanged::getReceiverCount(5), 1U);

    key(5, true);
    EXPECT_TRUE(model->isSelected());
    EXPECT_EQ(observer.count, 1);
    key(6, true);
    EXPECT_TRUE(model->isSelected());
    EXPECT_EQ(observer.count, 1) << "other keys change nothing";
    key(5, false);
    EXPECT_FALSE(model->isSelected());
    EXPECT_EQ(observer.count, 2);

    drop(model);
    EXPECT_EQ(KICI::CMsgKICKeyStateChanged::getReceiverCount(5), 0U) << "the last release unregisters";
}

// Function 30 has the keys 7 and 9, function 13 has an entry without keys, and function 47 has no
// entry. The last two end alike: key code 0 and disabled, but still a usable model rather than
// null.
TEST_F(CUIModelKeyStateTest, AFunctionsModelFollowsTheFirstKeyOfItsEntryOrStaysUnregistered)
{
    VFM::CKeyCodeMap::createInstance(vfmtest::loaderOf(vfmtest::mapXml({{30, true, {7, 9}}, {13, true, {}}})));
    auto* factory = new UICUtil::CUIModelKeyState::CUIModelKeyStateFactory;
    EXPECT_TRUE(factory->resolveRelations());
    // A start without a thread is refused, and the refusal does not spoil the proper start that
    // follows.
    EXPECT_FALSE(factory->startOnThread(nullptr));
    EXPECT_TRUE(factory->startOnThread(ui));
    UICUtil::CUIModelKeyState* mapped = made([&] { return factory->createFunctionKeyStateModel(30); });
    UICUtil::CUIModelKeyState* noKeys = made([&] { return factory->createFunctionKeyStateModel(13); });
    UICUtil::CUIModelKeyState* unknown = made([&] { return factory->createFunctionKeyStateModel(47); });
    // The models must keep working once their factory has ended; everything below uses only the
    // models.
    factory->terminate();

    EXPECT_EQ(mapped->getKeyCode(), 7);
    EXPECT_TRUE(mapped->isEnabled());
    for (UICUtil::CUIModelKeyState* model : {noKeys, unknown}) {
        EXPECT_EQ(model->getKeyCode(), 0);
        EXPECT_FALSE(model->isEnabled());
    }
    key(9, true);
    EXPECT_FALSE(mapped->isSelected()) << "only the first key of the list";
    key(7, true);
    EXPECT_TRUE(mapped->isSelected());
    // The models without a key never change.
    key(0, true);
    EXPECT_FALSE(noKeys->isSelected());
    EXPECT_FALSE(unknown->isSelected());
    // The single notification is the press of 7 on the mapped model; keys 9 and 0 told nobody.
    EXPECT_EQ(observer.count, 1);
    for (UICUtil::CUIModelKeyState* model : {mapped, noKeys, unknown}) {
        drop(model);
    }
}

} // namespace
