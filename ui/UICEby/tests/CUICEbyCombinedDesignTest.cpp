// The combined design's state, queries and notification over the real design services and the
// factory hoops: a fresh object, the special kinds of stop layers, which transformations a design
// allows, deleting and cloning, the stitching time, whether the designs fit the hoop, and what its
// followers hear.
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "framework/statecharts/FWK.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IDesign.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UIF/looks/CUIFColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ebytest::Layer;
using ebytest::line;
using UICEby::CUICEbyCombinedDesign;

using EbyCombinedDesignTest = ebytest::CombinedDesignFixture;

Layer ordinaryLayer(float x, float y, int count = 3)
{
    Layer layer;
    layer.points = line(x, y, 10, 0, count);
    return layer;
}

Layer threadLayer(const std::string& brand, const std::string& description)
{
    Layer layer = ordinaryLayer(500, 500);
    layer.brand = brand;
    layer.description = description;
    return layer;
}

TEST_F(EbyCombinedDesignTest, AFreshCombinedDesignSelectsNothingAndShowsTheArtisticView)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        EXPECT_EQ(design->getCurrentStitchIndex(), -1);
        EXPECT_EQ(design->getCurrentStopLayerIndex(), -1);
        EXPECT_TRUE(design->isArtisticView());
        EXPECT_FALSE(design->isHoopPosMode());
        EXPECT_FALSE(design->isStopLayerMode());
        EXPECT_EQ(design->getDesignCount(), 0);
        EXPECT_TRUE(design->isEmpty());
        EXPECT_EQ(design->getStitchCount(nullptr), 0);
        EXPECT_EQ(design->getCurrentStopLayer(), nullptr);
        EXPECT_EQ(design->getSelectedDesign(), design->getUepCombinedDesign()) << "none selected: the whole";
        EXPECT_EQ(design->getModelHoop(), hoop);
        // The screens bind what create made.
        EXPECT_NE(design->getModelDesignSelector(), nullptr);
        EXPECT_NE(design->getModelStopLayerSelector(), nullptr);
        EXPECT_NE(design->getModelSelectedDesignChanged(), nullptr);
        EXPECT_NE(design->getActionCloneSelectedDesign(), nullptr);
        EXPECT_NE(design->getActionDeleteSelectedDesign(), nullptr);
        EXPECT_NE(design->getBitmapProvider(), nullptr);
        EXPECT_TRUE(design->isTransformationAllowed(5));
    }));
}

TEST(EbyCombinedDesignStopLayers, SpecialKindsFollowTheThreadTexts)
{
    struct Case {
        const char* brand;
        const char* description;
        std::int32_t type;
        std::int32_t cutStep;
    };
    const std::vector<Case> cases = {
        {"Kvd Poly 40", "Royal blue", 0, 0},
        {"Cut 1", "", 1, 1},
        {"Kvd Cut-2", "", 2, 2},
        {"Kvd", "Cut 4 blade", 4, 4},
        {"Kvd", "cut 4", 0, 0},
        {"Cut 4 then Cut-2", "", 2, 2}, // the lower number wins
        {"Cut-3", "<paint red", 3, 3},  // a cut step wins over paint
        {"Kvd", "<Paint", 5, 0},
        {"Kvd", "<PAINT gold", 5, 0},
        {"Kvd", "<paint <stone SS12", 5, 0}, // paint wins over stone
        {"Kvd", "<stone", 6, 0},
        {"Kvd", "<Stone SS10", 7, 0},
        {"Kvd", "<stone SS12", 8, 0},
        {"Kvd", "<STONE SS16", 9, 0},
        {"Kvd", "<stone SS16 SS10", 7, 0},
        {"Kvd", "<stone SS16 SS12", 8, 0},
        {"Kvd", "SS12", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brand) + " / " + c.description);
        Layer layer;
        layer.brand = c.brand;
        layer.description = c.description;
        UEPExp::CStopLayer* made = ebytest::makeEbyLayer(layer);
        EXPECT_EQ(CUICEbyCombinedDesign::getStopLayerType(made), c.type);
        EXPECT_EQ(CUICEbyCombinedDesign::getCutStepNumber(made), c.cutStep);
        EXPECT_EQ(CUICEbyCombinedDesign::isStoneLayerType(c.type), c.type >= 6);
        delete made;
    }
    EXPECT_EQ(CUICEbyCombinedDesign::getStopLayerType(nullptr), 0);
    EXPECT_EQ(CUICEbyCombinedDesign::getCutStepNumber(nullptr), 0);
}

