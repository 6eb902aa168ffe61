// The UI's fonts on the real desktop window (SDL's offscreen driver) with the UI thread's window
// loop: the font files of the factory data, read by the font loader from the working folder, and
// the built-in font each draw a line of text; the general punctuation's file hangs behind the
// default font, as the font provider hangs it. The screen is compared with its reference picture.
#include "ui/UICUtil/fonts/UICUtilBuiltInFont.h"
#include "ui/UICUtil/fonts/UICUtilFontFile.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/testsupport/GkReference.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/tests/AdapterScreenTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fontscreentest {

class FontScreen : public uiftest::AdapterScreen {
protected:
    void SetUp() override
    {
        uiftest::AdapterScreen::SetUp();
        for (const char* name : {"ui_font_small.bin", "ui_font_medium.bin", "ui_font_default.bin", "ui_font_bold.bin",
                                 "ui_font_default_japanese.bin"}) {
            std::filesystem::copy_file(std::filesystem::path(kvdtest::factoryDataDir()) / "work" / name,
                                       root.workPath(name));
        }
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    }
    void TearDown() override
    {
        uiftest::AdapterScreen::TearDown();
        for (GkFont* font : loaded) {
            UICUtil::deleteFontChain(font);
        }
        FSAI::IAbstractFactory::deleteInstance();
    }
    GkFont* load(const char* name)
    {
        GkFont* font = UICUtil::loadFontFile(name);
        EXPECT_NE(font, nullptr) << name;
        if (font != nullptr) {
            loaded.push_back(font);
        }
        return font;
    }

    std::vector<GkFont*> loaded;
};

} // namespace fontscreentest

using namespace fontscreentest;

TEST_F(FontScreen, EachFontDrawsALineOfText)
{
    GkFont* small = load("ui_font_small.bin");
    GkFont* medium = load("ui_font_medium.bin");
    GkFont* standard = load("ui_font_default.bin");
    GkFont* bold = load("ui_font_bold.bin");
    GkFont* punctuation = load("ui_font_default_japanese.bin");
    ASSERT_EQ(loaded.size(), 5u);
    GkFont* last = standard;
    while (last->next != nullptr) {
        last = const_cast<GkFont*>(last->next);
    }
    // Only the default font's chain is extended here, so that the other lines show what their
    // own files hold.
    last->next = punctuation;
    loaded.pop_back();

    const struct {
        const GkFont* font;
        const char* text;
    } lines[] = {
        {small, "small: Sewing 0123456789 &#196;&#214;&#220; &#228;&#246;&#252; &#223; &#8364; &#181;m"},
        {medium, "medium: Sewing 0123456789 &#196;&#214;&#220; &#228;&#246;&#252; &#223; &#8364; &#181;m"},
        {standard, "default: Sewing 0123 &#196;&#214;&#220; &#223; &#8364; &#8220;x&#8221; &#8211; &#8230; &#8240;"},
        {bold, "bold: Sewing 0123456789 &#196;&#214;&#220; &#223; &#8364;"},
        {UICUtil::builtInFont13(), "built-in: Sewing 0123456789 &#196;&#214;&#220; &#228;&#246;&#252; &#223;"},
    };
    ASSERT_TRUE(runOn(ui, [&] {
        auto* screen = new UIF::CUIFPanel(0, 0, 480, 272, 0, 0);
        UIF::CUIFVisualAspect* look = screen->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
        look->fillColor() = UIF::CUIFColor(0xF4, 0xF0, 0xE8, 0);
        look->frameStyle() = 1;
        std::int16_t y = 12;
        for (const auto& line : lines) {
            auto* row = new UIF::CUIFPanel(8, y, 464, 36, 0, 0);
            UIF::CUIFVisualAspect* aspect = row->getVisualAspect(UIF::CUIFVisualAspect::kNormal);
            aspect->fillColor() = UIF::CUIFColor(0xFF, 0xFF, 0xFF, 0);
            aspect->text()->set(
                new UIF::CUIFSimpleTextProvider(line.text, false),
                UIF::CUIFPlacement(UIF::CUIFPlacement::kStart, 6, UIF::CUIFPlacement::kCentre, 0, false),
                UIF::CUIFColor(0x10, 0x18, 0x30, 0), line.font);
            screen->AddToEnd(row, false);
            y = static_cast<std::int16_t>(y + 50);
        }
        adapter->getPresentationManager()->Add(screen, true);
    }));
    ASSERT_TRUE(redrawn());
    EXPECT_TRUE(gktest::MatchesReference(copied("fonts-lines.png"), "ui/UICUtil/tests/reference/fonts-lines.png"));
}
