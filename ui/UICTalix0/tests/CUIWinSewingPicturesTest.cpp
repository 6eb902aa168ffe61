// The sewing window's skin pictures and named looks with its real screen files: the top file lists
// the window's 167 pictures in the order of its providers (the background opaque), every picture
// that a look of its files names is one of them and is packed in the graphics archive with the
// factory presser feet, every help page of its files is packed, and the sewing page leads to two
// more; built on the screen, each picture has one provider for all its widgets and is decoded once.
#include "ui/UICTalix0/CUIWinSewing.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppSewing.h"
#include "ui/UICTalix0/tests/ScreenWindowFixture.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sewingpicturestest {

using UICTalix0::CScreenLibrary;
using UICTalix0::CUIWinSewing;

// The window's skin pictures in the order of its provider functions.
// clang-format off
const std::vector<std::string> kSewingPictures = {
    "SWGBACKGROUND", "BUTTONSL2NORMAL", "LOCK", "PATTERNEND1-9", "STITCHLENGTHICON", "QUICKREVERSEREQUESTED1",
    "QUICKREVERSEREQUESTED2", "FABRIC_FUSS_SINGLE_5MM", "LMRICON", "BUTTONSW2NORMAL", "FEEDDOGDOWN",
    "PATTERNBEGINBIG", "UNDODISABLED", "PATTERN_END", "NEEDLEDOWN_SMALL", "NEEDLEUP_SMALL", "FABRIC_FUSS_SINGLE_9MM",
    "MANUALBUTTONHOLE", "SCROLLRIGHTENABLED", "SCROLLRIGHTDISABLED", "SCROLLLEFTENABLED", "SCROLLLEFTDISABLED",
    "BUTTONSLAUTO", "RECORDING", "BUTTONSLAUTO123", "STITCHCOUNTER", "TAPERING_LENGTH", "SCROLLUPTOPENABLED",
    "SCROLLUPTOPDISABLED", "SCROLLUPENABLED", "SCROLLUPDISABLED", "SCROLLDOWNBOTTOMENABLED",
    "SCROLLDOWNBOTTOMDISABLED", "SCROLLDOWNENABLED", "SCROLLDOWNDISABLED", "PRESSERFOOT_SMALL", "STITCHINFOCOMBI",
    "I_BIG", "I_BIG_SEL", "I_BIG_ALERT", "BUTTONFOLDERLOADSWGSINGLE", "BUTTONFOLDERSAVE", "BUTTONFOLDERDELETE",
    "BUTTONFOLDERLOADSWGCOMBI", "BUTTONLISTSINGLENORMAL", "BUTTONLISTSINGLESEL", "BUTTONFOLDER", "BUTTONBIGNORMAL",
    "FORBIDDEN", "BUTTONBIGSEL", "BUTTONALPHABETNORMAL", "BACKSPACE", "BUTTONALPHABETSEL", "BUTTON_OK",
    "FINDBYNUMBERSEL", "SEWTAB1", "TAB_DIRECTORYUP", "SEWTAB2", "SEWTAB3", "SEWTAB4", "SEWTAB5", "SEWTAB6",
    "STITCHCATEGORY_PRACTICAL", "STITCHCATEGORY_DECORATIVE", "STITCHCATEGORY_ALPHABET", "STITCHCATEGORY_BUTTONHOLE",
    "STITCHCATEGORY_PERSONAL", "SELECTIONBYNUMBER", "SEWCOMBI2", "SEWCOMBI2SEL", "BUTTONNORMALSMALL", "DELETE",
    "UPPERLOWERCASE", "LOWERUPPERCASE", "SEWIDIALOG", "BUTTONNORMAL", "MIRRORLEFT-RIGHT", "BUTTONSEL",
    "MIRRORUP-DOWN", "LONGSTITCH", "THREADTENSIONICON", "BUTTONALERT", "SECURINGFUNCTION", "SECURINGATENDFUNCTION",
    "SEWCOMBIADD", "SECURITY", "SECURITYALERTED", "SETTINGS_SAVE", "SEWCOMBIALL", "BALANCE", "PATTERNSIZE12",
    "PATTERNSIZE22", "PATTERNSIZE13", "PATTERNSIZE23", "PATTERNSIZE33", "SWG_PERMANENT_REVERSE",
    "PRESSERFOOTPRESSURE", "PATTERNELONGATION", "SETTINGS_RESET", "RADIO_ON", "RADIO_OFF",
    "SWG_CUTTING_SPACE_WIDTH", "BUTTONSEL2", "STITCHCOUNTERAUTO", "SWG_CUTTING_SPACE_LENGTH", "SWG_DARNING_STITCH",
    "BACK", "I_SMALL", "I_SMALL_SEL", "I_SMALL_ALERT", "SW_KNOB_SL_KNOB", "HEIGHT", "BUTTONLISTCOMBINORMAL",
    "BUTTONLISTCOMBISEL", "BUTTON_CANCEL", "LMR_SLIDER", "CALLOUTBOTTOM1", "CALLOUTBOTTOM1SEL",
    "SLIDER_INDICATOR_TRANSPARENT", "THREADTENSIONOFFSET", "SLIDER_THREADTENSION", "THREAD_TENSION_CARD8",
    "THREAD_TENSION_CARD7", "THREAD_TENSION_CARD6", "THREAD_TENSION_CARD5", "THREAD_TENSION_CARD4",
    "THREAD_TENSION_CARD3", "THREAD_TENSION_CARD2", "THREAD_TENSION_CARD1", "CALLOUTRIGHT1", "CALLOUTRIGHT1SEL",
    "BUTTON70NORMAL", "BUTTON70SEL", "BUTTON60NORMAL", "BUTTON60SEL", "PRESSERFOOT", "ATTACHFOOTARROW",
    "BUTTONHOLE_LENGTH", "LMSBUTTON", "SLIDERV", "BUTTONHOLE_WIDTH", "BUTTONRESETVALUE", "KNOBSTITCHWIDTH",
    "SW_SLIDER5", "SW_SLIDER9", "KNOBSTITCHLENGTH", "SL_SLIDER", "BALANCEBACKGROUND", "SUBDIVISION", "SUBDIVIDER",
    "FEEDDOGUP", "FEEDDOGBUTTON", "PRESSERFOOTUP", "FABRIC_THICKNESS", "BUTTONLISTCOMBISAVE",
    "BUTTONLISTCOMBISAVESHADOW", "STORE", "HOURGLASS_SMALL", "OK", "BUTTONLISTSINGLESAVE",
    "BUTTONLISTSINGLESAVESHADOW", "PATTERNDENSITY", "SLIDER_INDICATOR", "NEXT_PAGE_ENABLED", "NEXT_PAGE_DISABLED",
    "PREVIOUS_PAGE_ENABLED", "PREVIOUS_PAGE_DISABLED"};
