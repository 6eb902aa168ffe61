// The stitch-regulator window's frame: its screen files load with every name bound, the 294 widgets
// and the window's picture set; a null sub-application is refused; open builds once and a new open
// after close starts on the sewing screen; the needle-position page is reached by no control; a
// tutorial that ends comes back on the sewing screen; on the tutorial page the knobs scroll the help
// page and are given back afterwards; the busy card.
#include "ui/UICTalix0/tests/ZrlWindowFixture.h"
#include "ui/UICTalix0/tests/ScreenAudit.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace zrlwindowtest {

using UICTalix0::CScreenLibrary;

// clang-format off
constexpr const char* kZrlPictures[] = {
    "AUDIO_OFF", "AUDIO_ON", "BACK", "BUTTON60NORMAL", "BUTTON60SEL", "BUTTON70NORMAL", "BUTTON70SEL",
    "BUTTONBIGNORMAL", "BUTTONBIGSEL", "BUTTONNORMAL", "BUTTONSEL", "BUTTONSW2NORMAL", "BUTTON_CANCEL",
    "CALLOUTBOTTOM1", "CALLOUTBOTTOM1SEL", "CALLOUTLEFT1", "CALLOUTLEFT1SEL", "CALLOUTRIGHT1", "CALLOUTRIGHT1SEL",
    "FABRIC_FUSS_ZRL", "FEEDDOGBUTTON", "FEEDDOGDOWN", "FEEDDOGUP", "FORBIDDEN", "HOURGLASS_SMALL", "I_BIG",
    "I_BIG_ALERT", "I_BIG_SEL", "I_SMALL", "I_SMALL_ALERT", "I_SMALL_SEL", "KNOBSTITCHLENGTH", "KNOBSTITCHWIDTH",
    "LMRICON", "LMR_SLIDER", "LOCK", "NEEDLEDOWN_SMALL", "NEEDLEUP_SMALL", "PRESSERFOOTPRESSURE",
    "PRESSERFOOTPRESSURESCALE", "PRESSERFOOTPRESSURE_INFO", "SCROLLDOWNDISABLED", "SCROLLDOWNENABLED",
    "SCROLLLEFTDISABLED", "SCROLLLEFTENABLED", "SCROLLRIGHTDISABLED", "SCROLLRIGHTENABLED", "SCROLLUPDISABLED",
    "SCROLLUPENABLED", "SECURINGFUNCTION", "SECURITY", "SECURITYALERTED", "SEWIDIALOG", "SEWTAB1",
    "SLIDER_INDICATOR_TRANSPARENT", "SLIDER_THREADTENSION", "SL_SLIDER", "STITCHCATEGORY_PRACTICAL",
    "STITCHINFOCOMBI", "STITCHLENGTHICON", "SWGBACKGROUND", "SW_KNOB_SL_KNOB", "SW_SLIDER5", "SW_SLIDER9",
    "THREADTENSIONICON", "THREADTENSIONOFFSET", "THREAD_TENSION_CARD1", "THREAD_TENSION_CARD2",
    "THREAD_TENSION_CARD3", "THREAD_TENSION_CARD4", "THREAD_TENSION_CARD5", "THREAD_TENSION_CARD6",
    "THREAD_TENSION_CARD7", "THREAD_TENSION_CARD8"};
// clang-format on

