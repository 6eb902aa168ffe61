// The visual style factory: which style set a KVD_GUI_STYLE value installs and which wallpaper it
// loads from "ui_wallpapers.zip", what the two sets do to widgets of each kind, name and state,
// the repaint of the whole screen on the real UI thread, the list of wallpapers, and that nothing
// stays installed once the factory has gone.
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UICUtil/styles/UICUtilStyleTable.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UICUtil/tests/UicUtilWindowSupport.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkGifFile.h"
#include "gui_kit/testsupport/GkPng.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFVisualStyleSet.h"
#include "ui/UIF/tests/UifTestWidget.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using UICUtil::CUIVisualStyleFactory;
using UIF::CUIFVisualAspect;
using UIF::CUIFWidget;

// Packed as 0x00RRGGBB. Each wallpaper that decodes has a primary colour of its own, so one screen
// pixel tells which file was loaded: ff0000 the GIF, 0000ff the sand PNG.
constexpr std::uint32_t kVsGifColour = 0x00FF0000;
constexpr std::uint32_t kVsPngColour = 0x0000FF00;
constexpr std::uint32_t kVsSandColour = 0x000000FF;

std::string vsFileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would translate line
    // ends inside a picture. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A PNG of one colour.
std::string vsPng(const fsatest::MachineFilesRoot& root, std::uint32_t colour, int width, int height)
{
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), colour);
    // Each call writes over the same file, which works because the bytes are read back before the
    // call returns.
    const std::filesystem::path path = root.path() / "picture.png";
    EXPECT_TRUE(gktest::writePng(path.string(), pixels.data(), width, height, width));
    return vsFileBytes(path);
}

// A GIF of one colour.
std::string vsGif(std::uint32_t colour, int width, int height)
{
    gktest::GifFile file;
    file.width = static_cast<std::uint16_t>(width);
    file.height = static_cast<std::uint16_t>(height);
    // Two palette entries of red, green and blue, the smallest palette a GIF can have. 0x00FF0000
    // gives 255, 0, 0 for entry 0; entry 1 is black and stays unused, as the frame's indexes are
    // all 0.
    file.globalPalette = {static_cast<std::uint8_t>(colour >> 16),
                          static_cast<std::uint8_t>(colour >> 8),
                          static_cast<std::uint8_t>(colour),
                          0,
                          0,
                          0};
    gktest::GifFrame frame;
    frame.width = file.width;
    frame.height = file.height;
    frame.indexes.assign(static_cast<std::size_t>(width * height), 0);
    file.frames.push_back(frame);
    const std::vector<std::uint8_t> bytes = gktest::writeGif(file);
    return std::string(bytes.begin(), bytes.end());
}

// The size of the wallpaper's picture, "WxH", or "none".
std::string vsPictureSize(UIF::CUIFStreamedBitmapProvider* wallpaper)
{
    // A wallpaper that has not been loaded, or was emptied, has a null bitmap and reads as "none";
    // the GIF of the archive reads as "3x2".
    const GkBitmap* bitmap = wallpaper->getBitmap();
    return bitmap == nullptr ? "none" : std::to_string(bitmap->width) + "x" + std::to_string(bitmap->height);
}

// Stands for a picture that a widget brought along itself. It has no bitmap because only its
// address counts: vsLook prints "O" for a provider that is neither null nor the wallpaper.
class VsOwnPicture : public UIF::IUIFBitmapProvider {
public:
    const GkBitmap* getBitmap() override { return nullptr; }
};

