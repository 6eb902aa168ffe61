// The bitmap stream factory: where a named picture comes from (skin, graphics, language archives,
// loose files), the help-page lookup, the language and style notifications, the language list,
// the parameter-to-picture model, the parameter models of the help pages, scripts and the
// placeholder picture.
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"
#include "ui/UICUtil/pictures/CUISkins.h"
#include "ui/UICUtil/pictures/UICUtilMissingImage.h"
#include "ui/UICUtil/tests/UicUtilPictureSupport.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/screen/GkBitmap.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/tests/UiciTestSupport.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIBitmapStreamFactory;
using uicutiltest::tempParameter;

std::string bsfText(UIF::IUIFTextProvider* text)
{
    return text != nullptr && text->getText() != nullptr ? text->getText() : "<none>";
}

// "type:content" of a stream, "<none>" for no stream; the stream is deleted.
std::string bsfStreamText(UIF::CUIFStreamedBitmapProvider::IStreamReader* stream)
{
    if (stream == nullptr) {
        return "<none>";
    }
    std::string content(stream->getSize(), '\0');
    if (!content.empty() && !stream->read(content.data(), static_cast<std::uint32_t>(content.size()))) {
        content = "<unreadable>";
    }
    // The text is put together before the delete, because getType() is asked of the stream itself.
    // With a "png" stream holding the bytes "skin" the result is "png:skin".
    const std::string shown = std::string(stream->getType()) + ":" + content;
    delete stream;
    return shown;
}

// The test bodies run on the test thread and reach the factory through onUi(), which carries the
// work to the UI thread. Helpers such as image() and page() copy their result into a local string
// there, so that no factory object is touched outside that thread.
class BitmapStreamFactory : public uicutiltest::PictureFixture {
protected:
    void SetUp() override
    {
        uicutiltest::PictureFixture::SetUp();
        // The order matters: the factory is created, bound to the UI thread, initialised and only
        // then started. An ASSERT that fails inside the lambda leaves just the lambda, so a failed
        // create() skips the remaining steps, and the confirmation check after the block reports
        // it.
        ASSERT_TRUE(onUi([this] {
            factory = new CUIBitmapStreamFactory();
            // The recorder of language requests exists before the factory runs, so requests sent
            // during start-up would be noted too. A test that takes the list for the first time
            // therefore also sees whatever start-up sent.
            requests = std::make_unique<uicutiltest::PictureRequests>(std::initializer_list<std::uint16_t>{kLanguage});
            ASSERT_TRUE(factory->create());
            ASSERT_TRUE(factory->startOnThread(ui));
            factory->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&initialized)));
            factory->start();
        }));
        // Initialising must be confirmed exactly once. Zero means that the token was dropped
        // without confirming or never passed on, two that it was confirmed twice.
        ASSERT_EQ(initialized.done.load(), 1);
    }
    void TearDown() override
    {
        // Reverse of SetUp(): the factory is terminated before it is deleted, and the recorder
        // goes last so that it outlives the factory that sends to it. All of this happens on the
        // thread on which the objects were made.
        ASSERT_TRUE(onUi([this] {
            factory->terminate();
            delete factory;
            requests.reset();
        }));
        // The destructor must clear the global instance. The next test makes a new factory, and
        // constructing one while another is registered ends in the assertion that the death test
        // below expects.
        EXPECT_EQ(UIF::IUIFBitmapStreamFactory::getInstance(), nullptr);
        uicutiltest::PictureFixture::TearDown();
    }
    // Opens the stream anew on each call and consumes it, so two calls with the same name are two
    // complete lookups. The result names the picture type and the bytes, and the bytes in turn
    // tell which archive or file was read.
    std::string image(const std::string& name)
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] { shown = bsfStreamText(factory->openBitmapStream(name)); }));
        return shown;
    }
    std::string page(const std::string& name)
    {
        std::string shown;
        EXPECT_TRUE(onUi([&] {
            UIF::IUIFTextProvider* text = factory->createHelpPage(name);
            if (text == nullptr) {
                shown = "<null>";
                return;
            }
            // The reference is held just while the text is copied into shown; the release then
            // lets the page go. Reading the text after the release could touch a deleted provider.
            text->addRef();
            shown = bsfText(text);
            text->release();
        }));
        return shown;
    }
    // Waits with settle() after the call, so that work which the language change has queued is
    // done before the test looks at pictures or recorded requests.
    void setLanguage(const std::string& language)
    {
        ASSERT_TRUE(onUi([&] { factory->setLanguage(language); }));
        ASSERT_TRUE(settle());
    }

    uicitest::ConfirmProbe initialized;
    // Owned by the fixture from SetUp() to TearDown(). It is a raw pointer because the delete has
    // to happen on the UI thread, between terminate() and the reset of the recorder.
    CUIBitmapStreamFactory* factory = nullptr;
    std::unique_ptr<uicutiltest::PictureRequests> requests;
};

