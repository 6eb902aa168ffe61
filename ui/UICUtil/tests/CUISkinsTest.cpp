// Skins and wallpapers: the style value's two parts, the skin list from the working folder, the
// texture list of the current skin, the change requests they send, and the wallpaper that the
// background model puts into a widget's look.
#include "ui/UICUtil/pictures/CUISkins.h"
#include "ui/UICUtil/tests/UicUtilPictureSupport.h"

#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUISkins;

std::string skText(UIF::CUIFPresentationModel* model)
{
    UIF::IUIFTextProvider* text = model != nullptr ? model->getTextProvider() : nullptr;
    return text != nullptr && text->getText() != nullptr ? text->getText() : "<none>";
}

// Objects of the UI are touched only inside onUi(), and assertions read the copies that the
// helpers bring back. The request recorder is made for kStyle alone and is drained by each
// select(), so an expectation sees just the requests that its own selection caused.
class Skins : public uicutiltest::PictureFixture {
protected:
    void SetUp() override
    {
        uicutiltest::PictureFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            requests = std::make_unique<uicutiltest::PictureRequests>(std::initializer_list<std::uint16_t>{kStyle});
        }));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the recorder and the background model go while the base fixture is
        // still up. The background model is one for the process, so without this release it would
        // live on into the next test, and the wallpaper test expects to start with none.
        ASSERT_TRUE(onUi([this] {
            requests.reset();
            CUISkins::releaseBackgroundImageModel();
        }));
        uicutiltest::PictureFixture::TearDown();
    }
    // The texts of the list's entries.
    std::vector<std::string> entries(UIF::CUIFValueModel* list)
    {
        std::vector<std::string> shown;
        EXPECT_TRUE(onUi([&] {
            // The maximum is the last valid position, not the count: 4 gives five texts, and the
            // -1 of an empty list skips the loop.
            for (float i = 0.0f; i <= list->getMaximum(); i += 1.0f) {
                shown.push_back(skText(list->entryForValue(i)));
            }
        }));
        return shown;
    }
    float value(UIF::CUIFValueModel* list)
    {
        float shown = 0.0f;
        EXPECT_TRUE(onUi([&] { shown = list->getValue(); }));
        return shown;
    }
    // Sets the position as a widget would, then settles so that a request on its way reaches the
    // recorder before take() empties it. An empty result means that the position was refused.
    std::vector<std::string> select(UIF::CUIFValueModel* list, float position)
    {
        EXPECT_TRUE(onUi([&] { list->setValue(position); }));
        EXPECT_TRUE(settle());
        return requests->take();
    }
    // Hands out the model with one reference held by the test. Each make() needs a drop() at the
    // end, after the test's observers are removed.
    template <class Model>
    Model* make()
    {
        Model* model = nullptr;
        EXPECT_TRUE(onUi([&] {
            model = new Model();
            model->addRef();
        }));
        return model;
    }
    void drop(UIF::CUIFModel* model)
    {
        ASSERT_TRUE(onUi([&] { model->release(); }));
    }

    std::unique_ptr<uicutiltest::PictureRequests> requests;
};

