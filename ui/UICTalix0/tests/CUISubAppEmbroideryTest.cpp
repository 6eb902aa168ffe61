// The product's embroidery sub-application on the real UI thread: the keys it binds (some only in
// its own sub-modes or run mode), no key while it is suspended by setup, its presentation settings,
// and its windows: the embroidery window shown when the run mode starts, the hoop selection made
// on first use, both closed when it de-initialises.
#include "ui/UICTalix0/CUISubAppEmbroidery.h"

#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "messaging/MSBI/CMsgEnterPreviousMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICTalix0/CUIWinEmbroidery.h"
#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"
#include "ui/UICTalix0/tests/SubAppKeyFixture.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/widgets/CUIFList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace subappembroiderytest {

using UICTalix0::CUISubAppEmbroidery;

class EmbroiderySubApp : public subappkeytest::SubAppFixture {
protected:
    float deckCard()
    {
        float card = -2.0F;
        EXPECT_TRUE(onUi([&] { card = embroidery->getControl()->getValue(); }));
        return card;
    }
    // Whether the tree is a child of the presentation manager (the in-place window's parent).
    bool inPlace(const GkThing* root)
    {
        bool found = false;
        EXPECT_TRUE(onUi([&] {
            for (GkThing* child = GkThing::GetPresentationManager()->FirstChild(); child != nullptr;
                 child = child->NextSibling()) {
                found = found || (root != nullptr && child == root);
            }
        }));
        return found;
    }

    CUISubAppEmbroidery* embroidery = nullptr;
};