// The archives of the picture lookup; each member's bytes name its source.
void bsfPictureArchives(const fsatest::MachineFilesRoot& root)
{
    // Skin 2 is the archive that style 203 selects, since 203 / 100 is 2. Its one member also
    // exists in the graphics archive, so the answer for "both" shows which of the two was asked
    // first.
    root.put("work/ui_skin_2.zip", platest::makeZip({{"both.png", "skin"}}));
    root.put("work/ui_graphics.zip", platest::makeZip({{"both.png", "graphics"},
                                                       {"dual.bmp", "graphics bmp"},
                                                       {"dual.png", "graphics png"},
                                                       {"anim.gif", "graphics gif"},
                                                       {"flag.png", "graphics flag"}}));
    root.put("work/ui_language_german.zip",
             platest::makeZip({{"flag.png", "german flag"}, {"word.png", "german word"}}));
    root.put("work/ui_language_english.zip",
             platest::makeZip(
                 {{"flag.png", "english flag"}, {"word.png", "english word"}, {"english_only.bmp", "english bmp"}}));
    // The loose files sit outside the archives under names of their own, so a hit proves that the
    // archive search came up empty. "loose" exists as PNG and GIF to show the order of types,
    // "plain" just as BMP to show that this type is left out.
    root.put("PC_CARD/AppData/loose.png", "loose png");
    root.put("PC_CARD/AppData/loose.gif", "loose gif");
    root.put("PC_CARD/AppData/animated.gif", "loose animation");
    root.put("PC_CARD/AppData/plain.bmp", "loose bmp");
}

// The names are chosen so that each expected string betrays one step of the search order: a name
// present in two places must show the bytes of the earlier one, and a name present in one place
// must still be reached after the earlier places fail.
TEST_F(BitmapStreamFactory, PicturesAreSoughtInTheSkinGraphicsLanguageAndEnglishArchivesThenAsLooseFiles)
{
    bsfPictureArchives(*root);
    // Asked before any style is announced, although the skin archive already holds the same name.
    // This has to come before announceStyle(), after which the skin wins.
    EXPECT_EQ(image("both"), "png:graphics") << "before the first style notification no skin is searched";
    announceStyle(203);
    setLanguage("German");

    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"both", "png:skin"},         // the skin before the graphics
        {"dual", "png:graphics png"}, // PNG before BMP in one archive
        {"anim", "gif:graphics gif"},
        {"flag", "png:graphics flag"},         // the graphics before the language
        {"language::flag", "png:german flag"}, // the language archive first, without the prefix
        {"word", "png:german word"},           // the language before English
        {"english_only", "bmp:english bmp"},   // English last of the archives
        {"loose", "png:loose png"},            // loose PNG before GIF
        {"animated", "gif:loose animation"},
        {"plain", "<none>"}, // loose BMP files are never read
        {"missing", "<none>"},
        {"", "<none>"},
        {"language::", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image(c.name), c.expected) << c.name;
    }
    // Both flags start with the opposite of the expected value, so a lambda that does not run
    // cannot pass the checks below.
    bool exists = false;
    bool absent = true;
    ASSERT_TRUE(onUi([&] {
        // bitmapExists() has to agree with openBitmapStream(): it accepts the "language::" prefix
        // and says no to a name found just as a loose BMP.
        exists = factory->bitmapExists("language::word");
        absent = factory->bitmapExists("plain");
    }));
    EXPECT_TRUE(exists);
    EXPECT_FALSE(absent);

    // "Undefined" reads the pictures of the English archive.
    setLanguage("Undefined");
    // After German the same two names now give the English bytes, so the German archive must have
    // been let go on the change of language.
    EXPECT_EQ(image("language::flag"), "png:english flag");
    EXPECT_EQ(image("word"), "png:english word");
}

// A miss must not be remembered. The first request finds no graphics archive; the archive is then
// written while the factory is running, and the second request for the same name has to open it.
TEST_F(BitmapStreamFactory, AnArchiveThatAppearsLaterIsFoundAtTheNextRequest)
{
    EXPECT_EQ(image("late"), "<none>");
    putArchive("ui_graphics.zip", {{"late.png", "late"}});
    EXPECT_EQ(image("late"), "png:late");
}

