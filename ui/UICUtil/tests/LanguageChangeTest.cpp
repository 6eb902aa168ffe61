// The program's own texts in open lists and boxes follow a language change at once: a factory
// folder's label in a catalog row, a script list's entry whose script did not load, an exception
// report, a message box's text and a screen's fixed text read German at the next draw after the
// change, English after the change back, without being made again.
#include "ui/UICUtil/CUIModelExceptions.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UIF/models/IUIFTextProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace languagechangetest {

using UICUtil::CUIStorageDeviceCatalog;

std::string lcText(UIF::CUIFModel* model)
{
    UIF::IUIFTextProvider* provider = model != nullptr ? model->getTextProvider() : nullptr;
    const char* text = provider != nullptr ? provider->getText() : nullptr;
    return text != nullptr ? text : "<none>";
}

// A box that builds nothing: only its message model is read.
class LcBox : public UICUtil::IUIWinMsgBox {
public:
    using IUIWinMsgBox::IUIWinMsgBox;
    UIF::CUIFWidget* build() override { return nullptr; }
};

// The picture factory over a German archive whose text table holds the texts below, and a
// script archive with a script that does not load.
class LanguageChange : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("lang");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        root->put("work/ui_language_german.zip",
                  platest::makeZip({{"texts.txt", "My designs\tMeine Designs\n"
                                                  "Failed to Load: \tLaden fehlgeschlagen: \n"
                                                  "FATAL ERROR! PLEASE RESTART MACHINE!\tSCHWERER FEHLER!\n"
                                                  "Touch Calibration\tTouchscreen-Kalibrierung\n"
                                                  "German\tDeutsch\n"
                                                  "French\tFranz\xF6sisch\n"}}));
        root->put("work/ui_language_french.zip", platest::makeZip({{"texts.txt", "French\tFran\xE7"
                                                                                 "ais\n"}}));
        root->put("work/ui_language_dutch.zip", platest::makeZip({{"w0001.htm", "<body>pagina</body>"}}));
        root->put("work/ui_language_english.zip", platest::makeZip({{"w0001.htm", "<body>page</body>"}}));
        root->put("V/scripts.zip", platest::makeZip({{"broken.xml", "<root><CCmdComposite>"}}));
        ASSERT_TRUE(onUi([this] { pictures = std::make_unique<UICUtil::CUIBitmapStreamFactory>(); }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            for (const std::function<void()>& drop : drops) {
                drop();
            }
            pictures.reset();
        }));
        ASSERT_TRUE(settle());
        zips.reset();
        root.reset();
        CatalogFixture::TearDown();
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    std::unique_ptr<UICUtil::CUIBitmapStreamFactory> pictures;
    // What the cases made, let go at the end (UI thread).
    std::vector<std::function<void()>> drops;
};

} // namespace languagechangetest

using languagechangetest::LanguageChange;

