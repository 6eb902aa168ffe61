// The UI's pictures, help pages and looks with the archives of the factory data set, as the machine
// runs them: the bitmap stream factory and the visual style factory on the real UI thread, whose
// window loop draws a screen of the machine's size, over a fresh machine root that serves the
// archives from the factory data set. A picture decodes from the graphics archive, an unknown one
// is the placeholder, the help overview shows in a help panel as its reference picture, and a
// change of the GUI style from another thread installs the wallpaper of the real archive and
// repaints the screen.
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/pictures/UICUtilMissingImage.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilPictureDecode.h"
#include "ui/UICUtil/tests/UicUtilScreenLoop.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkPng.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/CUIFVisualStyleSet.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UUII/CUUIWinThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pfdtest {

using UICUtil::CUIBitmapStreamFactory;
using UICUtil::CUIVisualStyleFactory;

// The parameters' owner as far as the thread manager knows it: a worker thread of its own.
class PfdParameterOwner : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "PFD"; }
    std::uint32_t getDefaultPriority() const override { return 25; } // normal
};

// The whole content of an archive member of the factory data set; empty when it is not there.
std::string pfdMemberBytes(const char* archive, const std::string& member)
{
    SERI::IFileContainer::ContainerPtr container = SERI::IFileContainer::CFactory::instance().openContainer(archive);
    if (container.isNull()) {
        return {};
    }
    SERI::IFileContainer::ReaderPtr reader = container->openMember(member);
    if (reader.isNull()) {
        return {};
    }
    std::string bytes;
    char buffer[4096];
    while (true) {
        const std::uint32_t read = reader->read(buffer, sizeof buffer);
        bytes.append(buffer, read);
        if (read < sizeof buffer) {
            return bytes;
        }
    }
}