// The factory on the UI thread over a fresh machine root; the wallpaper archive is put there by
// the tests that want it. Its thumbnails, in the order the list shows them: "bark_.png" (wallpaper
// as a 3x2 GIF and a 2x2 PNG), "broken_.png" (a PNG that does not decode), "sand_.png" (a 4x1 PNG
// only) and "stone_.png" (no wallpaper).
class StyleFactory : public uicutiltest::ModelFixture {
protected:
    // The base fixture comes first because onUi needs its UI thread, and the file root and zip
    // handler exist before the factory is made. TearDown goes through the same steps backwards.
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("uvs");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        ASSERT_TRUE(onUi([this] { factory = new CUIVisualStyleFactory; }));
    }
    void TearDown() override
    {
        // Runs on the UI thread, like the construction. A test that deletes the factory itself
        // sets the pointer to null, which makes this delete do nothing.
        EXPECT_TRUE(onUi([this] { delete factory; }));
        zips.reset();
        root.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    void putArchive()
    {
        // The thumbnails are stored out of order, so the sorted list that StyleList expects cannot
        // come from the archive's own order. In the same way "bark.png" stands before "bark.gif",
        // and still the GIF has to win. "readme.txt" must not turn up as a thumbnail.
        root->put("V/ui_wallpapers.zip", platest::makeZip({{"stone_.png", vsPng(*root, 0x808080, 1, 1)},
                                                           {"bark_.png", vsPng(*root, 0x808080, 1, 1), true},
                                                           {"bark.png", vsPng(*root, kVsPngColour, 2, 2)},
                                                           {"bark.gif", vsGif(kVsGifColour, 3, 2), true},
                                                           {"readme.txt", "not a wallpaper"},
                                                           {"broken_.png", vsPng(*root, 0x808080, 1, 1)},
                                                           {"broken.png", "no picture at all"},
                                                           {"sand_.png", vsPng(*root, 0x808080, 1, 1)},
                                                           {"sand.png", vsPng(*root, kVsSandColour, 4, 1)}}));
    }
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        // The message is sent on the UI thread, and settle() then runs on the test's thread, so
        // callers can check the outcome right after this returns. A failing ASSERT leaves only
        // this helper; the calling test goes on.
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    void announceStyle(std::int32_t value)
    {
        announce(uicutiltest::tempParameter(CUIVisualStyleFactory::kGuiStyle, value));
    }
    // The name of the installed set, or "none".
    std::string installed()
    {
        std::string name;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a string. The hook is read and its name copied while still on
        // the UI thread.
        EXPECT_TRUE(onUi([&] {
            UIF::CUIFVisualStyleSet* hook = CUIFWidget::getStyleHook();
            name = hook == nullptr ? "none" : hook->getName();
        }));
        return name;
    }
    std::string wallpaperSize()
    {
        std::string size;
        // The string is built on the UI thread, so no pointer to the bitmap leaves it.
        EXPECT_TRUE(onUi([&] { size = vsPictureSize(factory->getWallpaper()); }));
        return size;
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    // Created and deleted on the UI thread, which is why no smart pointer of the fixture holds it:
    // that would delete it on the test's thread.
    CUIVisualStyleFactory* factory = nullptr;
};

// The look of an aspect: frame style, fill and frame colour (hex, "none" or "mode1"), and each
// picture slot's draw mode with its provider (W the wallpaper, O the widget's own, - none).
std::string vsLook(const CUIFVisualAspect& aspect, const UIF::IUIFBitmapProvider* wallpaper)
{
    // The order of the checks matters: an unset colour prints "none" whatever its mode, and mode 1
    // prints its name instead of a value. Otherwise 0x123456 prints "123456"; the mask keeps it to
    // six digits, which fit the buffer with their terminator.
    const auto colour = [](const UIF::CUIFColor& c) {
        if (!c.isSet()) {
            return std::string("none");
        }
        if (c.getMode() == 1) {
            return std::string("mode1");
        }
        char text[8];
        std::snprintf(text, sizeof text, "%06x", c.getValue() & 0xFFFFFFU);
        return std::string(text);
    };
    // A missing slot prints "no", which differs from a slot without a provider. Draw mode 3 with
    // the wallpaper gives "3W", mode 1 with the widget's own picture "1O", and mode 3 without any
    // provider "3-".
    const auto picture = [wallpaper](const UIF::CUIFBitmapDescriptor* slot) {
        if (slot == nullptr) {
            return std::string("no");
        }
        const UIF::IUIFBitmapProvider* provider = slot->getProvider();
        return std::to_string(slot->getDrawMode()) + (provider == nullptr ? "-" : provider == wallpaper ? "W" : "O");
    };
    // The expected looks in the tests are compared with this text as a whole, so a change of its
    // layout has to be made in all of them too.
    return "style=" + std::to_string(aspect.frameStyle()) + " fill=" + colour(aspect.fillColor()) +
           " frame=" + colour(aspect.frameColor()) + " pic=" + picture(aspect.existingBitmap()) +
           " pic2=" + picture(aspect.existingBitmap2());
}

TEST(VisualStyleTable, EveryRowKeysOneAspectOfAKnownKindAndState)
{
    // The list kind is left out on purpose of the check: a row for it would fail here, and the
    // restyling test expects a list widget to keep its own look.
    const std::set<int> kinds = {CUIFWidget::kKindPanel, CUIFWidget::kKindCardDeck, CUIFWidget::kKindValueButton,
                                 CUIFWidget::kKindActionButton};
    const std::set<int> states = {CUIFVisualAspect::kNormal, CUIFVisualAspect::kDisabled, CUIFVisualAspect::kSelected,
                                  CUIFVisualAspect::kActive};
    // Set, kind, name and state together form the key of a row. emplace reports false for a key
    // that is already there, which is how a duplicate row shows.
    std::set<std::tuple<std::string, int, std::string, int>> keys;
    std::string lastSet = "0";
    for (const UICUtil::StyleRow& row : UICUtil::styleTableRows()) {
        SCOPED_TRACE(std::string(row.set) + " " + std::to_string(row.kind) + " " + row.name + " " +
                     std::to_string(row.state));
        EXPECT_TRUE(keys.emplace(row.set, row.kind, row.name, row.state).second) << "a second row would be dropped";
        EXPECT_EQ(kinds.count(row.kind), 1U);
        EXPECT_EQ(states.count(row.state), 1U);
        // Set "0" comes first, then set "1", nothing else.
        EXPECT_TRUE(std::string(row.set) == lastSet || (lastSet == "0" && std::string(row.set) == "1"));
        // Starting from "0", the check above lets rows stay at "0" or move on to "1". Once this
        // holds "1", a further "0" row matches neither half of the condition and fails.
        lastSet = row.set;
        // Only the wallpaper styles of set "1" show the wallpaper, tiled.
        const bool wallpaperRow = std::string(row.set) == "1" && std::string(row.name) == "_wallpaper";
        EXPECT_EQ(row.first.wallpaper, wallpaperRow);
        EXPECT_FALSE(row.second.wallpaper);
    }
    // Fails for an empty table and for one without any row of set "1", cases in which the loop
    // alone would find nothing wrong.
    EXPECT_EQ(lastSet, "1");
}

TEST_F(StyleFactory, NothingIsInstalledBeforeTheFirstStyleAndWithoutAValue)
{
    // With the archive in place, a result of "none" can only come from the missing style value and
    // not from a missing file.
    putArchive();
    EXPECT_EQ(installed(), "none");
    // A parameter without a value changes nothing.
    announce(uicutiltest::nullParameter(CUIVisualStyleFactory::kGuiStyle));
    EXPECT_EQ(installed(), "none");
    EXPECT_EQ(wallpaperSize(), "none");
}

TEST_F(StyleFactory, AMissingArchiveLeavesWhateverWasInstalled)
{
    // Value 0 names the first wallpaper, but there is no archive yet. The same value is sent again
    // once the archive exists, so the factory must not skip a value because it has already seen
    // it.
    announceStyle(0);
    EXPECT_EQ(installed(), "none");

    putArchive();
    announceStyle(0);
    EXPECT_EQ(installed(), "1");
    EXPECT_EQ(wallpaperSize(), "3x2");

    // The archive and the working copy made of it at its first use.
    std::vector<std::filesystem::path> copies;
    // The paths are gathered first and removed afterwards, since it is unspecified whether a
    // directory iterator notices files that are deleted while it runs.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root->path())) {
        if (entry.path().filename() == CUIVisualStyleFactory::kWallpaperArchive) {
            copies.push_back(entry.path());
        }
    }
    // If the search found nothing, no file would be deleted and the rest of the test would prove
    // nothing.
    ASSERT_FALSE(copies.empty());
    for (const std::filesystem::path& copy : copies) {
        std::filesystem::remove(copy);
    }
    // Deleting the files is not enough while a container is still held under the archive's name,
    // so that is released as well.
    SERI::IFileContainer::CFactory::instance().release(CUIVisualStyleFactory::kWallpaperArchive);
    // With an archive, -1 would install set "0" and empty the wallpaper. That set "1" and the 3x2
    // picture are both still there shows that a failed attempt touches neither.
    announceStyle(-1);
    EXPECT_EQ(installed(), "1");
    EXPECT_EQ(wallpaperSize(), "3x2");
}