TEST_F(EbyCombinedDesignTest, SpecialStopLayersRefuseTheTransformationsThatWouldSpoilThem)
{
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        std::int32_t kind;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"cut step, moves", {threadLayer("Cut 1", "")}, 4, true},
        {"cut step, rotation", {threadLayer("Cut 1", "")}, 5, false},
        {"cut step, stitch length", {threadLayer("Cut 1", "")}, 17, true},
        {"cut step, letter spacing", {threadLayer("Cut 1", "")}, 22, true},
        {"cut step, resequence", {threadLayer("Cut 1", ""), ordinaryLayer(0, 0)}, 23, true},
        {"stone, scale", {threadLayer("Kvd", "<stone SS16")}, 8, false},
        {"stone, unknown kind", {threadLayer("Kvd", "<stone SS16")}, 25, true},
        {"ordinary, rotation", {ordinaryLayer(0, 0)}, 5, true},
        {"single layer, colour grouping", {ordinaryLayer(0, 0)}, 24, false},
        {"two layers, colour grouping", {ordinaryLayer(0, 0), ordinaryLayer(50, 0)}, 24, true},
        {"paint among two, colour grouping", {ordinaryLayer(0, 0), threadLayer("Kvd", "<paint")}, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(onUi([&] {
            combination().clear();
            ebytest::addDesign(*design, c.layers);
            EXPECT_EQ(design->isTransformationAllowed(c.kind), c.allowed);
        }));
    }
}

TEST_F(EbyCombinedDesignTest, StopLayersAnswerTheirStitchesExtentColourAndWhetherTheColoursCanBeGrouped)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(design->canResequenceColorLayers()) << "nothing to group";
        Layer red = ordinaryLayer(100, 100, 4);
        red.red = 200;
        red.brand = "Kvd Poly 40";
        Layer blue = ordinaryLayer(600, 100, 2);
        blue.blue = 200;
        blue.brand = "Kvd Poly 40";
        Layer redAgain = ordinaryLayer(1000, 100, 3);
        redAgain.red = 200;
        redAgain.brand = "Kvd Poly 40";
        ebytest::addDesign(*design, {red, blue});
        EXPECT_FALSE(design->canResequenceColorLayers()) << "two colours in their order already";
        ebytest::addDesign(*design, {redAgain});
        EXPECT_TRUE(design->canResequenceColorLayers()) << "the second red joins the first";

        EXPECT_EQ(design->getStopLayerCount(), 3);
        EXPECT_EQ(design->getStopLayerStitchCount(0), 4);
        EXPECT_EQ(design->getStopLayerStitchCount(2), 3);
        EXPECT_EQ(design->getStopLayerStitchCount(3), 0);
        EXPECT_EQ(design->getStopLayerAt(-1), nullptr);
        const UEPI::CDesignRect extent = design->getStopLayerExtent(design->getStopLayerAt(1));
        EXPECT_EQ(extent.left, 600);
        EXPECT_EQ(extent.right, 610);
        EXPECT_TRUE(design->getStopLayerExtent(nullptr).isEmpty());
        UIF::CUIFColor colour;
        design->getStopLayerColor(colour, design->getStopLayerAt(1));
        EXPECT_EQ(colour.getValue() & 0xFFFFFFU, 0x0000C8U);
        design->getStopLayerColor(colour, nullptr);
        EXPECT_EQ(colour.getValue() & 0xFFFFFFU, 0U) << "black for none";
        EXPECT_EQ(design->getCurrentStopLayer(), nullptr);
        hoop->selectHoop(4, true);
        design->selectStopLayer(2);
        EXPECT_EQ(design->getCurrentStopLayer(), design->getStopLayerAt(2));
        EXPECT_EQ(design->getSelectedDesign(), design->getUepCombinedDesign()) << "no design selected";
        EXPECT_EQ(design->getStitchCount(design->getDesignAt(0)), 6);
    }));
}