TEST_F(LanguageChange, ListsAndBoxesShownBeforeAChangeReadTheNewLanguageAtOnce)
{
    using namespace languagechangetest;
    bringCatalogUp();
    const PCC::CatalogFolderPtr folders = pcctest::makeRoot("Designs");
    const PCC::CatalogFolderPtr mine = pcctest::factoryOf(folders).createFolder("MyDesign");
    mine->setProperty(pcctest::stringProperty(CUIStorageDeviceCatalog::kPropertyFeatureLabel, "My designs"));
    struct Case {
        const char* what;
        // Makes the model as the list or box shows it (UI thread); it stays until the end.
        std::function<UIF::CUIFModel*()> show;
        const char* english;
        const char* german;
    };
    const std::vector<Case> cases = {
        {"a catalog row's folder label",
         [&]() -> UIF::CUIFModel* {
             auto* row = new CUIStorageDeviceCatalog::CNodePresentationModel(
                 catalog, PCC::CatalogNodePtr(mine.get()), 0, nullptr, false,
                 CUIStorageDeviceCatalog::kPropertyFeatureLabel);
             row->addRef();
             drops.emplace_back([row] { row->release(); });
             return row;
         },
         "My designs", "Meine Designs"},
        {"a script list's entry that did not load",
         [&]() -> UIF::CUIFModel* {
             auto* list = new UICUtil::CUIModelFileContainer("scripts.zip", "*.xml");
             list->addRef();
             drops.emplace_back([list] { list->release(); });
             list->setScriptMode();
             list->setValue(0.0F);
             return list->entryForValue(0.0F);
         },
         "broken.xml: Failed to Load: scripts.zip|broken.xml",
         "broken.xml: Laden fehlgeschlagen: scripts.zip|broken.xml"},
        {"an exception report",
         [&]() -> UIF::CUIFModel* {
             auto* entry = new UICUtil::CUIModelExceptions::CException(-1, 2, "FATAL ERROR! PLEASE RESTART MACHINE!");
             entry->addRef();
             drops.emplace_back([entry] { entry->release(); });
             return entry;
         },
         "FATAL ERROR! PLEASE RESTART MACHINE!", "SCHWERER FEHLER!"},
        {"a message box's text",
         [&]() -> UIF::CUIFModel* {
             auto box = std::make_shared<LcBox>(0, "Touch Calibration", PARI::ParameterPtr());
             drops.emplace_back([box]() mutable { box.reset(); });
             return box->getMessageModel();
         },
         "Touch Calibration", "Touchscreen-Kalibrierung"},
        {"a screen's fixed text",
         [&]() -> UIF::CUIFModel* {
             // The screens draw a fixed text through its provider; a model stands in for the widget.
             struct Fixed : UIF::CUIFModel {
                 UICUtil::CUILanguageTextProvider text{"Touch Calibration"};
                 UIF::IUIFTextProvider* getTextProvider() override { return &text; }
             };
             auto* fixed = new Fixed;
             fixed->addRef();
             drops.emplace_back([fixed] { fixed->release(); });
             return fixed;
         },
         "Touch Calibration", "Touchscreen-Kalibrierung"},
    };
    std::vector<UIF::CUIFModel*> shown;
    ASSERT_TRUE(onUi([&] {
        for (const Case& c : cases) {
            shown.push_back(c.show());
        }
    }));
    ASSERT_TRUE(settle());
    for (const char* language : {"German", "English", "German"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(onUi([&] { pictures->setLanguage(language); }));
        ASSERT_TRUE(onUi([&] {
            for (std::size_t i = 0; i < cases.size(); ++i) {
                EXPECT_EQ(lcText(shown[i]), language[0] == 'G' ? cases[i].german : cases[i].english) << cases[i].what;
            }
        }));
    }
}

// The language list's names: each language as its own table writes it, whichever language is
// current; English, and a language whose archive has no table, keep the name they are stored by.
TEST_F(LanguageChange, EachLanguageIsNamedInItsOwnLanguageWhateverLanguageIsCurrent)
{
    struct Case {
        const char* stored;
        const char* shown;
    };
    const std::vector<Case> cases = {{"English", "English"},
                                     {"German", "Deutsch"},
                                     {"French", "Fran\xE7"
                                                "ais"},
                                     {"Dutch", "Dutch"}};
    for (const char* current : {"English", "German", "French"}) {
        SCOPED_TRACE(current);
        ASSERT_TRUE(onUi([&] {
            pictures->setLanguage(current);
            for (const Case& c : cases) {
                EXPECT_EQ(pictures->ownName(c.stored), c.shown) << c.stored;
            }
            // The current language's own texts stay its own: German shows French in German.
            EXPECT_STREQ(UICUtil::CUIBitmapStreamFactory::languageText("French"), current[0] == 'G'   ? "Franz\xF6sisch"
                                                                                  : current[0] == 'F' ? "Fran\xE7"
                                                                                                        "ais"
                                                                                                      : "French");
        }));
    }
}