TEST_F(StyleFactory, TheTexturePartSelectsTheWallpaperAndItsSet)
{
    putArchive();
    // The value holds the skin in its hundreds and the wallpaper's place in the sorted thumbnails
    // in the rest: 102 is skin 1 and wallpaper 102 - 100 = 2, "sand_.png", whose picture is 4x1.
    // Set "1" goes with a picture that loaded, set "0" with every case that has none.
    struct Case {
        std::int32_t guiStyle;
        const char* set;
        const char* picture;
    };
    // In turn, so that each case changes the set or the picture of the one before.
    const Case cases[] = {
        {0, "1", "3x2"},    // the GIF wins over the PNG of the same base
        {1, "0", "none"},   // a wallpaper that does not decode
        {2, "1", "4x1"},    // a PNG alone
        {3, "0", "none"},   // a thumbnail without wallpaper
        {102, "1", "4x1"},  // skin 1, wallpaper 2
        {4, "0", "none"},   // one beyond the last thumbnail
        {300, "1", "3x2"},  // skin 3, wallpaper 0
        {-1, "0", "none"},  // no wallpaper
        {199, "0", "none"}, // wallpaper 99
    };
    // One factory serves all cases, so a picture left over from the case before would show up as a
    // wrong size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guiStyle);
        announceStyle(c.guiStyle);
        EXPECT_EQ(installed(), c.set);
        EXPECT_EQ(wallpaperSize(), c.picture);
    }
}

