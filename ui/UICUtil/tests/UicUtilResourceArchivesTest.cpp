// The UI's archives that the build draws and packs into the factory data set, read as the UI reads
// them: through the file access of a fresh machine root, which serves them from the factory data
// set, the ZIP container and the GUI kit's own picture converters.
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/tests/UicUtilPictureDecode.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct ResourceArchiveCase {
    const char* archive;
    std::set<std::string> members;
};

// The member's whole content, read through the container.
std::string archiveMemberBytes(SERI::IFileContainer& container, const std::string& member)
{
    SERI::IFileContainer::ReaderPtr reader = container.openMember(member);
    if (reader.isNull()) {
        return {};
    }
    std::string bytes;
    char buffer[4096];
    while (true) {
        const std::uint32_t read = reader->read(buffer, sizeof buffer);
        bytes.append(buffer, read);
        if (read < sizeof buffer) {
            break;
        }
    }
    return bytes;
}

// The targets of the page's links (href="...").
std::vector<std::string> pageLinks(const std::string& page)
{
    std::vector<std::string> links;
    const std::string key = "href=\"";
    for (std::size_t at = page.find(key); at != std::string::npos; at = page.find(key, at + 1)) {
        const std::size_t start = at + key.size();
        links.push_back(page.substr(start, page.find('"', start) - start));
    }
    return links;
}

class UicUtilResourceArchives : public ::testing::Test {
protected:
    void SetUp() override { platform::setFactoryDataFolder(kvdtest::factoryDataDir()); }
    void TearDown() override
    {
        zips.reset();
        platform::setFactoryDataFolder("");
    }

    uuiwintest::OsServices services;
    fsatest::MachineFilesRoot root{"uiarchives"};
    std::unique_ptr<PLA::CZIPFileHandler> zips = std::make_unique<PLA::CZIPFileHandler>();
};