TEST_F(BitmapStreamFactory, TheStyleSelectsTheSkinArchiveBySkinTimesAHundredPlusTexture)
{
    // Each skin archive holds the same member name with its own number as content, so the bytes
    // returned tell which skin was opened.
    for (int skin = 1; skin <= 3; ++skin) {
        putArchive("ui_skin_" + std::to_string(skin) + ".zip", {{"skin.png", std::to_string(skin)}});
    }
    struct Case {
        std::int32_t style;
        const char* expected;
    };
    // Below 100 the skin part is 0, which counts as skin 1.
    const Case cases[] = {{0, "png:1"},   {-5, "png:1"},  {3, "png:1"},   {99, "png:1"},
                          {250, "png:2"}, {399, "png:3"}, {203, "png:2"}, {500, "<none>"}};
    // Integer division gives the skin: 250 / 100 is 2 and 399 / 100 is 3, whatever the texture
    // part. The row 500 comes last on purpose: it leaves the factory on skin 5, which the two
    // checks after the loop rely on.
    for (const Case& c : cases) {
        announceStyle(c.style);
        EXPECT_EQ(image("skin"), c.expected) << c.style;
    }
    EXPECT_FALSE(factory->hasSkinArchive()) << "ui_skin_5.zip does not exist";
    announce(uicutiltest::nullParameter(kStyle));
    EXPECT_EQ(image("skin"), "<none>") << "a style without a value changes nothing";
}

// Watches one decoded picture through a series of notifications. Unloading drops the decoded
// pixels but not the provider, so load() can decode the same provider again before the next step.
TEST_F(BitmapStreamFactory, OnlyStyleChangesAfterTheFirstAndLanguageChangesOfThePicturesUnloadThem)
{
    putArchive("ui_graphics.zip", {{"red.png", png(0xFF0000)}});
    putArchive("ui_skin_1.zip", {{"unused.png", "x"}});
    UIF::CUIFLoadableBitmapProvider* picture = nullptr;
    // Tells whether any decoded picture is held, by the byte total over all loadable providers.
    // That is enough here because "red" is the one picture the test decodes.
    const auto loaded = [&] {
        bool decoded = false;
        EXPECT_TRUE(onUi([&] { decoded = UIF::CUIFLoadableBitmapProvider::getTotalBytes() > 0; }));
        return decoded;
    };
    // getBitmap() decodes on demand, so this brings the picture back after an unload and changes
    // nothing if it is still loaded.
    const auto load = [&] { ASSERT_TRUE(onUi([&] { ASSERT_NE(picture->getBitmap(), nullptr); })); };
    ASSERT_TRUE(onUi([&] {
        // The reference keeps the provider alive across the unloads; without it the pointer used
        // by load() could dangle.
        picture = UIF::CUIFLoadableBitmapProvider::getProvider("red");
        picture->addRef();
    }));
    load();

    announceStyle(101);
    EXPECT_TRUE(loaded()) << "the first style notification keeps the pictures";
    // 101 and 102 both belong to skin 1 and differ just in the texture part, so the unload follows
    // from the new style and not from a change of archive.
    announceStyle(102);
    EXPECT_FALSE(loaded()) << "a later one unloads them";

    load();
    setLanguage("German");
    EXPECT_FALSE(loaded()) << "a language change unloads them";
    load();
    setLanguage("Undefined");
    EXPECT_FALSE(loaded()) << "Undefined reads the English pictures, not the German ones";
    // A machine that starts with no language chosen reads the English pictures, as before.
    load();
    // "Undefined" and "English" lead to the same picture archive, and upper case makes no
    // difference to that. Decoding the pictures again would give the same result, so they are
    // kept.
    setLanguage("ENGLISH");
    EXPECT_TRUE(loaded()) << "the same pictures stay";
    setLanguage("UNDEFINED");
    EXPECT_TRUE(loaded()) << "the same pictures stay";
    // The name is kept exactly as it was given, even where the pictures did not have to change.
    EXPECT_EQ(factory->getCurrentLanguage(), "UNDEFINED");

    load();
    // Asking for the background model changes how a style change is handled, so this step stands
    // after all those that expect an unload.
    ASSERT_TRUE(onUi([&] { ASSERT_NE(factory->getBackgroundImageModel(), nullptr); }));
    announceStyle(103);
    EXPECT_TRUE(loaded()) << "with the background model the pictures stay";

    ASSERT_TRUE(onUi([&] { picture->release(); }));
}