// clang-format on

// The named looks that the screens of the window share.
const std::set<std::string> kSewingLooks = {
    "blank",           "dialog",        "infoFrame",       "cancel",      "deleteIcon",    "scrollUp",
    "scrollDown",      "scrollLeft",    "scrollRight",     "scrollTop",   "scrollBottom",  "widthButton",
    "lengthButton",    "lengthIcon",    "lengthIconCombi", "autoLength",  "autoLength123", "repeatX",
    "repeatSlash",     "footText140",   "footText153",     "footText127", "footButton",    "needleLabel",
    "feedDog",         "rewind",        "patternEnd",      "needleStop",  "calloutBottom", "valueText",
    "sliderIndicator", "tensionSlider", "barWhite",        "barYellow",   "knobBadge",     "knob",
    "sliderV"};

// The picture list holds the skin's upper-case names while the archive is searched in lower case,
// so "PATTERNEND1-9" becomes "patternend1-9"; digits, hyphens and underscores pass unchanged. The
// text is taken by value, so the caller's name is not altered.
std::string sewPicLowerCase(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The loadable providers in the picture slots of every state of every widget below the thing.
void sewPicProviders(GkThing* thing, std::vector<UIF::CUIFLoadableBitmapProvider*>& providers)
{
    // A thing that is not a widget adds nothing itself, but its children are still walked below.
    if (auto* widget = dynamic_cast<UIF::CUIFWidget*>(thing)) {
        // The bounds are inclusive, and counting with an int relies on the states between the two
        // constants being consecutive.
        for (int state = UIF::CUIFVisualAspect::kNormal; state <= UIF::CUIFVisualAspect::kActiveDisabled; ++state) {
            const UIF::CUIFVisualAspect* aspect = widget->findVisualAspect(state);
            // A state without a look of its own yields null and is passed over; later states may
            // still have one.
            if (aspect == nullptr) {
                continue;
            }
            for (UIF::CUIFBitmapDescriptor* slot : {aspect->existingBitmap(), aspect->existingBitmap2()}) {
                if (slot == nullptr) {
                    continue;
                }
                // The cast gives null for a provider of another class and for a slot without a
                // provider, so both are left out.
                if (auto* loadable = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(slot->getProvider())) {
                    // Duplicates are kept on purpose: a provider used by three states is added
                    // three times, and the caller's sets reduce them to one.
                    providers.push_back(loadable);
                }
            }
        }
    }
    // The walk is depth first with the parent before its children, and appends to the one vector
    // passed down by reference.
    for (GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        sewPicProviders(child, providers);
    }
}

// Builds the sub-application and the window for each test but does not open the window; a test
// that needs the widget tree opens it itself.
class SewingPictures : public screentest::ScreenWindowFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use its onUi and its library.
        screentest::ScreenWindowFixture::SetUp();
        // If this fails, the test body is skipped but TearDown still runs; both members start as
        // null, so it can delete them whatever was reached here.
        ASSERT_TRUE(onUi([&] {
            subApp = new UICTalix0::CUISubAppSewing(nullptr);
            window = std::make_unique<CUIWinSewing>(subApp, library.get());
        }));
    }
    void TearDown() override
    {
        // EXPECT rather than ASSERT, so that the base's TearDown is reached even when this call
        // fails.
        EXPECT_TRUE(onUi([&] {
            // The window was constructed with the sub-application, so it is destroyed first; in
            // the other order its destructor would run after the sub-application is gone.
            window.reset();
            delete subApp;
            subApp = nullptr;
        }));
        screentest::ScreenWindowFixture::TearDown();
    }

    // Owned by the fixture through a raw pointer: created in SetUp, deleted in TearDown.
    UICTalix0::CUISubAppSewing* subApp = nullptr;
    std::unique_ptr<CUIWinSewing> window;
};