TEST_F(UicUtilResourceArchives, EveryArchiveListsItsMembersAndEveryPictureDecodes)
{
    const std::set<std::string> skin = {
        "skin_preview.png",           "wallpapertexture01.png",      "wallpapertexture02.png",
        "wallpapertexture03.png",     "wallpapertexturesmall01.png", "wallpapertexturesmall02.png",
        "wallpapertexturesmall03.png",
    };
    const ResourceArchiveCase cases[] = {
        {"ui_graphics.zip",
         {"hourglass_small.png", "play_movie.png", "pause_movie.png", "pressed_feedback.png",
          "forbiddenfootrange.png", "sew_penetration_marker.png", "advice_cotton.png", "advice_jersey.png",
          "advice_denim.png", "advice_seam.png", "advice_hem.png", "advice_buttonhole.png", "swgbackground.png",
          "animation_100.png", "locked.png", "esc.png", "scrollup.png", "scroll_up_disabled.png", "scrolldown.png",
          "scroll_down_disabled.png", "next_page_enabled.png", "next_page_disabled.png", "previous_page_enabled.png",
          "previous_page_disabled.png", "zrl_upda.png",
          // The context help.
          "contexthelp.png", "sw_knob_sl_knob.png", "scrollleftenabled.png", "scrollleftdisabled.png",
          "scrollrightenabled.png", "scrollrightdisabled.png",
          // The message box: its frame and simple cards (the cancel picture serves the context help too).
          "button_ok.png", "button_cancel.png", "on.png", "off.png", "arrow_small_right.png", "trashcan_opened.png",
          "trashcan_cap.png", "edit.png",
          // The message box: keyboard and keypad cards.
          "buttonkeyboardnormal.png", "buttonkeyboardspacenormal.png", "buttonkeyboardtext.png", "backspace.png",
          "buttonnormal.png", "buttonsel2.png", "buttonalphabetnormal.png", "buttonalphabetsel.png",
          "findbynumbersel.png", "selectionbynumber.png",
          // The message box: its initial-setup card.
          "scrollupenabled.png", "scrollupdisabled.png", "scrolldownenabled.png", "scrolldowndisabled.png",
          "languages.png", "eby_color_big.png", "button70normal.png", "button70sel2.png",
          // The violated-conditions pop-up.
          "exclamation.png", "arrow_small_up.png", "arrow_small_down.png", "presserfoot_big.png", "animation_200.png",
          "animation_201.png", "animation_50.png", "animation_61.png", "animation_25.png", "animation_80.png",
          "animation_47.png", "animation_12.png", "animation_40.png", "animation_53.png", "animation_48.png",
          "animation_54.png", "animation_103.png", "animation_59.png", "animation_36.png",
          "repositiontotiberhoopupper.png", "repositiontotiberhoopmiddle.png", "repositiontotiberhooplower.png",
          "presserfootfitsnottooptic.png", "zrlfoot.png", "upperthreadmonitor1.png", "upperthreadmonitor2.png",
          "stitch_plate_cut.png", "smile.png", "quindarelhoops.png", "presserfoot_crystal.png",
          "presserfoot_paint.png", "lunethoop_info.png", "tiberhoop_info.png", "corvohoop_info.png",
          // The exception window.
          "kvd_fatal_error.png",
          // The maintenance window.
          "maintenance_lubrication.png", "as1-e.png", "ok.png", "exclamation.png", "service.png",
          "maintenance_service.png", "dealerdata.png", "dealerfirstname.png", "dealerlastname.png",
          "dealertelephonenumber.png", "dealermobilenumber.png",
          // The clock window.
          "watch_small.png", "clock.png", "plus.png", "minus.png", "pm-am_24.png", "clock_alarm0.png",
          "clock_alarm1.png", "clock_alarm2.png", "knobstitchwidth.png", "knobstitchlength.png",
          // The welcome window.
          "kvd_tolvane.png", "needle.png", "needle_type_universal.png", "needle_type_jeans.png",
          "needle_type_stretch.png", "needle_type_embroidery.png", "needle_type_leather.png",
          // The bobbin-winder speed window.
          "dialog.png", "bobbin_winding.png", "gaugh.png", "undodisabled.png", "buttonsel.png", "slider.png",
          "slider_indicator.png"}},
        {"ui_language_english.zip",
         {"w4724.htm", "w4742.htm", "w0326.htm", "w0219.htm", "sewing.htm", "knobs.htm", "languagenormal.png",
          "languagepressed.png",
          // The message box: its frame and simple cards.
          "w0315.htm", "w0266.htm", "m2.htm",
          // The message box: keyboard and keypad cards.
          "w4606.htm", "w4651.htm", "w4962.htm", "w4963.htm", "w4964.htm", "w4965.htm", "w4966.htm", "w4967.htm",
          "w4968.htm", "w4969.htm", "w4970.htm",
          // The message box: its initial-setup card.
          "w4704.htm", "w4712.htm", "w4938.htm",
          // The violated-conditions pop-up.
          "m22.htm",
          // The maintenance window.
          "w4705.htm", "w4706.htm", "w4707.htm", "w4708.htm",
          // The clock window.
          "w4726.htm", "w4727.htm",
          // The bobbin-winder speed window.
          "w4744.htm"}},
        // The second installed language: its pictures and the pages of the initial setup and the
        // overview they link to.
        {"ui_language_german.zip",
         {"languagenormal.png", "languagepressed.png", "w4724.htm", "w4704.htm", "w4712.htm", "w4938.htm"}},
        {"ui_skin_1.zip", skin},
        {"ui_skin_2.zip", skin},
        {"ui_wallpapers.zip", {"stone_.png", "linen_.png", "grid_.png", "stone.png", "linen.gif", "grid.png"}},
    };
    for (const ResourceArchiveCase& c : cases) {
        SCOPED_TRACE(c.archive);
        SERI::IFileContainer::ContainerPtr container = SERI::IFileContainer::CFactory::instance().openContainer(c.archive);
        ASSERT_FALSE(container.isNull());
        std::vector<std::string> listed;
        container->getMembers(listed);
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), c.members);
        for (const std::string& member : listed) {
            SCOPED_TRACE(member);
            const std::string bytes = archiveMemberBytes(*container, member);
            ASSERT_FALSE(bytes.empty());
            const std::string type = member.substr(member.size() - 3);
            if (type == "htm") {
                // A page whose every link leads to a page of the same archive.
                EXPECT_NE(bytes.find("<body>"), std::string::npos);
                for (const std::string& link : pageLinks(bytes)) {
                    EXPECT_EQ(c.members.count(link), 1U) << "a link to " << link;
                }
                continue;
            }
            const uicutiltest::DecodedPicture picture =
                uicutiltest::decodePicture(type, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            ASSERT_TRUE(picture.decoded);
            // Wallpapers, textures, the system-mode pop-up's background and animation, the
            // context help's overlay, the welcome card's start picture and the bobbin winder's
            // dialog band fill the screen; thumbnails and symbols are smaller, and the
            // keyboard's text field is as wide as its field.
            const std::string archive = c.archive;
            const bool screenSize = (archive.rfind("ui_skin_", 0) == 0 && member.rfind("wallpapertexture0", 0) == 0) ||
                                    (archive == "ui_wallpapers.zip" && member.find('_') == std::string::npos) ||
                                    (archive == "ui_graphics.zip" &&
                                     (member == "swgbackground.png" || member == "animation_100.png" ||
                                      member == "contexthelp.png" || member == "kvd_tolvane.png" ||
                                      member == "dialog.png"));
            if (screenSize) {
                EXPECT_EQ(picture.width, 480);
                EXPECT_EQ(picture.height, 272);
            } else if (archive == "ui_graphics.zip" && member == "buttonkeyboardtext.png") {
                EXPECT_EQ(picture.width, 403);
                EXPECT_EQ(picture.height, 38);
            } else if (archive == "ui_graphics.zip" && member == "slider.png") {
                // As wide as the bobbin winder's slider.
                EXPECT_EQ(picture.width, 260);
                EXPECT_EQ(picture.height, 50);
            } else {
                EXPECT_GT(picture.width, 8);
                EXPECT_LT(picture.width, 240);
            }
        }
    }
    // The touch feedback is 20 x 20 pixels.
    SERI::IFileContainer::ContainerPtr graphics = SERI::IFileContainer::CFactory::instance().openContainer("ui_graphics.zip");
    ASSERT_FALSE(graphics.isNull());
    const std::string feedback = archiveMemberBytes(*graphics, "pressed_feedback.png");
    const uicutiltest::DecodedPicture picture =
        uicutiltest::decodePicture("png", std::vector<std::uint8_t>(feedback.begin(), feedback.end()));
    EXPECT_EQ(picture.width, 20);
    EXPECT_EQ(picture.height, 20);
    // The general help page leads somewhere and every other page back to it.
    SERI::IFileContainer::ContainerPtr english =
        SERI::IFileContainer::CFactory::instance().openContainer("ui_language_english.zip");
    ASSERT_FALSE(english.isNull());
    EXPECT_FALSE(pageLinks(archiveMemberBytes(*english, "w4724.htm")).empty());
    for (const char* page : {"w4742.htm", "sewing.htm"}) {
        const std::vector<std::string> links = pageLinks(archiveMemberBytes(*english, page));
        EXPECT_NE(std::find(links.begin(), links.end(), "w4724.htm"), links.end()) << page;
    }
    // Served from the factory data set, never copied into the machine root.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "work" / "ui_graphics.zip"));
    EXPECT_FALSE(std::filesystem::exists(root.path() / "V" / "ui_graphics.zip"));
}

} // namespace