// Follows the language in both directions: a change made at the factory goes out as a request, and
// a change reported from outside comes in. take() empties the list, so each check sees just the
// requests since the one before.
TEST_F(BitmapStreamFactory, SetLanguageRequestsOnlyARealChange)
{
    putArchive("ui_language_english.zip", {{"word.png", "english"}});
    putArchive("ui_language_german.zip", {{"word.png", "german"}});
    // No language has been set yet, so this shows that the factory starts with English.
    EXPECT_EQ(image("word"), "png:english");

    setLanguage("English");
    EXPECT_TRUE(requests->take().empty()) << "the same name";
    setLanguage("english");
    // The recorder writes a request as parameter number and value, here 138 for the language.
    // Names are compared with case for the request, unlike the choice of archive, where "ENGLISH"
    // and "English" count as the same.
    EXPECT_EQ(requests->take(), std::vector<std::string>{"138=english"}) << "another case is another name";
    EXPECT_EQ(factory->getCurrentLanguage(), "english");

    // The owner's report of a change becomes the factory's language and its request; the report
    // of the factory's own request comes back with the same name and changes nothing.
    announce(tempParameter(kLanguage, "German"));
    EXPECT_EQ(factory->getCurrentLanguage(), "German");
    EXPECT_EQ(requests->take(), std::vector<std::string>{"138=German"});
    EXPECT_EQ(image("word"), "png:german") << "the language archive was opened afresh";
    announce(tempParameter(kLanguage, "German"));
    // The second, equal report must stay without a request. Otherwise the factory's request and
    // the owner's report of it would answer each other without end.
    EXPECT_TRUE(requests->take().empty());

    // After de-initialising, the language reports are no longer followed; the style still is.
    uicitest::ConfirmProbe done;
    ASSERT_TRUE(
        onUi([&] { factory->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&done))); }));
    EXPECT_EQ(done.done.load(), 1);
    // French is reported but the language stays German, which shows that the language parameter is
    // no longer observed.
    announce(tempParameter(kLanguage, "French"));
    EXPECT_EQ(factory->getCurrentLanguage(), "German");
    putArchive("ui_skin_4.zip", {{"skin.png", "4"}});
    // 401 / 100 gives skin 4, whose archive was written just before. Finding its picture proves
    // that style notifications still arrive after deInitialize().
    announceStyle(401);
    EXPECT_EQ(image("skin"), "png:4");
}

// The archives of the help lookup, with the language German.
void bsfHelpArchives(const fsatest::MachineFilesRoot& root)
{
    // "stem" is a picture here and a page in the English archive, to show that the picture of the
    // language beats the page of a later archive. "limit.htm" has exactly the largest permitted
    // size and "huge.htm" one byte more.
    root.put("work/ui_language_german.zip",
             platest::makeZip({{"intro.htm", "<p>Einleitung</p>"},
                               {"anim.gif", "gif"},
                               {"stem.png", "png"},
                               {"huge.htm", std::string(CUIBitmapStreamFactory::kMaxHelpPageBytes + 1, 'x'), true},
                               {"limit.htm", std::string(CUIBitmapStreamFactory::kMaxHelpPageBytes, 'y'), true}}));
    // "intro.htm" lies in the German, English and service archives with different text, so the
    // answer names its source. "fallback" exists just as a picture and in this archive alone.
    root.put("work/ui_language_english.zip", platest::makeZip({{"intro.htm", "<p>Introduction</p>"},
                                                               {"english.htm", "<p>English</p>"},
                                                               {"stem.htm", "<p>English stem page</p>"},
                                                               {"fallback.bmp", "bmp"}}));
    root.put("work/servicescriptsstandard.zip",
             platest::makeZip({{"service.htm", "<p>Service</p>"}, {"intro.htm", "<p>Service intro</p>"}}));
    root.put("work/ui_language_undefined.zip", platest::makeZip({{"undefined.htm", "<p>Undefined</p>"}}));
    root.put("PC_CARD/AppData/stick.htm", "<p>Stick</p>");
}

// As with the pictures, the expected text shows which step answered. Where the page itself is
// absent, a picture with the same stem is wrapped in a small page: "anim.htm" finds "anim.gif" and
// becomes an img element.
TEST_F(BitmapStreamFactory, HelpPagesAreSoughtInTheLanguageEnglishAndServiceArchivesThenOnTheStick)
{
    bsfHelpArchives(*root);
    setLanguage("German");
    const std::string notFound = "<body><font color=red>Page %s not found!</font></body>";
    // Builds the expected error page by putting the name in place of "%s". The name appears as it
    // was asked for, with its extension.
    const auto missing = [&](const std::string& name) {
        std::string text = notFound;
        return text.replace(text.find("%s"), 2, name);
    };
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"picture.png", "<body><img src=\"picture.png\"/></body>"}, // a picture needs no file
        {"x.bmp", "<body><img src=\"x.bmp\"/></body>"},
        {"intro.htm", "<p>Einleitung</p>"},                   // the language archive first
        {"anim.htm", "<body><img src=\"anim.gif\"/></body>"}, // the stem's picture
        {"stem.htm", "<body><img src=\"stem.png\"/></body>"}, // before the English page
        {"english.htm", "<p>English</p>"},
        {"service.htm", "<p>Service</p>"},
        {"stick.htm", "<p>Stick</p>"},
        {"fallback.htm", "<body><img src=\"fallback.bmp\"/></body>"}, // English pictures last
        {"nowhere.htm", missing("nowhere.htm")},
        {"ab", missing("ab")}, // too short for a stem
        {"", "<null>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(page(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(page("limit.htm"), std::string(CUIBitmapStreamFactory::kMaxHelpPageBytes, 'y'));
    // The capture starts here, after the table, so that the misses above cannot supply the trace
    // text that is looked for below.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The refused page ends in the same error page as a missing one, and the trace is what tells
    // the two apart. The page of exactly the limit has just been delivered whole, so the bound is
    // inclusive.
    EXPECT_EQ(page("huge.htm"), missing("huge.htm")) << "a page beyond 1 MiB is refused";
    EXPECT_NE(capture.text().find("huge.htm"), std::string::npos) << capture.text();
}