TEST(SkinStyle, TheStyleIsSkinTimesAHundredPlusTexture)
{
    struct Case {
        std::int32_t style;
        std::int32_t skin;
        std::int32_t texture;
    };
    // 203 splits into 203 / 100 = 2 and 203 % 100 = 3. A part that comes out as 0 counts as 1, so
    // 300 is skin 3 with texture 1 and 99 is skin 1 with texture 99. Zero and negative styles give
    // 1 for both parts.
    const Case cases[] = {{203, 2, 3}, {300, 3, 1}, {99, 1, 99}, {0, 1, 1}, {-5, 1, 1}, {1207, 12, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(CUISkins::skinOfStyle(c.style), c.skin) << c.style;
        EXPECT_EQ(CUISkins::textureOfStyle(c.style), c.texture) << c.style;
    }
}

TEST_F(Skins, TheSkinListIsSortedByNumberAndSelectsBySkin)
{
    // Stored out of order on purpose of the sort check: by number 12 comes last, while a sort by
    // text would put it before 3. ui_graphics.zip lacks the prefix and gets no entry at all.
    putArchive("ui_skin_3.zip", {{"skin_preview.png", png(0x00FF00)}});
    putArchive("ui_skin_1.zip", {{"wallpapertexturesmall01.png", png(0xFF0000)}, {"skin_preview.png", png(0x0000FF)}});
    putArchive("ui_skin_12.zip", {{"other.png", "x"}});
    putArchive("ui_skin_5.zip", {{"other.png", "x"}});
    putArchive("old_ui_skin_4.zip", {{"other.png", "x"}});
    root->put("work/ui_graphics.zip", "not a skin");
    announceStyle(203);

    auto* themes = make<CUISkins::CModelThemes>();
    // old_ui_skin_4.zip holds the prefix, but its text from the eighth character is no number.
    EXPECT_EQ(entries(themes), (std::vector<std::string>{"-1", "1", "3", "5", "12"}));
    // The 2 here is a skin number, not a position. The same 2.0 further down, for style 305, is
    // the position of skin 3, so a reader of this value cannot tell the two cases apart by the
    // number alone.
    EXPECT_EQ(value(themes), 2.0f) << "skin 2 is not listed: the number itself";
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(themes->getMinimum(), 0.0f);
        // Five entries make 0 to 4 the valid positions. 1e10 is more than a 32-bit index can hold,
        // so the range has to be checked on the float before it is converted.
        EXPECT_EQ(themes->entryForValue(-0.5f), nullptr);
        EXPECT_EQ(themes->entryForValue(5.0f), nullptr);
        EXPECT_EQ(themes->entryForValue(1e10f), nullptr);
        // The previews: the first thumbnail, else the skin's preview, else none.
        auto* one = static_cast<CUISkins::CModelThemes::CThemePresentationModel*>(themes->entryForValue(1.0f));
        // The entry -1 takes position 0, which moves skin 1 to position 1 and skin 3 to position
        // 2. The cast is unchecked and relies on the entries of this list being of that type.
        auto* three = static_cast<CUISkins::CModelThemes::CThemePresentationModel*>(themes->entryForValue(2.0f));
        EXPECT_EQ(one->getFileName(), "ui_skin_1.zip");
        ASSERT_NE(one->getBitmapProvider(), nullptr);
        ASSERT_NE(three->getBitmapProvider(), nullptr);
        EXPECT_EQ(one->getBitmapProvider(), one->getBitmapProvider()) << "made once";
        // Position 4 is skin 12, whose archive holds neither a thumbnail nor a preview.
        EXPECT_EQ(themes->entryForValue(4.0f)->getBitmapProvider(), nullptr);
        const GkBitmap* thumbnail = one->getBitmapProvider()->getBitmap();
        ASSERT_NE(thumbnail, nullptr);
    }));

    // The request joins the chosen skin with the texture of the current style 203: position 3 is
    // skin 5, so 5 * 100 + 3 = 503. A fraction is cut off, so 3.9 selects the same entry. The
    // bounds apply before the cut: 4.1 and -0.5 are refused although they would become 4 and 0.
    EXPECT_EQ(select(themes, 3.0f), std::vector<std::string>{"335=503"}) << "skin 5 with texture 3";
    EXPECT_EQ(select(themes, 3.9f), std::vector<std::string>{"335=503"});
    EXPECT_EQ(select(themes, 4.0f), std::vector<std::string>{"335=1203"});
    EXPECT_TRUE(select(themes, 4.1f).empty());
    EXPECT_TRUE(select(themes, -0.5f).empty());
    EXPECT_TRUE(select(themes, 1e10f).empty());

    announceStyle(305);
    EXPECT_EQ(value(themes), 2.0f) << "the position of skin 3";
    // Skin 7 arrives after the list was filled, and even a style that names it does not bring it
    // in.
    putArchive("ui_skin_7.zip", {{"other.png", "x"}});
    announceStyle(701);
    EXPECT_EQ(entries(themes).size(), 5U) << "a filled list is not read again";

    // With no current style there is no texture to add, so skin 1 at position 1 is sent as plain 1
    // and not as 101.
    forgetStyle();
    EXPECT_EQ(select(themes, 1.0f), std::vector<std::string>{"335=1"}) << "without a style the request is 1";
    drop(themes);
}