// Works on the loaded screen files alone, without opening the window: one pass over the parts
// collects pictures and looks, then the collected names are held against the lists above and the
// archives.
TEST_F(SewingPictures, TheTopFileListsThePicturesAndLooksAndEveryResourceIsPacked)
{
    const CScreenLibrary::CWindow* loaded = nullptr;
    ASSERT_TRUE(onUi([&] { loaded = library->load(CUIWinSewing::kScreenClass, window->screenNames()); }));
    // Fatal, since the pointer is dereferenced from here on.
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->picturesShared());

    // A vector, so that order and repeated names count in the comparison; the looks go into a set,
    // where neither does.
    std::vector<std::string> listed;
    std::set<std::string> looks;
    for (const CScreenLibrary::CPart& part : loaded->parts()) {
        for (const UICTalix0::CScreenPicture& picture : part.layout->pictures()) {
            listed.push_back(picture.name);
            // One of three cases is chosen by name: SWGBACKGROUND expects opaque, the two knobs
            // expect colour, and any other name, such as LOCK, expects white.
            const bool opaque = picture.name == "SWGBACKGROUND";
            // The knobs are drawn on red, their transparent colour.
            const bool knob = picture.name == "KNOBSTITCHWIDTH" || picture.name == "KNOBSTITCHLENGTH";
            EXPECT_EQ(picture.transparency, opaque ? UICTalix0::ScreenTransparency::opaque
                                            : knob ? UICTalix0::ScreenTransparency::colour
                                                   : UICTalix0::ScreenTransparency::white)
                << picture.name;
        }
        for (const UICTalix0::CScreenNamedLook& look : part.layout->namedLooks()) {
            looks.insert(look.name);
        }
    }
    // Pictures of all parts are in this list, so a picture added to a screen file must also be
    // added to kSewingPictures at the same position.
    EXPECT_EQ(listed, kSewingPictures);
    EXPECT_EQ(looks, kSewingLooks);

    // Every picture that a look names has its provider in the list; none is named that the skin
    // lacks; so is every help page.
    const screentest::ScreenResources used = screentest::screenResources(*loaded);
    const std::set<std::string> known(kSewingPictures.begin(), kSewingPictures.end());
    // This checks one direction: a listed picture that no look names still passes.
    for (const std::string& picture : used.pictures) {
        EXPECT_EQ(known.count(picture), 1U) << picture << " has no provider of the window";
    }
    const std::set<std::string> graphics = screentest::factoryPictures();
    for (const std::string& picture : kSewingPictures) {
        // For example, "BUTTONSL2NORMAL" is looked up as "buttonsl2normal.png".
        EXPECT_EQ(graphics.count(sewPicLowerCase(picture) + ".png"), 1U) << picture;
    }
    // The factory presser feet, whose pictures the recommendation and the lists show by name.
    for (const char* foot : {"1c", "1d", "20", "3a", "42"}) {
        EXPECT_EQ(graphics.count(std::string("presser_foot_") + foot + ".png"), 1U) << foot;
    }
    const std::set<std::string> help = screentest::factoryArchive("ui_language_english.zip");
    for (const std::string& page : used.helpPages) {
        // The screen files name a page without its extension, which is added here.
        EXPECT_EQ(help.count(page + ".htm"), 1U) << page;
    }
    // Checked by full file name, whether or not a look names these pages.
    for (const char* page : {"sewing.htm", "sewing_stitches.htm", "sewing_settings.htm"}) {
        EXPECT_EQ(help.count(page), 1U) << page;
    }
}