// Pages and pictures treat "Undefined" differently: pages have an archive of that name, which is
// searched before the English one, while pictures go straight to English.
TEST_F(BitmapStreamFactory, HelpPagesOfUndefinedAndEnglishUseTheirOwnArchive)
{
    bsfHelpArchives(*root);
    setLanguage("Undefined");
    EXPECT_EQ(page("undefined.htm"), "<p>Undefined</p>");
    EXPECT_EQ(page("intro.htm"), "<p>Introduction</p>") << "then English";
    // With English the English archive is the language archive: its stem pictures come in its
    // turn, before the service archive, and the late English step does not run.
    setLanguage("English");
    EXPECT_EQ(page("intro.htm"), "<p>Introduction</p>");
    EXPECT_EQ(page("fallback.htm"), "<body><img src=\"fallback.bmp\"/></body>");
    EXPECT_EQ(page("service.htm"), "<p>Service</p>");
}

// With "Undefined" the pictures come from the English archive and the help pages first from the
// undefined one, whichever is asked for first: each lookup keeps its own archive.
TEST_F(BitmapStreamFactory, UndefinedTakesPicturesFromEnglishAndPagesFromItsOwnArchiveInEitherOrder)
{
    for (const bool pictureFirst : {true, false}) {
        SCOPED_TRACE(pictureFirst ? "picture first" : "page first");
        bsfHelpArchives(*root);
        // German first makes the following "Undefined" a real change in the second round as well,
        // where the factory is still on "Undefined" from the first. Each round thus begins with
        // the language archives freshly chosen.
        setLanguage("German");
        setLanguage("Undefined");
        if (pictureFirst) {
            EXPECT_EQ(image("fallback"), "bmp:bmp");
        }
        // From here page and picture requests alternate. If both lookups shared one open archive,
        // the first request would fix it and one of the later ones would search the wrong file.
        EXPECT_EQ(page("undefined.htm"), "<p>Undefined</p>");
        EXPECT_EQ(image("fallback"), "bmp:bmp") << "the English archive's picture";
        EXPECT_EQ(page("undefined.htm"), "<p>Undefined</p>");
        EXPECT_EQ(page("intro.htm"), "<p>Introduction</p>") << "then English";
    }
}