uicutiltest::DecodedPicture pfdDecodeMember(const char* archive, const std::string& member)
{
    const std::string bytes = pfdMemberBytes(archive, member);
    return uicutiltest::decodePicture(member.substr(member.size() - 3),
                                      std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// The pixels without their top byte (opacity), as the screen shows them.
std::vector<std::uint32_t> pfdRgb(std::vector<std::uint32_t> pixels)
{
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFF;
    }
    return pixels;
}

// A bitmap's pixels without their top byte; empty unless it has 32 bits a pixel.
std::vector<std::uint32_t> pfdPixels(const GkBitmap& bitmap)
{
    if (bitmap.bitsPerPixel != 32) {
        return {};
    }
    const auto* data = static_cast<const std::uint32_t*>(bitmap.data);
    return pfdRgb(std::vector<std::uint32_t>(data, data + static_cast<std::size_t>(bitmap.width) * bitmap.height));
}

// The items of the class in a parsed help page, in their order.
template <class Item>
void pfdCollectItems(UIF::CUIFHTMLItem* item, std::vector<Item*>& found)
{
    if (auto* wanted = dynamic_cast<Item*>(item)) {
        found.push_back(wanted);
    }
    for (UIF::CUIFHTMLItem* child : item->getChildren()) {
        pfdCollectItems(child, found);
    }
}

// The texts of the item's text children, one after the other.
std::string pfdChildText(UIF::CUIFHTMLItem* item)
{
    std::string text;
    for (UIF::CUIFHTMLItem* child : item->getChildren()) {
        if (auto* run = dynamic_cast<UIF::CUIFHTMLPanel::CItemText*>(child)) {
            text += run->getText();
        }
    }
    return text;
}

class PicturesWithFactoryData : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        platform::setFactoryDataFolder(kvdtest::factoryDataDir());
        THM::CThreadMGR::instance()->registerThreadOwner(&parameterOwner);
        root = std::make_unique<fsatest::MachineFilesRoot>("pfd");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        UUII::CUUIWinThread::instance()->startWinLoop(new uicutiltest::ScreenWindowLoop(running, screen),
                                                      SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&step)));
        ASSERT_TRUE(kvdtest::waitUntil([this] { return running.load() && step.done.load(); }));
        // Both factories as the main application makes them, on the UI thread.
        ASSERT_TRUE(onUi([this] {
            pictures = new CUIBitmapStreamFactory();
            ASSERT_TRUE(pictures->create());
            ASSERT_TRUE(pictures->startOnThread(ui));
            pictures->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&initialized)));
            pictures->start();
            styles = new CUIVisualStyleFactory();
        }));
        ASSERT_EQ(initialized.done.load(), 1);
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            delete shown;
            delete styles;
            UIF::CUIFLoadableBitmapProvider::unloadAll();
            if (pictures != nullptr) {
                pictures->terminate();
                delete pictures;
            }
        }));
        if (running.load()) {
            UUII::CUUIWinThread::instance()->terminateWinLoop();
            EXPECT_TRUE(kvdtest::waitUntil([this] { return !running.load(); }));
        }
        zips.reset();
        root.reset();
        platform::setFactoryDataFolder("");
        THM::CThreadMGR::instance()->unregisterThreadOwner(&parameterOwner);
        uicutiltest::ModelFixture::TearDown();
        machine.clear();
    }

    // Puts the panel that `shown` holds on the screen, in front, and draws the screen.
    void drawShown()
    {
        ASSERT_TRUE(onUi([&] {
            GkPresentationManager* manager = GkThing::GetPresentationManager();
            manager->Add(shown, false);
            manager->Invalidate(manager->RealRect());
            manager->Draw();
        }));
    }
    gktest::Picture screenPicture()
    {
        gktest::Picture picture;
        EXPECT_TRUE(onUi([&] { picture = gktest::DisplayPicture(*screen); }));
        return picture;
    }
    // KVD_GUI_STYLE changed, as the parameters' owner reports it from its own thread; returns once
    // the UI thread has taken the report and served what it queued.
    void reportGuiStyle(std::int32_t value)
    {
        ASSERT_TRUE(machine.runOn(parameterOwner.getThread(), [value] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                uicutiltest::tempParameter(CUIVisualStyleFactory::kGuiStyle, value));
        }));
        ASSERT_TRUE(settle());
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    std::atomic<bool> running{false};
    L32Screen* screen = nullptr;
    uuiitest::WindowLoopStep step;
    uicitest::ConfirmProbe initialized;
    CUIBitmapStreamFactory* pictures = nullptr;
    CUIVisualStyleFactory* styles = nullptr;
    UIF::CUIFPanel* shown = nullptr;
    PfdParameterOwner parameterOwner;
    fwtest::ThreadRunners machine;
};

} // namespace pfdtest

using namespace pfdtest;