TEST_F(Skins, WithoutSkinFilesTheSkinListIsEmptyAndSelectsNothing)
{
    announceStyle(203);
    auto* themes = make<CUISkins::CModelThemes>();
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        themes->addObserver(&observer);
        // An empty list has its maximum at -1 and thereby below its minimum of 0, so no position
        // is valid: 0 is above the maximum and -1 is below the minimum.
        EXPECT_EQ(themes->getMaximum(), -1.0f);
    }));
    EXPECT_TRUE(select(themes, 0.0f).empty());
    EXPECT_TRUE(select(themes, -1.0f).empty());
    // Still skin 2, only another texture: the observer is told although the list's value stays the
    // same.
    announceStyle(204);
    EXPECT_EQ(observer.count, 1) << "every style report is told";
    EXPECT_EQ(value(themes), 2.0f);
    forgetStyle();
    EXPECT_EQ(value(themes), -1.0f);
    // The observer lives on the test's stack, so it has to leave the model before the test
    // returns.
    ASSERT_TRUE(onUi([&] { themes->removeObserver(&observer); }));
    drop(themes);
}

TEST_F(Skins, TheTextureListFollowsTheCurrentSkin)
{
    // Only the names with "wallpapertexturesmall" become entries; the full-size wallpaper and the
    // preview do not. The digits after that prefix are the texture number, and "xx" gives -1. The
    // files are again out of order, so the sorted result comes from the model.
    putArchive("ui_skin_2.zip", {{"wallpapertexturesmall07.png", png(0x070707)},
                                 {"wallpapertexturesmall01.png", png(0x010101)},
                                 {"wallpapertexturesmall03.png", png(0x030303)},
                                 {"wallpapertexturesmallxx.png", "x"},
                                 {"wallpapertexture03.png", png(0x333333)},
                                 {"skin_preview.png", png(0x222222)}});
    putArchive("ui_skin_4.zip",
               {{"wallpapertexturesmall05.png", png(0x050505)}, {"wallpapertexture05.png", png(0x555555)}});
    forgetStyle();

    auto* textures = make<CUISkins::CModelTextures>();
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] { textures->addObserver(&observer); }));
    EXPECT_TRUE(entries(textures).empty()) << "no style, no list";
    EXPECT_EQ(value(textures), -1.0f);
    EXPECT_TRUE(select(textures, 0.0f).empty());

    // The model was made without a style, so this report is what fills the list. Texture 3 stands
    // at position 2, behind -1 and 1.
    announceStyle(203);
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(entries(textures), (std::vector<std::string>{"-1", "1", "3", "7"}));
    EXPECT_EQ(value(textures), 2.0f);
    ASSERT_TRUE(onUi([&] {
        EXPECT_NE(textures->entryForValue(2.0f)->getBitmapProvider(), nullptr);
        EXPECT_EQ(textures->entryForValue(0.0f)->getBitmapProvider(), nullptr) << "no thumbnail for -1";
    }));
    // Here the skin is kept and the texture changes: position 3 is texture 7, which with skin 2
    // makes 207.
    EXPECT_EQ(select(textures, 3.0f), std::vector<std::string>{"335=207"});
    EXPECT_TRUE(select(textures, 4.0f).empty());

    announceStyle(200);
    EXPECT_EQ(value(textures), 1.0f) << "texture 0 counts as texture 1";

    // Another skin makes the list read anew, unlike the skin list, which stays as first filled.
    // Selecting the texture that is already current still sends its request.
    announceStyle(405);
    EXPECT_EQ(entries(textures), (std::vector<std::string>{"5"}));
    EXPECT_EQ(value(textures), 0.0f);
    EXPECT_EQ(select(textures, 0.0f), std::vector<std::string>{"335=405"});

    announceStyle(905);
    EXPECT_TRUE(entries(textures).empty()) << "a missing skin archive has no textures";
    // Texture 5 has no position in an empty list, so the value is the texture number itself, as
    // with an unlisted skin.
    EXPECT_EQ(value(textures), 5.0f);

    ASSERT_TRUE(onUi([&] { textures->removeObserver(&observer); }));
    drop(textures);
}