TEST_F(BitmapStreamFactory, TheLanguageListNamesTheLanguageArchivesAndSelectsTheCurrentOne)
{
    // The list entries come from the file names: "ui_language_english.zip" becomes "English". The
    // Italian archive has no button picture, and the text file beside the archives must not turn
    // into an entry.
    putArchive("ui_language_english.zip", {{"languagenormal.png", png(0x0000FF)}});
    putArchive("ui_language_german.zip",
               {{"languagenormal.png", png(0x00FF00)}, {"languagepressed.png", png(0xFF0000)}});
    putArchive("ui_language_italian.zip", {{"word.png", "x"}});
    root->put("work/notes.txt", "not a language");
    announce(tempParameter(kLanguage, "German"));
    EXPECT_EQ(requests->take(), std::vector<std::string>{"138=German"});

    UIF::CUIFValueModel* model = nullptr;
    uicutiltest::CountingObserver observer;
    // The model is referenced before it is observed and stays alive over several onUi() calls. The
    // observer is a local of the test and is therefore taken off before the release at the end.
    ASSERT_TRUE(onUi([&] {
        model = factory->createLanguageModel();
        model->addRef();
        model->addObserver(&observer);
    }));
    ASSERT_TRUE(onUi([&] {
        // This must stay the first question to the model. The list is filled by the getMaximum()
        // call after it, and from then on the same value 0 yields an entry.
        EXPECT_EQ(model->entryForValue(0.0f), nullptr) << "the entries are not read for this";
        // Three archives give the positions 0 to 2, so the maximum is the last position and not
        // the number of languages.
        EXPECT_EQ(model->getMaximum(), 2.0f);
        EXPECT_EQ(model->getMinimum(), 0.0f);
        std::vector<std::string> names;
        for (float i = 0.0f; i <= 2.0f; i += 1.0f) {
            names.push_back(bsfText(model->entryForValue(i)->getTextProvider()));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "Italian"}));
        // The fraction is cut off: 1.9 becomes 1 and thus the same entry object, while -0.5
        // becomes 0. From -1 downwards there is no entry.
        EXPECT_EQ(model->entryForValue(1.9f), model->entryForValue(1.0f));
        EXPECT_EQ(model->entryForValue(3.0f), nullptr);
        EXPECT_EQ(model->entryForValue(-0.5f), model->entryForValue(0.0f)) << "truncated toward zero";
        EXPECT_EQ(model->entryForValue(-1.0f), nullptr);
        // A value of this size does not fit a 32-bit integer, and in C++ converting a float that
        // is out of range is undefined. The range has to be checked before the conversion, on the
        // negative side as well.
        EXPECT_EQ(model->entryForValue(1e10f), nullptr);
        EXPECT_EQ(model->entryForValue(-1e10f), nullptr);
        // German was reported before the model existed and stands at position 1 of the sorted
        // list, so the model has to look up the current language by itself.
        EXPECT_EQ(model->getValue(), 1.0f) << "the reported language";

        // The pictures: pressed while selected, none where the archive lacks them.
        UIF::CUIFPresentationModel* german = model->entryForValue(1.0f);
        UIF::IUIFBitmapProvider* normal = german->getBitmapProvider();
        ASSERT_NE(normal, nullptr);
        // Selecting the entry changes which picture it hands out: "languagenormal" before,
        // "languagepressed" after. The pointers must differ, and the pressed one must really
        // decode.
        german->setSelected(true);
        UIF::IUIFBitmapProvider* pressed = german->getBitmapProvider();
        ASSERT_NE(pressed, nullptr);
        EXPECT_NE(pressed, normal);
        EXPECT_NE(pressed->getBitmap(), nullptr);
        EXPECT_EQ(model->entryForValue(2.0f)->getBitmapProvider(), nullptr);
    }));

    // A value beyond the list is stored and told, but selects no language.
    ASSERT_TRUE(onUi([&] { model->setValue(5.0f); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(observer.count, 1);
    EXPECT_TRUE(requests->take().empty());
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getValue(), 5.0f); }));

    // Position 2 is Italian. One setValue() brings one notification, one request and the new
    // current language of the factory.
    ASSERT_TRUE(onUi([&] { model->setValue(2.0f); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(requests->take(), std::vector<std::string>{"138=Italian"});
    EXPECT_EQ(factory->getCurrentLanguage(), "Italian");

    ASSERT_TRUE(onUi([&] {
        model->removeObserver(&observer);
        model->release();
    }));
}

TEST_F(BitmapStreamFactory, ALanguageListWithoutAMatchingReportHasNoValue)
{
    putArchive("ui_language_english.zip", {{"word.png", "x"}});
    // No archive matches this language, so the model reports -1, which lies outside the positions.
    // The one English archive still gives a maximum of 0.
    announce(tempParameter(kLanguage, "Klingon"));
    ASSERT_TRUE(onUi([&] {
        UIF::CUIFValueModel* model = factory->createLanguageModel();
        model->addRef();
        EXPECT_EQ(model->getValue(), -1.0f);
        EXPECT_EQ(model->getMaximum(), 0.0f);
        model->release();
    }));
}

// A value model with a text, as the presser-foot screens give the picture model.
class BsfTextValueModel : public UIF::CUIFValueModel {
public:
    // Gives back the reference that setText() took on the last text; without a call to setText()
    // there is none.
    ~BsfTextValueModel() override
    {
        if (m_text != nullptr) {
            m_text->release();
        }
    }
    UIF::IUIFTextProvider* getTextProvider() override { return m_text; }
    bool isSelected() override { return selected; }
    void setText(const char* text)
    {
        // The old text is released before the pointer is replaced, and the model takes its own
        // reference on the new one. Observers are told last, so a model that reads the text from
        // the notification already gets the new one.
        if (m_text != nullptr) {
            m_text->release();
        }
        m_text = new UIF::CUIFSimpleTextProvider(text, true);
        m_text->addRef();
        notifyObservers();
    }
    // Set directly by the test and not announced to observers; a reader sees it at the next call
    // of isSelected().
    bool selected = false;

private:
    UIF::IUIFTextProvider* m_text = nullptr;
};

// The picture name is the base name plus the value: "needle_" and "STANDARD" give
// "needle_STANDARD". The help page is formed in the same way from its own base name.
TEST_F(BitmapStreamFactory, TheParameterPictureFollowsAStringParameterAndItsDefault)
{
    constexpr std::uint16_t kNeedleName = 534; // KVD_NEEDLE_NAME
    putArchive("ui_graphics.zip", {{"needle_STANDARD.png", png(0x808080)}});
    // Announces the needle parameter with a default and a current value. The model counts as
    // selected when the two differ, so equal arguments stand for the unselected state.
    const auto needle = [&](const char* defaultValue, const char* value) {
        PARI::ParameterPtr parameter(
            new PARI::CParameter(kNeedleName, PARI::VariantPtr(new PARI::CVariant(defaultValue))));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        announce(PARI::ParameterConstPtr(parameter));
    };
    // The parameter is announced without a value before the model is made, so the model starts out
    // invisible and without a help page.
    announce(uicutiltest::nullParameter(kNeedleName));

    CUIBitmapStreamFactory::CModelParamToBitmap* model = nullptr;
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        model = new CUIBitmapStreamFactory::CModelParamToBitmap(kNeedleName, "needle_", "help_needle_");
        model->addRef();
        model->addObserver(&observer);
        EXPECT_FALSE(model->isVisible()) << "no value yet";
        EXPECT_EQ(model->getHelpPage(), nullptr);
        EXPECT_TRUE(model->isActive());
    }));

    needle("STANDARD", "STANDARD");
    EXPECT_EQ(observer.count, 1);
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->isVisible());
        EXPECT_FALSE(model->isSelected()) << "the value is the default";
        EXPECT_NE(model->getBitmapProvider(), nullptr);
        // isActive() is the reverse of having a picture: it is true before any value arrives,
        // false for STANDARD, and true again for WING, whose picture does not exist.
        EXPECT_FALSE(model->isActive()) << "a picture exists";
        EXPECT_STREQ(model->getHelpPage(), "help_needle_STANDARD");
    }));

    needle("STANDARD", "WING");
    EXPECT_EQ(observer.count, 2);
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->isSelected());
        EXPECT_EQ(model->getBitmapProvider(), nullptr) << "no picture needle_WING";
        EXPECT_TRUE(model->isActive());
        EXPECT_EQ(bsfText(model->getTextProvider()), "WING");
        // The help page follows the value even where no picture was found.
        EXPECT_STREQ(model->getHelpPage(), "help_needle_WING");
        model->removeObserver(&observer);
        model->release();
    }));
}