TEST_F(StyleFactory, TheSetsRestyleWidgetsByKindNameAndState)
{
    putArchive();
    uiftest::Held<VsOwnPicture> ownPicture;
    struct Case {
        std::int32_t guiStyle;
        int kind;
        const char* parent; // the widget's parent's name, when it has a parent
        const char* name;
        int state;
        const char* look;
    };
    // The look that the loop below gives each widget before the style is applied. A case that
    // expects it says that the set has no effect on that widget; in the other looks, the parts
    // that differ from it are what the set changed.
    constexpr const char* kOwnLook = "style=3 fill=123456 frame=abcdef pic=1O pic2=3-";
    constexpr int kPanel = CUIFWidget::kKindPanel;
    constexpr int kDeck = CUIFWidget::kKindCardDeck;
    constexpr int kValue = CUIFWidget::kKindValueButton;
    constexpr int kAction = CUIFWidget::kKindActionButton;
    constexpr int kNormal = CUIFVisualAspect::kNormal;
    constexpr int kSelected = CUIFVisualAspect::kSelected;
    constexpr int kDisabled = CUIFVisualAspect::kDisabled;
    constexpr int kActive = CUIFVisualAspect::kActive;
    const Case cases[] = {
        // Set "0" (no wallpaper).
        {-1, kPanel, nullptr, "_dialog", kNormal, "style=3 fill=ffff00 frame=abcdef pic=1O pic2=3-"},
        {-1, kPanel, "_dialog", nullptr, kNormal, kOwnLook},
        {-1, kPanel, nullptr, "_box", kSelected, "style=7 fill=none frame=808080 pic=1O pic2=3-"},
        {-1, kDeck, nullptr, "_wallpaper", kNormal, "style=3 fill=123456 frame=abcdef pic=0O pic2=3-"},
        {-1, kAction, nullptr, "list", kNormal, "style=4 fill=ddddbb frame=abcdef pic=0O pic2=0-"},
        {-1, kAction, nullptr, "list", kDisabled, "style=1 fill=none frame=abcdef pic=1O pic2=3-"},
        {-1, kValue, nullptr, "default", kDisabled, kOwnLook},
        {-1, kValue, nullptr, "reset", kDisabled, "style=5 fill=none frame=abcdef pic=1O pic2=3-"},
        // Set "1" (wallpaper).
        {0, kPanel, nullptr, "_dialog", kNormal, "style=3 fill=none frame=abcdef pic=1O pic2=3-"},
        {0, kPanel, "_dialog", nullptr, kNormal, kOwnLook},
        {0, kAction, nullptr, "list", kNormal, "style=4 fill=mode1 frame=abcdef pic=1O pic2=3-"},
        {0, kAction, nullptr, "list", kActive, "style=4 fill=mode1 frame=abcdef pic=1O pic2=3-"},
        {0, kAction, nullptr, "list", kSelected, "style=6 fill=123456 frame=abcdef pic=1O pic2=3-"},
        {0, kAction, nullptr, "list", kDisabled, "style=1 fill=none frame=abcdef pic=1O pic2=3-"},
        {0, kAction, "list", nullptr, kNormal, "style=4 fill=mode1 frame=abcdef pic=1O pic2=3-"},
        {0, kAction, "list", "self", kNormal, kOwnLook},
        {0, kAction, nullptr, "scroll", kNormal, "style=4 fill=mode1 frame=abcdef pic=2O pic2=0-"},
        {0, kValue, nullptr, "default", kDisabled, "style=1 fill=none frame=abcdef pic=1O pic2=3-"},
        {0, kDeck, nullptr, "_wallpaper", kNormal, "style=3 fill=123456 frame=abcdef pic=3W pic2=3-"},
        {0, kPanel, nullptr, "_wallpaper", kNormal, "style=3 fill=123456 frame=abcdef pic=3W pic2=3-"},
        {0, kPanel, nullptr, "_3d", kNormal, "style=3 fill=123456 frame=abcdef pic=1O pic2=1-"},
        {0, kPanel, nullptr, "_delemiter", kNormal, "style=2 fill=ebebeb frame=ebebeb pic=1O pic2=3-"},
        {0, CUIFWidget::kKindList, nullptr, "default", kNormal, kOwnLook},
    };
    // No case uses this value, so the first one always announces its style. After that a style is
    // announced only when it changes, which is why the cases are grouped by style.
    std::int32_t current = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.guiStyle) + " kind " + std::to_string(c.kind) + " " +
                     (c.parent != nullptr ? std::string(c.parent) + " > " : "") + (c.name ? c.name : "unnamed") +
                     " state " + std::to_string(c.state));
        if (c.guiStyle != current) {
            announceStyle(c.guiStyle);
            current = c.guiStyle;
        }
        std::string look;
        // An ASSERT that fails in here leaves only the lambda. The look then stays empty, so the
        // comparison after it fails for that case as well.
        ASSERT_TRUE(onUi([&] {
            uiftest::TestWidget parent(0, 0, 100, 100);
            // The parent has the widget's own kind. That matters for unnamed widgets: an action
            // button without a name in a "list" parent takes the "list" look, one named "self"
            // does not, and an unnamed panel inside "_dialog" keeps its own look.
            parent.kind = c.kind;
            parent.setBitmapBaseName(c.parent);
            auto* widget = new uiftest::TestWidget(0, 0, 10, 10);
            widget->kind = c.kind;
            widget->setBitmapBaseName(c.name);
            if (c.parent != nullptr) {
                parent.Add(widget, false);
            }
            // Owns the widget only when there is no parent. Otherwise it holds null and leaves the
            // widget to the parent, so that it is not deleted twice.
            std::unique_ptr<uiftest::TestWidget> unparented(c.parent == nullptr ? widget : nullptr);
            // The visual state cannot be set directly; it follows from the model's enabled,
            // selected and active flags. The ASSERT_EQ before the hook is applied makes sure that
            // they lead to the state the case asks for.
            widget->model()->setEnabled((c.state & CUIFVisualAspect::kDisabled) == 0);
            widget->model()->setSelected(c.state == kSelected);
            widget->model()->setActive(c.state == kActive);
            // The aspect of the case's state, not the normal one, because a row of the table
            // changes one state only.
            CUIFVisualAspect* own = widget->getVisualAspect(c.state);
            own->fillColor().setRgbValue(0x123456).setHasValue(true);
            own->frameColor().setRgbValue(0xABCDEF).setHasValue(true);
            own->frameStyle() = 3;
            own->bitmap()->setProvider(ownPicture.get());
            own->bitmap()->setDrawMode(1);
            // The second slot gets a draw mode but no provider. A look ending in "0-" or "1-"
            // therefore shows that the style changed the mode.
            own->bitmap2()->setDrawMode(3);
            ASSERT_EQ(widget->getVisualState(), c.state);
            // Applied directly, without drawing, so the look depends on nothing but the hook and
            // the widget.
            CUIFWidget::getStyleHook()->apply(widget);
            // Has to be read before the lambda ends, because the widget and its aspect go with it.
            // The wallpaper is passed in only to be compared by address.
            look = vsLook(*own, factory->getWallpaper());
        }));
        EXPECT_EQ(look, c.look);
    }
}