TEST_F(PicturesWithFactoryData, TheHourglassDecodesFromTheGraphicsArchiveAndAnUnknownNameIsThePlaceholder)
{
    // The recipe's picture: 24 x 24 on white, dark glass caps and sand.
    const uicutiltest::DecodedPicture recipe = pfdDecodeMember("ui_graphics.zip", "hourglass_small.png");
    ASSERT_TRUE(recipe.decoded);
    ASSERT_EQ(recipe.width, 24);
    ASSERT_EQ(recipe.height, 24);
    EXPECT_EQ(recipe.at(0, 0), 0xFFFFFFU);
    for (std::uint32_t colour : {0x404040U, 0xE0B040U}) {
        EXPECT_NE(std::count(recipe.pixels.begin(), recipe.pixels.end(), colour), 0) << std::hex << colour;
    }

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    std::string streamType;
    std::string streamBytes;
    std::vector<std::uint32_t> decoded;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFStreamedBitmapProvider::IStreamReader* stream = pictures->openBitmapStream("hourglass_small");
        ASSERT_NE(stream, nullptr);
        streamType = stream->getType();
        streamBytes.resize(stream->getSize());
        EXPECT_TRUE(stream->read(streamBytes.data(), static_cast<std::uint32_t>(streamBytes.size())));
        delete stream;

        UIF::CUIFLoadableBitmapProvider* hourglass = UIF::CUIFLoadableBitmapProvider::getProvider("hourglass_small");
        hourglass->addRef();
        const GkBitmap* bitmap = hourglass->getBitmap();
        if (bitmap != nullptr) {
            width = bitmap->width;
            height = bitmap->height;
            decoded = pfdPixels(*bitmap);
        }
        hourglass->release();
    }));
    EXPECT_EQ(streamType, "png");
    EXPECT_EQ(streamBytes, pfdMemberBytes("ui_graphics.zip", "hourglass_small.png"));
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(decoded, pfdRgb(recipe.pixels));
    EXPECT_EQ(capture.text().find("not found"), std::string::npos) << capture.text();

    // A name that no archive and no loose file has: no stream, the 416-byte placeholder and a
    // warning that names it.
    const char* const unknown = "no_such_picture";
    bool streamed = true;
    const char* placeholder = nullptr;
    int placeholderSize = 0;
    int shownWidth = 0;
    int shownHeight = 0;
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFStreamedBitmapProvider::IStreamReader* stream = pictures->openBitmapStream(unknown);
        streamed = stream != nullptr;
        delete stream;
        UIF::CUIFLoadableBitmapProvider* missing = UIF::CUIFLoadableBitmapProvider::getProvider(unknown);
        missing->addRef();
        if (const GkBitmap* bitmap = missing->getBitmap()) {
            shownWidth = bitmap->width;
            shownHeight = bitmap->height;
        }
        missing->release();
        placeholder = pictures->getMissingBitmap(unknown, placeholderSize);
    }));
    EXPECT_FALSE(streamed);
    EXPECT_EQ(placeholder, reinterpret_cast<const char*>(UICUtil::kMissingImage));
    EXPECT_EQ(placeholderSize, 416);
    EXPECT_EQ(shownWidth, 40) << "the provider shows the placeholder";
    EXPECT_EQ(shownHeight, 30);
    const std::vector<std::string> lines = capture.lines();
    const std::string warning = std::string("CUIBitmapStreamFactory bitmap not found: ") + unknown;
    const auto warned = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("/Warning/") != std::string::npos && line.size() >= warning.size() &&
               line.compare(line.size() - warning.size(), warning.size(), warning) == 0;
    });
    EXPECT_EQ(warned, 2) << "once for the provider, once for the direct request:\n" << capture.text();
}

TEST_F(PicturesWithFactoryData, TheHelpOverviewShowsInAHelpPanelAsItsReferencePicture)
{
    UIF::CUIFHTMLPanel* help = nullptr;
    ASSERT_TRUE(onUi([&] {
        auto* background = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        shown = background;
        UIF::CUIFVisualAspect* look = background->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        look->fillColor() = UIF::CUIFColor(0xDC, 0xE4, 0xEC, 0);
        look->frameStyle() = 1;
        auto* sheet = new UIF::CUIFPanel(8, 4, 464, 264, 0, 0);
        look = sheet->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        look->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
        look->frameColor() = UIF::CUIFColor(0x20, 0x40, 0x70, 0);
        look->frameStyle() = 3;
        background->AddToEnd(sheet, false);
        sheet->showHelpPage("w4724");
        help = dynamic_cast<UIF::CUIFHTMLPanel*>(sheet->FirstChild());
    }));
    ASSERT_NE(help, nullptr);
    drawShown();

    // The overview of the English archive, not the "not found" page: its heading in bold and its
    // links to the pages about sewing and about memory.
    std::string page;
    std::vector<std::string> bold;
    std::vector<std::string> targets;
    ASSERT_TRUE(onUi([&] {
        page = help->getCurrentPage();
        ASSERT_NE(help->getRoot(), nullptr);
        std::vector<UIF::CUIFHTMLPanel::CItemB*> boldItems;
        pfdCollectItems(help->getRoot(), boldItems);
        for (UIF::CUIFHTMLPanel::CItemB* item : boldItems) {
            bold.push_back(pfdChildText(item));
        }
        std::vector<UIF::CUIFHTMLPanel::CItemA*> links;
        pfdCollectItems(help->getRoot(), links);
        for (UIF::CUIFHTMLPanel::CItemA* link : links) {
            targets.push_back(UIF::CUIFHTMLItem::getAttributeValue(link->getAttributes(), "href"));
        }
    }));
    EXPECT_EQ(page, "w4724.htm");
    EXPECT_EQ(bold, std::vector<std::string>{"Help"});
    EXPECT_EQ(targets, (std::vector<std::string>{"sewing.htm", "w4742.htm"}));
    EXPECT_TRUE(gktest::MatchesReference(screenPicture(), "ui/UICUtil/tests/reference/help-w4724.png"));
}