TEST_F(EbyCombinedDesignTest, DeletingNeedsASelectedDesignAmongSeveralUnlessEditingDesigns)
{
    struct Case {
        bool designEditing;
        int designs;
        std::int32_t select;
        bool canDelete;
    };
    const std::vector<Case> cases = {
        {true, 1, -1, true},   {false, 1, -1, false}, {false, 2, 0, true},
        {false, 2, -1, false}, {true, 0, -1, false},  {false, 3, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.designs) + " designs, select " + std::to_string(c.select) +
                     (c.designEditing ? ", editing" : ""));
        ASSERT_TRUE(onUi([&] {
            hoop->selectHoop(4, true);
            combination().clear();
            design->selectDesign(-1);
            for (int i = 0; i < c.designs; ++i) {
                ebytest::addDesign(*design, {ordinaryLayer(1000 + 100 * static_cast<float>(i), 2000)});
            }
            design->selectDesign(c.select);
            CUICEbyCombinedDesign::s_designEditing = c.designEditing;
            EXPECT_EQ(design->canDeleteSelectedDesign(), c.canDelete);
            EXPECT_EQ(design->canCloneSelectedDesign(), c.designs > 0);
        }));
    }
}

TEST_F(EbyCombinedDesignTest, StitchingTimeRunsAtSeventyPercentOfTheSpeedLimit)
{
    ASSERT_TRUE(onUi([&] {
        Layer layer;
        layer.points = line(500, 500, 0.01F, 0, 14000);
        ebytest::addDesign(*design, {layer});
        EXPECT_EQ(design->getStitchCount(nullptr), 14000);
        EXPECT_EQ(design->getStitchingTime(nullptr), 20) << "700 stitches a minute without a limit";
    }));
    struct Case {
        std::int32_t limit;
        std::int32_t minutes;
    };
    // A limit below 2 would make the speed 0: it counts as 1 stitch a minute.
    for (const Case& c : std::vector<Case>{{1000, 20}, {500, 40}, {2, 14000}, {1, 14000}, {0, 14000}}) {
        SCOPED_TRACE(c.limit);
        announce(CUICEbyCombinedDesign::kSpeedLimitParameter, c.limit);
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(design->getStitchingTime(nullptr), c.minutes);
            EXPECT_EQ(design->getStitchingTime(design->getDesignAt(0)), c.minutes);
        }));
    }
}

TEST_F(EbyCombinedDesignTest, DesignsFitTheHoopByTheirNeedlePointsAndTheAnswerIsKeptUntilTheContentChanges)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(design->isDesignInsideHoop()) << "no hoop selected";
        ASSERT_TRUE(hoop->selectHoop(1, true));
        // Hoop 1 (1000 x 1300) has its corners cut by 100: the cross's extent reaches into all
        // four cut corners, its needle points stay inside.
        Layer cross;
        cross.points = {{20, 650}, {500, 650}, {980, 650}, {500, 650}, {500, 20}, {500, 1280}};
        ebytest::addDesign(*design, {cross});
        EXPECT_FALSE(hoop->isInsideHoop(20, 1280)) << "the extent's corner lies in a cut corner";
        EXPECT_TRUE(design->isDesignInsideHoop());

        // Moved out behind the combined design's back: the kept answer stands.
        UEPI::CTransformation away;
        away.translate(2000, 0);
        design->getDesignAt(0)->transform(away);
        EXPECT_TRUE(design->isDesignInsideHoop());
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged);
        EXPECT_FALSE(design->isDesignInsideHoop());

        // A needle point in a cut corner does not fit.
        combination().clear();
        Layer corner;
        corner.points = {{500, 650}, {30, 1270}};
        ebytest::addDesign(*design, {corner});
        design->invalidateHoopFit();
        EXPECT_FALSE(design->isDesignInsideHoop());
        // A jump there does.
        combination().clear();
        corner.points = {{500, 650}, {30, 1270, 1}, {500, 640}};
        ebytest::addDesign(*design, {corner});
        design->invalidateHoopFit();
        EXPECT_TRUE(design->isDesignInsideHoop());
        // The basting stitches do not count.
        combination().clear();
        ebytest::addDesign(*design, {corner});
        Layer basting;
        basting.points = {{30, 1270}, {500, 650}};
        ebytest::addDesign(*design, {basting}, CUICEbyCombinedDesign::kBastingStitchesName);
        design->invalidateHoopFit();
        EXPECT_TRUE(design->isDesignInsideHoop());
    }));
}