TEST_F(StyleFactory, DeletingTheFactoryLeavesNoStyleHook)
{
    putArchive();
    announceStyle(0);
    ASSERT_EQ(installed(), "1");
    ASSERT_TRUE(onUi([this] { delete factory; }));
    // Keeps TearDown from deleting the factory a second time. installed() still works after this,
    // since it asks the widget class for the hook and not the factory.
    factory = nullptr;
    EXPECT_EQ(installed(), "none");
}

TEST_F(StyleFactory, ClosingTheFactoryAsAWindowIsAProgrammingError)
{
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, instead of forking a process that already has a UI thread, whose other threads
    // would be missing in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern holds the line number of the failing check, so moving that check within
    // CUIVisualStyleFactory.cpp means changing the 193 here.
    EXPECT_DEATH(factory->close(), "CUIVisualStyleFactory\\.cpp:193");
}

// ---- the list of wallpapers ----

class StyleList : public StyleFactory {
protected:
    void SetUp() override
    {
        StyleFactory::SetUp();
        // The archive has to be there before a list is made. The list itself is left to
        // makeList(), so that a test can announce a value first.
        putArchive();
        ASSERT_TRUE(onUi([this] {
            requests = std::make_unique<uicutiltest::ChangeRequests>(
                std::initializer_list<std::uint16_t>{CUIVisualStyleFactory::kGuiStyle});
        }));
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            // Null when a test made no list or has given it up. The observer is taken off before
            // the release, as it belongs to the fixture and not to the list.
            if (list != nullptr) {
                list->removeObserver(&observer);
                list->release();
            }
            requests.reset();
        }));
        StyleFactory::TearDown();
    }
    void makeList()
    {
        ASSERT_TRUE(onUi([this] {
            list = new CUIVisualStyleFactory::CModelStyles;
            // The fixture's own reference, paired with the release() in TearDown or in a test that
            // drops the list early.
            list->addRef();
            list->addObserver(&observer);
        }));
    }
    // Value, selected thumbnail and the file-container model's own selection.
    std::string selection()
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            // With value 2 selected this reads "2 sand_.png|sand_.png". When no thumbnail matches,
            // both names are empty and only the value and the bar are left, as in "-1 |".
            shown = std::to_string(static_cast<int>(list->getValue())) + " " + list->getSelectedEntryName() + "|" +
                    list->getSelectedFileName();
        }));
        return shown;
    }

    CUIVisualStyleFactory::CModelStyles* list = nullptr;
    uicutiltest::CountingObserver observer;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
};