TEST_F(Skins, TheBackgroundShowsTheCurrentWallpaperWhereTheLookHasASecondPicture)
{
    putArchive("ui_skin_2.zip", {{"wallpapertexture03.png", png(0x333333)}});
    putArchive("ui_skin_4.zip", {{"wallpapertexture05.png", png(0x555555)}});
    forgetStyle();
    ASSERT_TRUE(onUi([&] {
        // Asking whether the model exists does not create it; the first getBackgroundImageModel()
        // does.
        EXPECT_FALSE(CUISkins::hasBackgroundImageModel());
        CUISkins::CBackgroundImagePresentationModel* background = CUISkins::getBackgroundImageModel();
        EXPECT_EQ(CUISkins::getBackgroundImageModel(), background) << "one for the process";
        EXPECT_TRUE(CUISkins::hasBackgroundImageModel());
        EXPECT_EQ(background->getBitmapProvider(), nullptr) << "no style, no wallpaper";
    }));
    announceStyle(203);

    std::unique_ptr<uiftest::TestWidget> framed;
    std::unique_ptr<uiftest::TestWidget> plain;
    UIF::CUIFStreamedBitmapProvider* frame = nullptr;
    UIF::IUIFBitmapProvider* first = nullptr;
    ASSERT_TRUE(onUi([&] {
        CUISkins::CBackgroundImagePresentationModel* background = CUISkins::getBackgroundImageModel();
        framed = std::make_unique<uiftest::TestWidget>(0, 0, 10, 10, background);
        plain = std::make_unique<uiftest::TestWidget>(0, 0, 10, 10, background);
        // One provider serves both widgets, as second picture in framed and as first picture in
        // plain. The test's own reference keeps it alive until both widgets are gone.
        frame = new UIF::CUIFStreamedBitmapProvider();
        frame->addRef();
        framed->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->bitmap2()->setProvider(frame);
        plain->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->bitmap()->setProvider(frame);

        // prepareWidget() works on the look that is current and sets its first picture: the
        // model's wallpaper if the look has a second picture, otherwise nothing. Hence plain ends
        // with a null provider, although its normal look was given frame as first picture.
        background->prepareWidget(framed.get());
        background->prepareWidget(plain.get());
        first = framed->getCurrentVisualAspect()->existingBitmap()->getProvider();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, background->getBitmapProvider());
        const GkBitmap* wallpaper = first->getBitmap();
        ASSERT_NE(wallpaper, nullptr);
        EXPECT_EQ(plain->getCurrentVisualAspect()->existingBitmap()->getProvider(), nullptr)
            << "a look without a second picture shows none";
    }));

    // A style change drops the wallpaper; the next draw takes the new skin's.
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] { CUISkins::getBackgroundImageModel()->addObserver(&observer); }));
    // From here on the pointer in first must not be used, as the provider behind it belongs to the
    // old style.
    announceStyle(405);
    EXPECT_EQ(observer.count, 1);
    ASSERT_TRUE(onUi([&] {
        CUISkins::CBackgroundImagePresentationModel* background = CUISkins::getBackgroundImageModel();
        background->removeObserver(&observer);
        background->prepareWidget(framed.get());
        UIF::IUIFBitmapProvider* next = framed->getCurrentVisualAspect()->existingBitmap()->getProvider();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->getBitmap(), nullptr);
    }));
    // The archive of skin 2 exists but holds only texture 3. Preparing the widget must then clear
    // the picture left from style 405 instead of keeping it.
    announceStyle(206);
    ASSERT_TRUE(onUi([&] {
        CUISkins::CBackgroundImagePresentationModel* background = CUISkins::getBackgroundImageModel();
        EXPECT_EQ(background->getBitmapProvider(), nullptr) << "ui_skin_2.zip has no texture 6";
        background->prepareWidget(framed.get());
        EXPECT_EQ(framed->getCurrentVisualAspect()->existingBitmap()->getProvider(), nullptr);
        // The widgets go first, since their looks still refer to frame and to the background
        // model, which TearDown releases later.
        framed.reset();
        plain.reset();
        frame->release();
    }));
}

} // namespace