TEST_F(BitmapStreamFactory, TheParameterPictureCanFollowAValueModelsText)
{
    putArchive("ui_graphics.zip", {{"presser_foot_1A.png", png(0x404040)}});
    ASSERT_TRUE(onUi([&] {
        auto* values = new BsfTextValueModel();
        values->addRef();
        // Here the value comes from the text of another model instead of a parameter. The null
        // help name makes the picture's base name serve for the help page too.
        auto* model = new CUIBitmapStreamFactory::CModelParamToBitmap(values, "presser_foot_", nullptr);
        model->addRef();
        uicutiltest::CountingObserver observer;
        model->addObserver(&observer);
        EXPECT_FALSE(model->isVisible());

        values->setText("1A");
        EXPECT_EQ(observer.count, 1);
        EXPECT_NE(model->getBitmapProvider(), nullptr);
        EXPECT_STREQ(model->getHelpPage(), "presser_foot_1A") << "the bitmap base name serves the help";
        values->selected = true;
        // The selection is passed on from the value model as it stands at the call; there is no
        // default to compare with, unlike with a parameter.
        EXPECT_TRUE(model->isSelected());

        values->setText("3");
        EXPECT_EQ(observer.count, 2);
        EXPECT_EQ(model->getBitmapProvider(), nullptr);
        EXPECT_STREQ(model->getHelpPage(), "presser_foot_3");

        model->removeObserver(&observer);
        model->release();
        // The count is back to the test's own reference. A higher count would mean that the
        // deleted picture model still held the value model, which would then leak.
        EXPECT_EQ(values->getCount(), 1) << "the model let its reference go";
        values->release();
    }));
}

TEST_F(BitmapStreamFactory, ParameterModelsComeFromOneServiceByDictionaryName)
{
    ASSERT_TRUE(onUi([&] {
        // The help panel holds the models it shows.
        UIF::CUIFValueModel* language = factory->getParameterModel("KVD_CURRENT_LANGUAGE");
        ASSERT_NE(language, nullptr);
        // The reference keeps the adapter alive between the two calls. Comparing the pointers
        // would mean nothing if the first adapter could go away before the second was asked for.
        language->addRef();
        EXPECT_EQ(factory->getParameterModel("KVD_CURRENT_LANGUAGE"), language) << "one adapter per parameter";
        language->release();
        // An unknown name and an empty one both give null, so a caller has to check before using
        // the model.
        EXPECT_EQ(factory->getParameterModel("KVD_NO_SUCH_PARAMETER"), nullptr);
        EXPECT_EQ(factory->getParameterModel(""), nullptr);
    }));
}