TEST_F(StyleList, ListsTheThumbnailsAndFollowsTheTexturePart)
{
    makeList();
    std::vector<std::string> names;
    ASSERT_TRUE(onUi([&] {
        // The maximum is the last valid value and not the count, so the loop includes it: four
        // thumbnails have the values 0 to 3.
        for (int i = 0; i <= static_cast<int>(list->getMaximum()); ++i) {
            names.push_back(
                static_cast<UICUtil::CUIModelFileContainer::CFile*>(list->entryForValue(static_cast<float>(i)))
                    ->getName());
        }
    }));
    EXPECT_EQ(names, (std::vector<std::string>{"bark_.png", "broken_.png", "sand_.png", "stone_.png"}));
    EXPECT_EQ(selection(), "-1 |");

    announceStyle(202);
    // 202 is skin 2 and wallpaper 2; the list shows only the wallpaper part.
    EXPECT_EQ(selection(), "2 sand_.png|sand_.png");
    EXPECT_EQ(observer.count, 1);
    // The same value again still tells the observers.
    announceStyle(202);
    EXPECT_EQ(observer.count, 2);
    announceStyle(7);
    // The value is kept although there is no eighth thumbnail. It is not clamped to the last one,
    // and nothing is selected.
    EXPECT_EQ(selection(), "7 |");

    // A list made after a value was delivered starts on it.
    ASSERT_TRUE(onUi([this] {
        list->removeObserver(&observer);
        list->release();
        // Without this TearDown would release the list again if the test stopped before makeList()
        // sets a new one.
        list = nullptr;
    }));
    announceStyle(301);
    makeList();
    // 301 was announced while no list existed, and the new one still starts on its wallpaper part,
    // 1. The thumbnail is selected although its wallpaper does not decode: the list goes by
    // thumbnails only.
    EXPECT_EQ(selection(), "1 broken_.png|broken_.png");
}