TEST_F(PicturesWithFactoryData, AGuiStyleReportInstallsTheWallpaperOfTheRealArchiveAndRepaintsTheScreen)
{
    // A grey "_wallpaper" panel over the whole screen with an empty picture slot.
    ASSERT_TRUE(onUi([&] {
        auto* wallpaper = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        shown = wallpaper;
        wallpaper->setBitmapBaseName("_wallpaper");
        UIF::CUIFVisualAspect* back = wallpaper->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        back->fillColor().setRgbValue(0x404040).setHasValue(true);
        back->bitmap();
    }));
    drawShown();
    const std::vector<std::uint32_t> grey(480 * 272, 0x404040);
    EXPECT_TRUE(screenPicture().pixels == grey) << "before any style the panel shows its own look";

    // The thumbnails the list offers, in the order their numbers count.
    std::vector<std::string> thumbnails;
    ASSERT_TRUE(onUi([&] {
        auto* list = new CUIVisualStyleFactory::CModelStyles;
        list->addRef();
        for (int i = 0; i <= static_cast<int>(list->getMaximum()); ++i) {
            thumbnails.push_back(
                static_cast<UICUtil::CUIModelFileContainer::CFile*>(list->entryForValue(static_cast<float>(i)))
                    ->getName());
        }
        list->release();
    }));
    ASSERT_EQ(thumbnails, (std::vector<std::string>{"grid_.png", "linen_.png", "stone_.png"}));

    struct Case {
        std::int32_t guiStyle;
        const char* set;
        const char* wallpaper; // the member the screen shows; nullptr: the panel's own grey
    };
    // In turn, so that each case changes what the one before showed.
    const Case cases[] = {
        {101, "1", "linen.gif"}, // skin 1, the second wallpaper: a GIF
        {3, "0", nullptr},       // one beyond the last thumbnail
        {202, "1", "stone.png"}, // skin 2, the third: a PNG
        {0, "1", "grid.png"},    {-1, "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guiStyle);
        reportGuiStyle(c.guiStyle);
        std::string installed;
        ASSERT_TRUE(onUi([&] {
            UIF::CUIFVisualStyleSet* hook = UIF::CUIFWidget::getStyleHook();
            installed = hook == nullptr ? "none" : hook->getName();
        }));
        EXPECT_EQ(installed, c.set);
        // No draw from the test: the factory's draw message repainted the screen.
        const gktest::Picture shownPicture = screenPicture();
        if (c.wallpaper == nullptr) {
            EXPECT_TRUE(shownPicture.pixels == grey) << "the panel's own grey";
            continue;
        }
        const uicutiltest::DecodedPicture expected =
            pfdDecodeMember(CUIVisualStyleFactory::kWallpaperArchive, c.wallpaper);
        ASSERT_TRUE(expected.decoded);
        EXPECT_EQ(shownPicture.width, expected.width);
        EXPECT_TRUE(shownPicture.pixels == pfdRgb(expected.pixels)) << "the screen shows " << c.wallpaper << " whole";
    }
}