// Collects the providers from the opened window's widget tree, groups them by picture name and
// compares pointers, so that sharing is judged by identity and not by equal content.
TEST_F(SewingPictures, EachPictureHasOneProviderForAllItsWidgetsAndIsDecodedOnce)
{
    // The pointers are collected in one UI call and used in another, so the window stays open
    // until the checks are done.
    std::vector<UIF::CUIFLoadableBitmapProvider*> providers;
    ASSERT_TRUE(onUi([&] {
        window->open(GkThing::GetPresentationManager());
        // A failure returns from the lambda, not from the test; the walk is then skipped and the
        // vector stays empty.
        ASSERT_TRUE(window->isOpen());
        sewPicProviders(window->getRoot(), providers);
    }));
    picture();
    std::map<std::string, std::set<UIF::CUIFLoadableBitmapProvider*>> byName;
    for (UIF::CUIFLoadableBitmapProvider* provider : providers) {
        // The set's size is the number of distinct provider objects of that name: one object met
        // in ten slots gives 1, two objects give 2.
        byName[provider->getName()].insert(provider);
    }
    // With an empty map the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(byName.empty());
    ASSERT_TRUE(onUi([&] {
        for (const auto& [name, shared] : byName) {
            SCOPED_TRACE(name);
            if (name == "SWGBACKGROUND") {
                // Without a transparent colour, so a provider of its own per use, each showing the
                // one decoded picture of the name.
                const GkBitmap* first = (*shared.begin())->getBitmap();
                // Needed beside the comparison below, which would also hold if all the providers
                // returned null.
                EXPECT_NE(first, nullptr);
                for (UIF::CUIFLoadableBitmapProvider* provider : shared) {
                    EXPECT_FALSE(provider->hasTransparentColor());
                    EXPECT_EQ(provider->getBitmap(), first);
                }
                // Skips the rule of a single provider, which does not apply to the background.
                continue;
            }
            ASSERT_EQ(shared.size(), 1U);
            // Looking the name up must give the very object that the widgets hold, not a second
            // one for the same picture.
            EXPECT_EQ(*shared.begin(), UIF::CUIFLoadableBitmapProvider::getProvider(name.c_str()));
            EXPECT_TRUE((*shared.begin())->hasTransparentColor());
        }
        window->close();
        // A static call that is not limited to this window; it comes last because the checks above
        // compare bitmaps by address.
        UIF::CUIFLoadableBitmapProvider::unloadAll();
    }));
}

} // namespace sewingpicturestest