TEST_F(StyleList, ChoosingAWallpaperKeepsTheSkinPart)
{
    makeList();
    struct Case {
        std::int32_t known; // -2: no value delivered yet
        float chosen;
        std::vector<std::string> sent;
    };
    // The request keeps the hundreds of the known value and replaces the rest: 202 with 3 chosen
    // gives 200 + 3 = 203. A fraction is cut off, so 1.7 gives 201. A known -1 counts as skin 0.
    // Choices outside 0 to 3 send nothing. The case without a delivered value must come first,
    // because no later one can take a value back.
    const Case cases[] = {
        {-2, 1.0f, {"335=1"}}, {202, 3.0f, {"335=203"}}, {202, 1.7f, {"335=201"}}, {-1, 2.0f, {"335=2"}},
        {45, 0.0f, {"335=0"}}, {202, 100.0f, {}},        {202, -1.0f, {}},
    };
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.known) + " <- " + std::to_string(c.chosen));
        if (c.known != -2) {
            announceStyle(c.known);
        }
        ASSERT_TRUE(onUi([&] { list->setValue(c.chosen); }));
        ASSERT_TRUE(settle());
        const std::vector<std::string> all = requests->requests();
        // The recorder collects the requests of all cases, so only those added since the case
        // before are compared. They include anything sent while the known value was announced,
        // which must therefore send no request of its own.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent);
        before = all.size();
    }
}