TEST_F(EmbroiderySubApp, TheKeysAskForTheRunModesAndThePreviousModeOnlyInItsOwnSubModes)
{
    const std::string previousMode = std::to_string(MSBI::CMsgEnterPreviousMode::kId);
    const std::string setup = std::to_string(MSBI::CMsgEnterSetupMode::kId) + ":1";
    const std::string home = std::to_string(MSBI::CMsgEnterSetupMode::kId) + ":153";
    const std::string sewing = std::to_string(MSBI::CMsgEnterSewingMode::kId);
    struct Case {
        std::int32_t runMode;
        std::int32_t subMode;
        std::vector<std::string> previousKey; // what code 17 sends
        bool firstCardKey;                    // whether code 19 selects the first card
    };
    const Case cases[] = {
        {1, 0, {}, true},
        {1, 124, {previousMode}, true},
        {0, 125, {previousMode}, false},
        // A service sub-mode that stays with the embroidery.
        {2, 27, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("run mode " + std::to_string(c.runMode) + ", sub-mode " + std::to_string(c.subMode));
        embroidery = bringUp<CUISubAppEmbroidery>(c.runMode, c.subMode);
        heard();
        press(17);
        EXPECT_EQ(heard(), c.previousKey);
        press(18);
        press(21);
        press(46);
        EXPECT_EQ(heard(), (std::vector<std::string>{setup, sewing, home}));
        EXPECT_EQ(deckCard(), 0.0F) << "the controller starts on the design list";
        press(19);
        EXPECT_EQ(deckCard(), c.firstCardKey ? 1.0F : 0.0F);
        EXPECT_TRUE(heard().empty());
        bringDown();
    }
}

TEST_F(EmbroiderySubApp, TheStitchOutKeyAsksTheController)
{
    embroidery = bringUp<CUISubAppEmbroidery>(1, 0);
    // A design to stitch, edited: the key starts the stitch-out with the hoop detection.
    ASSERT_TRUE(onUi([&] {
        auto* combined =
            dynamic_cast<UEPExp::CCombinedDesign*>(embroidery->getCombinedDesign()->getUepCombinedDesign());
        ASSERT_NE(combined, nullptr);
        auto* layer = new UEPExp::CStopLayer;
        UEPExp::CStitchCoord* last = nullptr;
        for (int i = 0; i < 10; ++i) {
            UEPExp::CStitchCoord* point = UEPExp::CStitchCoord::create();
            point->x = 100.0F + static_cast<float>(i);
            point->y = 100.0F;
            last = layer->append(last, point);
        }
        auto* made = new UEPExp::CDesign;
        made->appendLayer(layer);
        combined->insertDesign(made, 0);
        embroidery->getControl()->editDesign();
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(deckCard(), static_cast<float>(UICEby::CUICEbyControl::kModeEditDesign));
    press(32);
    EXPECT_EQ(deckCard(), static_cast<float>(UICEby::CUICEbyControl::kModeDetectHoop));
}

TEST_F(EmbroiderySubApp, NoKeyWorksWhileSetupSuspendsItAndAllWorkAgainAfterIt)
{
    embroidery = bringUp<CUISubAppEmbroidery>(1, 125);
    embroidery->enterSetup();
    ASSERT_TRUE(settle());
    heard();
    for (int code : subappkeytest::kBoundCodes) {
        press(code);
    }
    EXPECT_TRUE(heard().empty());
    EXPECT_EQ(deckCard(), 0.0F);

    embroidery->exitSetup();
    ASSERT_TRUE(settle());
    press(17);
    press(21);
    press(19);
    EXPECT_EQ(heard(), (std::vector<std::string>{std::to_string(MSBI::CMsgEnterPreviousMode::kId),
                                                 std::to_string(MSBI::CMsgEnterSewingMode::kId)}));
    EXPECT_EQ(deckCard(), 1.0F);
}

TEST_F(EmbroiderySubApp, InitialisingSetsThePresentationOfTheEmbroideryScreens)
{
    UIF::CUIFList::setGlobalOption(1 | 2, true);
    embroidery = bringUp<CUISubAppEmbroidery>(1, 0, false);
    EXPECT_EQ(UIF::CUIFList::getGlobalOptions(), 2) << "only option 1 is cleared";
    EXPECT_TRUE(UICEby::CUICEbyCombinedDesign::s_designEditing);
    EXPECT_TRUE(UICEby::CUICEbyCombinedDesign::s_hoopBySize);
    EXPECT_EQ(UICEby::CUICEbyCombinedDesign::s_defaultBitmapWidth, 80);
    EXPECT_EQ(UICEby::CUICEbyCombinedDesign::s_defaultBitmapHeight, 80);
    std::uint16_t followed = 0;
    ASSERT_TRUE(onUi([&] { followed = embroidery->getStorageDeviceCatalog()->getFollowedParameter(); }));
    EXPECT_EQ(followed, 195) << "the design catalog keeps its selection by node index";
    UIF::CUIFList::setGlobalOption(2, false);
}

TEST_F(EmbroiderySubApp, TheRunModeShowsTheWindowAndTheHoopSelectionIsMadeOnFirstUse)
{
    embroidery = bringUp<CUISubAppEmbroidery>(1, 0, false);
    const GkThing* window = nullptr;
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(embroidery->getHoopSelection(), nullptr);
        window = embroidery->getWindow()->getRoot();
    }));
    EXPECT_EQ(window, nullptr) << "shown only when the run mode starts";

    startRunMode(1, 0);
    ASSERT_TRUE(onUi([&] { window = embroidery->getWindow()->getRoot(); }));
    EXPECT_TRUE(inPlace(window));

    UICTalix0::CUIWinEmbroiderySelectHoop* hoop = nullptr;
    const GkThing* hoopScreen = nullptr;
    ASSERT_TRUE(onUi([&] {
        embroidery->showSelectHoop();
        hoop = embroidery->getHoopSelection();
        ASSERT_NE(hoop, nullptr);
        hoopScreen = hoop->getContent();
        hoop->close();
        embroidery->showSelectHoop();
        EXPECT_EQ(embroidery->getHoopSelection(), hoop) << "made once";
        EXPECT_NE(hoop->getContent(), nullptr);
        hoopScreen = hoop->getContent();
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(onScreen(hoopScreen));

    bringDown();
    EXPECT_FALSE(inPlace(window));
    EXPECT_FALSE(onScreen(hoopScreen));
}

TEST_F(EmbroiderySubApp, ItsDeInitialisationClosesTheWindowBeforeItsThingsDeleteIt)
{
    // The window leaves a tree that was not closed where it is, so the tree must be gone before the
    // window; then a new start of the run mode builds a fresh one.
    embroidery = bringUp<CUISubAppEmbroidery>(1, 0);
    const GkThing* first = nullptr;
    ASSERT_TRUE(onUi([&] { first = embroidery->getWindow()->getRoot(); }));
    ASSERT_TRUE(inPlace(first));
    uicitest::ConfirmProbe step;
    embroidery->deInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    ASSERT_TRUE(settle());
    ASSERT_EQ(step.done.load(), 1);
    ASSERT_TRUE(onUi([&] {
        ASSERT_NE(embroidery->getWindow(), nullptr) << "the window itself lives on";
        EXPECT_EQ(embroidery->getWindow()->getRoot(), nullptr);
    }));
    EXPECT_FALSE(inPlace(first));
    // Its things end as the main application ends them: the window goes with nothing left to close.
    ASSERT_TRUE(onUi([&] { embroidery->terminate(); }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] { delete embroidery; }));
    subApp = nullptr;
    embroidery = nullptr;
}

} // namespace subappembroiderytest