TEST_F(EbyCombinedDesignTest, TheExtentWithoutBastingLeavesOutTheBastingStitches)
{
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(design->getExtentWithoutBasting().isEmpty());
        ebytest::addDesign(*design, {{{{-60, -60}, {660, 660}}}}, CUICEbyCombinedDesign::kBastingStitchesName);
        EXPECT_TRUE(design->getExtentWithoutBasting().isEmpty()) << "only basting stitches";
        ebytest::addDesign(*design, {{{{0, 0}, {100, 50}}}});
        ebytest::addDesign(*design, {{{{300, -20}, {400, 10}}}});
        const UEPI::CDesignRect extent = design->getExtentWithoutBasting();
        EXPECT_EQ(extent.left, 0);
        EXPECT_EQ(extent.right, 400);
        EXPECT_EQ(extent.bottom, -20);
        EXPECT_EQ(extent.top, 50);
        EXPECT_EQ(design->getExtent(nullptr).left, -60) << "the whole combination holds them";
    }));
}

TEST_F(EbyCombinedDesignTest, FollowersAreToldOnceEachInTheirOrder)
{
    ebytest::DesignFollower second;
    ASSERT_TRUE(onUi([&] {
        design->addDesignCB(&second);
        design->addDesignCB(&second);
        design->addDesignCB(&follower);
        design->addDesignCB(nullptr);
        design->notifyDesignChanged(false, CUICEbyCombinedDesign::kReasonThreadsChanged);
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 0 4"}));
        EXPECT_EQ(second.take(), (std::vector<std::string>{"changed 0 4"}));
        // A content change switches the artistic view off first (told as its own change).
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonDesignMoved);
        EXPECT_FALSE(design->isArtisticView());
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 0 3", "changed 1 1"}));
        design->notifyDesignChanged(true, CUICEbyCombinedDesign::kReasonChanged);
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 1 0"}));
        design->setArtisticView(true);
        EXPECT_EQ(follower.take(), (std::vector<std::string>{"changed 0 2"}));
        EXPECT_EQ(second.take(),
                  (std::vector<std::string>{"changed 0 3", "changed 1 1", "changed 1 0", "changed 0 2"}));
        design->removeDesignCB(&second);
        design->removeDesignCB(nullptr);
        design->notifyDesignChanged(false, CUICEbyCombinedDesign::kReasonChanged);
        EXPECT_TRUE(second.take().empty());
        EXPECT_EQ(follower.take().size(), 1u);
    }));
}

TEST(EbyCombinedDesignSwitches, TheFrameworksEndPutsTheSwitchesBack)
{
    CUICEbyCombinedDesign::s_designEditing = true;
    CUICEbyCombinedDesign::s_hoopBySize = true;
    CUICEbyCombinedDesign::s_defaultBitmapWidth = 80;
    CUICEbyCombinedDesign::s_defaultBitmapHeight = 80;
    FWK::resetProcessState();
    EXPECT_FALSE(CUICEbyCombinedDesign::s_designEditing);
    EXPECT_FALSE(CUICEbyCombinedDesign::s_hoopBySize);
    EXPECT_EQ(CUICEbyCombinedDesign::s_defaultBitmapWidth, 110);
    EXPECT_EQ(CUICEbyCombinedDesign::s_defaultBitmapHeight, 110);
}

class EbyCombinedDesignAloneTest : public uicutiltest::ModelFixture {};

TEST_F(EbyCombinedDesignAloneTest, WithoutTheDesignServicesItFailsToResolveAndAnswersEmpty)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(onUi([&] {
        auto* alone = new CUICEbyCombinedDesign;
        ASSERT_TRUE(alone->create());
        EXPECT_FALSE(alone->resolveRelations());
        EXPECT_EQ(alone->getUepCombinedDesign(), nullptr);
        EXPECT_EQ(alone->getDesignCount(), 0);
        EXPECT_EQ(alone->getDesignAt(0), nullptr);
        EXPECT_EQ(alone->getDesignAt(-1), nullptr);
        EXPECT_TRUE(alone->isEmpty());
        EXPECT_EQ(alone->getStitchCount(nullptr), 0);
        EXPECT_EQ(alone->getStopLayerCount(), 0);
        EXPECT_EQ(alone->getStopLayerStitchCount(0), 0);
        EXPECT_FALSE(alone->isRecalculationNeeded());
        EXPECT_FALSE(alone->isDesignInsideHoop());
        EXPECT_TRUE(alone->getParameters().isNull());
        alone->terminate();
    }));
    EXPECT_NE(capture.text().find("CUICEbyCombinedDesign: no UEPI::IUepMGR available!"), std::string::npos)
        << capture.text();
}

} // namespace