// ---- on the real UI thread, with its window loop serving the kit's queue ----

class StyleFactoryScreen : public StyleFactory {
protected:
    void SetUp() override
    {
        StyleFactory::SetUp();
        UUII::CUUIWinThread::instance()->startWinLoop(new uicutiltest::ScreenWindowLoop(running, screen),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        // Both are set from the other thread, so the test polls them. The loop must be running
        // before a test adds widgets or reads the screen.
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
    }
    void TearDown() override
    {
        // The panel goes while the UI thread still runs its loop and before the factory is
        // deleted. Deleting null is fine for a test that stopped before making the panel.
        EXPECT_TRUE(onUi([this] { delete wallpaperPanel; }));
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            // The loop was given references to the fixture's `running` and `screen`, so it has to
            // be over before the fixture goes away.
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        StyleFactory::TearDown();
    }
    // The screen's pixels at the wallpaper panel's corner and inside the dialog panel.
    std::string pixels()
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            const gktest::Picture picture = gktest::DisplayPicture(*screen);
            char text[32];
            // The dialog covers x 100 to 199 and y 100 to 149. The point (10, 10) therefore shows
            // the panel behind it, and (150, 120) the dialog itself.
            std::snprintf(text, sizeof text, "%06x %06x", picture.At(10, 10), picture.At(150, 120));
            shown = text;
        }));
        return shown;
    }

    std::atomic<bool> running{false};
    L32Screen* screen = nullptr;
    uuiitest::WindowLoopStep step;
    UIF::CUIFPanel* wallpaperPanel = nullptr;
};

TEST_F(StyleFactoryScreen, AStyleChangeInstallsASetAndRepaintsTheWholeScreen)
{
    putArchive();
    // A grey "_wallpaper" panel over the screen with an empty picture slot, and inside it a blue
    // "_dialog" panel.
    ASSERT_TRUE(onUi([this] {
        wallpaperPanel = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        wallpaperPanel->setBitmapBaseName("_wallpaper");
        CUIFVisualAspect* back = wallpaperPanel->getVisualAspect(CUIFVisualAspect::kNormal);
        back->fillColor().setRgbValue(0x404040).setHasValue(true);
        // Called for its effect alone: it creates the picture slot that the "_wallpaper" style
        // fills. The slot has no provider yet, so the panel shows its grey fill.
        back->bitmap();
        auto* dialog = new UIF::CUIFPanel(100, 100, 100, 50, 0, 0);
        dialog->setBitmapBaseName("_dialog");
        dialog->getVisualAspect(CUIFVisualAspect::kNormal)->fillColor().setRgbValue(0x0000FF).setHasValue(true);
        wallpaperPanel->Add(dialog, false);
        GkPresentationManager* manager = GkThing::GetPresentationManager();
        manager->Add(wallpaperPanel, false);
        manager->Invalidate(manager->RealRect());
        manager->Draw();
    }));
    // Before any style the widgets show their own looks.
    EXPECT_EQ(pixels(), "404040 0000ff");

    // No draw from the test from here on: the factory's draw message repaints.
    announceStyle(-1);
    // Set "0" has no wallpaper, so the panel stays grey, while its "_dialog" style turns the blue
    // fill yellow.
    EXPECT_EQ(pixels(), "404040 ffff00");
    announceStyle(0);
    // Set "1" takes away the dialog's fill, so the red GIF on the panel behind shows at both
    // points. A dialog that still painted its own fill would give 0000ff here.
    EXPECT_EQ(pixels(), "ff0000 ff0000");
    announceStyle(2);
    EXPECT_EQ(pixels(), "0000ff 0000ff");
    // Back to the plain set: the emptied wallpaper leaves the panel's own fill.
    announceStyle(3);
    EXPECT_EQ(pixels(), "404040 ffff00");
}

} // namespace