// Notes the clear-layer requests that the scripts send.
class BsfClearRequests : public PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver {
public:
    // Copies the layer number out of the message and keeps no pointer to the message itself.
    void onMsgPARClearParameterLayer(PARI::CMsgPARClearParameterLayer* message) override
    {
        layers.push_back(message->getLayer());
    }
    std::vector<std::int32_t> layers;
};

TEST_F(BitmapStreamFactory, RunScriptRunsAScriptFileAndDropsOneThatDoesNotLoad)
{
    // The script names its command and message types as text. The classes have to be registered
    // before the file is loaded, so that the loader can create objects from those names.
    CMDI::CCmdComposite::registerClass();
    CMDI::CCmdMsg::registerClass();
    PARI::CMsgPARClearParameterLayer::registerClass();
    root->put("V/HelpScript.xml",
              "<OBJECT><CCmdComposite ID=\"0\" VERSION=\"0\"><Commands SIZE=\"1\"><Element TYPE=\"CCmdMsg\">"
              "<Message TYPE=\"CMsgPARClearParameterLayer\"><Layer>2</Layer></Message></Element></Commands>"
              "</CCmdComposite></OBJECT>");
    std::unique_ptr<BsfClearRequests> clears;
    // The receiver is made on the UI thread and is destroyed there as well, by the reset() further
    // down, because it is tied to the thread that made it.
    ASSERT_TRUE(onUi([&] { clears = std::make_unique<BsfClearRequests>(); }));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] {
        factory->runScript("V:\\HelpScript.xml");
        // The script that cannot be loaded comes second: it must leave a trace with its name and
        // must not disturb the first one.
        factory->runScript("V:\\NoSuchScript.xml");
    }));
    // The script's message is delivered through the queue, so the UI thread has to work it off
    // before the received layers are checked.
    ASSERT_TRUE(drain(ui, 12));
    ASSERT_TRUE(onUi([&] {
        // Exactly one entry, the layer 2 from the script, so the script ran once.
        EXPECT_EQ(clears->layers, std::vector<std::int32_t>{2});
        clears.reset();
    }));
    EXPECT_NE(capture.text().find("NoSuchScript.xml"), std::string::npos) << capture.text();
}

TEST_F(BitmapStreamFactory, TheMissingPictureIsATaggedPngWithAWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    int size = 0;
    const char* data = nullptr;
    // The pointer returned is the built-in picture table itself and not a copy, so the caller must
    // not free it. The size comes back through the second argument.
    ASSERT_TRUE(onUi([&] { data = factory->getMissingBitmap("needle_GONE", size); }));
    EXPECT_EQ(data, reinterpret_cast<const char*>(UICUtil::kMissingImage));
    EXPECT_EQ(size, 416);
    EXPECT_NE(capture.text().find("CUIBitmapStreamFactory bitmap not found: needle_GONE"), std::string::npos)
        << capture.text();

    // A loadable picture that is nowhere shows the placeholder.
    ASSERT_TRUE(onUi([&] {
        // This time the placeholder is reached by the normal route: the provider finds no stream
        // for the name and decodes the substitute. The 40 by 30 pixels checked below are its
        // decoded size.
        UIF::CUIFLoadableBitmapProvider* picture = UIF::CUIFLoadableBitmapProvider::getProvider("nowhere");
        picture->addRef();
        const GkBitmap* bitmap = picture->getBitmap();
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width, 40);
        EXPECT_EQ(bitmap->height, 30);
        picture->release();
    }));
    EXPECT_NE(capture.text().find("bitmap not found: nowhere"), std::string::npos);
}

// Built on the plain model fixture, because the fixture above already owns a factory and this test
// needs to make the first one itself. GoogleTest runs suites whose names end in "DeathTest" before
// the others.
class BitmapStreamFactoryDeathTest : public uicutiltest::ModelFixture {};

TEST_F(BitmapStreamFactoryDeathTest, ASecondFactoryGoesToTheAssertionHandler)
{
    std::unique_ptr<CUIBitmapStreamFactory> first;
    // On the UI thread: the factory's receiver needs the framework thread it is made on.
    ASSERT_TRUE(onUi([&] {
        first = std::make_unique<CUIBitmapStreamFactory>();
        // EXPECT_DEATH runs the statement in a child process, so the first factory in this process
        // lives on. The pattern contains the position of the assertion in the factory's source and
        // has to be adapted when that assertion moves.
        EXPECT_DEATH(CUIBitmapStreamFactory second, "CUIBitmapStreamFactory\\.cpp:54");
    }));
    // Deleted on the UI thread, where it was made; left to the end of the test body, the pointer
    // would delete it on the test thread.
    ASSERT_TRUE(onUi([&] { first.reset(); }));
}

} // namespace