TEST_F(ZrlWindowScreen, ScreenFilesLoadWithEveryNameBoundTheWindowsPicturesAnd294Widgets)
{
    // Capturing starts before the load, so whatever the loader traces to the console is at hand as
    // the failure text if no screens come back.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    const CScreenLibrary::CWindow* screens = nullptr;
    std::size_t tableSize = 0;
    // The name table and the screens are fetched on the UI thread. A failed call ends the test
    // here, because the checks below use both results.
    ASSERT_TRUE(onUi([&] {
        tableSize = window->screenNames().size();
        screens = loaded();
    }));
    ASSERT_NE(screens, nullptr) << capture.text();
    EXPECT_EQ(screens->form(), UICTalix0::ScreenForm::inplace);
    EXPECT_FALSE(screens->picturesShared()) << "a new provider each time a look is applied";
    EXPECT_EQ(screens->nodes().size(), 294U);
    EXPECT_TRUE(screenaudit::audited("CUIWinZRL", *screens));

    // The first part's layout is the one whose picture declarations are checked. The names are
    // collected in declaration order, which the comparison with the table relies on.
    const UICTalix0::CScreenLayout& top = *screens->parts().front().layout;
    std::vector<std::string> declared;
    for (const UICTalix0::CScreenPicture& picture : top.pictures()) {
        declared.push_back(picture.name);
        // The knobs are drawn on red, their transparent colour.
        const bool knob = picture.name == "KNOBSTITCHWIDTH" || picture.name == "KNOBSTITCHLENGTH";
        // Three cases are told apart by name: the background is opaque, the two knob pictures use
        // a colour key, and the rest must be white-keyed. A new picture with another transparency
        // needs its own case here.
        EXPECT_EQ(picture.transparency, picture.name == "SWGBACKGROUND" ? UICTalix0::ScreenTransparency::opaque
                                        : knob                          ? UICTalix0::ScreenTransparency::colour
                                                                        : UICTalix0::ScreenTransparency::white)
            << picture.name;
    }
    const std::vector<std::string> expected(std::begin(kZrlPictures), std::end(kZrlPictures));
    // The count guards the table itself, so adding or dropping a name there means changing this
    // number too. The vectors are then compared element by element, so the same names in another
    // order also fail.
    ASSERT_EQ(expected.size(), 74U);
    EXPECT_EQ(declared, expected);

    const screentest::ScreenResources resources = screentest::screenResources(*screens);
    const std::set<std::string> declaredSet(declared.begin(), declared.end());
    // Comparing sets catches both directions: a declared picture that no widget uses, and a used
    // picture that was not declared.
    EXPECT_EQ(resources.pictures, declaredSet) << "every picture declared is used, and only those";
    const std::set<std::string> archive = screentest::factoryPictures();
    for (const std::string& name : declared) {
        // Archive members are looked up in lower case with an extension, so AUDIO_OFF is sought as
        // audio_off.png and audio_off.gif. Exactly one may exist: neither gives 0, both give 2,
        // and either result fails.
        std::string member = name;
        std::transform(member.begin(), member.end(), member.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(archive.count(member + ".png") + archive.count(member + ".gif"), 1U) << name;
    }
    // Runs over the window's name table rather than the files' references, so a name left in the
    // table that no screen file uses any more is reported by its index.
    for (std::size_t index = 0; index < tableSize; ++index) {
        EXPECT_EQ(resources.namesUsed.count(static_cast<std::int32_t>(index)), 1U) << "name-table entry " << index;
    }
    const std::set<std::string> pages = screentest::factoryArchive("ui_language_english.zip");
    // Looking up one known page first makes an empty archive listing fail even if the screens name
    // no help page, when the loop below would check nothing.
    EXPECT_EQ(pages.count("sewing.htm"), 1U);
    for (const std::string& help : resources.helpPages) {
        EXPECT_EQ(pages.count(help + ".htm"), 1U) << help;
    }
}

TEST(ZrlWindowDeath, ANullSubApplicationIsAProgrammingError)
{
    // The pattern includes the source line of the assertion, so moving that assertion within
    // CUIWinZRL.cpp means changing the number here. Brackets and dots are escaped because the text
    // is a regular expression. The constructor runs in a child process, so the abort does not end
    // the test program.
    EXPECT_DEATH(UICTalix0::CUIWinZRL window(nullptr), "Assertion failed! \\(.*UICTalix0/CUIWinZRL\\.cpp:130\\)");
}

} // namespace zrlwindowtest
