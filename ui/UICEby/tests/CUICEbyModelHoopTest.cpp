// The hoop model on the real UI thread with the real hoop factory: choosing a hoop, following the
// module's hoop status, the user's own choice of hoop, the needle position and the hoop moves,
// the presser foot's hoop series, the sizes without hoop data and the small models.
#include "ui/UICEby/tests/UicEbyHoopSupport.h"

#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/EConditionItem.h"
#include "platform/testsupport/FactoryFiles.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using uicebytest::NumberedHoops;
using UICEby::CUICEbyModelHoop;
using Names = std::vector<std::string>;

// Sizes are compared as text, so a failure prints both dimensions, and the size stands for the
// geometry that is loaded: hoopSize() asks the model on the UI thread, while sizeOf() builds the
// expected text from a geometry number. footName() plays the parameter service.
class EbyHoopModel : public uicebytest::HoopModelFixture {
protected:
    // The size of the selected hoop, as "width x height".
    std::string hoopSize()
    {
        std::int32_t width = 0;
        std::int32_t height = 0;
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
        // If the call does not run, the zeros above give "0 x 0".
        EXPECT_TRUE(onUi([&] { model->getHoopSize(width, height); }));
        return std::to_string(width) + " x " + std::to_string(height);
    }
    static std::string sizeOf(std::int32_t geometry)
    {
        return std::to_string(NumberedHoops::widthOf(geometry)) + " x " +
               std::to_string(NumberedHoops::heightOf(geometry));
    }
    // A null name sends a parameter without a value, which is not the same as an empty name: the
    // series test below expects null to keep the current series and "" to drop it.
    void footName(const char* name)
    {
        onUiSettled([&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                name != nullptr ? uicutiltest::tempParameter(CUICEbyModelHoop::kPresserFootName, std::string(name))
                                : uicutiltest::nullParameter(CUICEbyModelHoop::kPresserFootName));
        });
    }
};

TEST_F(EbyHoopModel, SelectingAHoopLoadsItsGeometryAndTellsOnlyWhatChanged)
{
    ASSERT_TRUE(onUi([&] {
        // The second argument forces a reload of a hoop that is already selected. It does not make
        // an invalid index acceptable.
        EXPECT_FALSE(model->selectHoop(-1, true)) << "-1 is no hoop, even forced";
        EXPECT_FALSE(model->hasSelectedHoop());
        EXPECT_EQ(model->getValue(), -1.0F);
        EXPECT_TRUE(model->selectHoop(2, false));
        EXPECT_EQ(model->getValue(), 2.0F);
    }));
    // The order counts: the change of hoop is told before its geometry. Taking the events also
    // empties the list, so each later check sees only what happened since the one before.
    EXPECT_EQ(takeEvents(), (Names{"hoopChanged", "geometry"}));
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(hoopSize(), sizeOf(15));

    ASSERT_TRUE(onUi([&] { EXPECT_FALSE(model->selectHoop(2, false)) << "the same hoop, not forced"; }));
    EXPECT_TRUE(takeEvents().empty());
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(model->selectHoop(2, true)); }));
    EXPECT_EQ(takeEvents(), (Names{"geometry"})) << "forced: the geometry again, the hoop did not change";
    // The count went from 1 to 2 through the forced call alone. The unforced repeat in between
    // told the observers nothing.
    EXPECT_EQ(observer.count, 2);

    // The hoop-selection screens set the value: truncated, not forced.
    ASSERT_TRUE(onUi([&] { model->setValue(3.9F); }));
    EXPECT_EQ(hoopSize(), sizeOf(6)) << "the multi-position hoop";
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(model->getValue(), 3.0F);
        // The value is the hoop index, so the range 0 to 4 covers the five hoops, and -1 for
        // "none" lies outside it.
        EXPECT_EQ(model->getMinimum(), 0.0F);
        EXPECT_EQ(model->getMaximum(), 4.0F);
    }));
    EXPECT_EQ(takeEvents(), (Names{"hoopChanged", "geometry"}));
    EXPECT_TRUE(takeRequests().empty()) << "no hoop attached: nothing to move";
}

TEST_F(EbyHoopModel, TheStatusMapsEveryHoopTypeToTheAttachedHoop)
{
    // Here -1 means no hoop, for attached as well as for selected. The two differ for type 2,
    // which attaches no hoop but still selects hoop 0.
    struct Case {
        std::int32_t type;
        std::int32_t attached;
        bool freeArm;
        std::int32_t selected;
        std::int32_t geometry; // 0: none selected
    };
    // Several types may lead to one hoop: 7, 9 and 11 all attach hoop 3 with geometry 6. The
    // hundreds carry the hoop series into the geometry, so 111 gives hoop 3 with 106 and 207 gives
    // hoop 3 with 206. The last rows are types that attach nothing, among them zero, a negative
    // and a far too large one.
    const Case cases[] = {
        {1, -1, false, -1, 0},   {2, -1, true, 0, 14},    {5, 1, false, 1, 5},     {7, 3, false, 3, 6},
        {9, 3, false, 3, 6},     {11, 3, false, 3, 6},    {10, 4, false, 4, 10},   {13, 0, false, 0, 13},
        {14, 0, true, 0, 14},    {15, 2, false, 2, 15},   {105, 1, false, 1, 105}, {114, 0, true, 0, 114},
        {111, 3, false, 3, 106}, {207, 3, false, 3, 206}, {213, 0, false, 0, 213}, {215, 2, false, 2, 215},
        {6, -1, false, -1, 0},   {101, -1, false, -1, 0}, {112, -1, false, -1, 0}, {0, -1, false, -1, 0},
        {-5, -1, false, -1, 0},  {999, -1, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Without the reset a type with no hoop would keep the hoop of the row before as the
        // selected one, and the expected -1 would fail.
        ASSERT_TRUE(onUi([&] { model->reset(); }));
        status(c.type, 1, 300, 400);
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(model->getAttachedHoop(), c.attached);
            EXPECT_EQ(model->isActive(), c.attached != -1);
            EXPECT_EQ(model->getModelFreeArmAttached()->isSelected(), c.freeArm);
            EXPECT_EQ(model->getValue(), static_cast<float>(c.selected));
            // Selected means that an attached hoop exists and is the one worked with. For type 2
            // this is false although hoop 0 is selected, because nothing is attached.
            EXPECT_EQ(model->isSelected(), c.attached != -1 && c.attached == c.selected);
        }));
        // With no hoop selected there is no geometry whose size could be compared.
        if (c.geometry != 0) {
            EXPECT_EQ(hoopSize(), sizeOf(c.geometry));
        }
    }
    EXPECT_TRUE(takeRequests().empty()) << "the selected hoop always followed the attached one";
}

TEST_F(EbyHoopModel, StatusesCallTheHoopCallbacksInTheirOrder)
{
    // The second argument is the moving status. A 2 gives "notAllowed" and then "stopped", a 1
    // gives "stopped" alone and a 0 gives "moving". As this is the first report, the attachment,
    // selection, geometry and position callbacks follow in the same run.
    status(13, 2, 300, 200);
    EXPECT_EQ(takeEvents(),
              (Names{"notAllowed", "stopped", "attached", "attachedChanged", "hoopChanged", "geometry", "position"}));
    status(13, 1, 300, 200);
    EXPECT_EQ(takeEvents(), (Names{"stopped", "attached"})) << "the same hoop at the same place";
    // "attached" comes with the stopped reports of this hoop and not with the moving ones, so here
    // only the new position is added.
    status(13, 0, 310, 210);
    EXPECT_EQ(takeEvents(), (Names{"moving", "position"}));
    status(13, 0, 5000, 210);
    EXPECT_EQ(takeEvents(), (Names{"moving"})) << "outside the hoop the needle position stays";
    status(13, 3, 320, 220);
    EXPECT_TRUE(takeEvents().empty()) << "an unknown moving status is ignored";
    // Losing the hoop changes the attached hoop but not the selected one, hence neither
    // "hoopChanged" nor "geometry".
    status(999, 1);
    EXPECT_EQ(takeEvents(), (Names{"stopped", "noHoop", "attachedChanged"}));
    ASSERT_TRUE(onUi([&] {
        std::int32_t x = 0;
        std::int32_t y = 0;
        // 310,210 is the last position that was accepted. Neither 5000,210, which lies outside the
        // hoop, nor 320,220 from the ignored report has replaced it.
        model->getNeedlePosition(x, y);
        EXPECT_EQ(x, 310);
        EXPECT_EQ(y, 210);
        EXPECT_EQ(model->getValue(), 0.0F) << "the user keeps working with the last hoop";
    }));
}

TEST_F(EbyHoopModel, TheSensorModelsTellOnlyOfChanges)
{
    uicutiltest::CountingObserver xSeen;
    uicutiltest::CountingObserver ySeen;
    uicutiltest::CountingObserver freeArmSeen;
    ASSERT_TRUE(onUi([&] {
        model->getModelXSensorDetected()->addObserver(&xSeen);
        model->getModelYSensorDetected()->addObserver(&ySeen);
        model->getModelFreeArmAttached()->addObserver(&freeArmSeen);
    }));
    // The last two arguments are the X and the Y sensor. The second report repeats X as detected,
    // so its count stays at 1.
    status(13, 0, 0, 0, true, false);
    status(13, 1, 0, 0, true, false);
    EXPECT_EQ(xSeen.count, 1);
    EXPECT_EQ(ySeen.count, 0);
    // Changing from type 13 to 14 keeps hoop 0 but puts it on the free arm, so the free arm model
    // tells its observers even though the hoop index is the same.
    status(14, 1, 0, 0, true, true);
    EXPECT_EQ(ySeen.count, 1);
    EXPECT_EQ(freeArmSeen.count, 1);
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->getModelXSensorDetected()->isSelected());
        EXPECT_TRUE(model->getModelYSensorDetected()->isSelected());
        EXPECT_TRUE(model->getModelFreeArmAttached()->isSelected());
    }));

    // A reset tells the three small models, then the model's own observers.
    const int before = observer.count;
    ASSERT_TRUE(onUi([&] { model->reset(); }));
    EXPECT_EQ(xSeen.count, 2);
    EXPECT_EQ(ySeen.count, 2);
    EXPECT_EQ(freeArmSeen.count, 2);
    // One notification for the whole reset, although three small models changed along with it.
    EXPECT_EQ(observer.count, before + 1);
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(model->getModelXSensorDetected()->isSelected());
        EXPECT_FALSE(model->getModelFreeArmAttached()->isSelected());
        EXPECT_FALSE(model->isHoopAttached());
        EXPECT_FALSE(model->hasSelectedHoop());
        // The counting observers are locals of this test while the model lives on in the fixture,
        // so they must be taken off before they go out of scope.
        model->getModelXSensorDetected()->removeObserver(&xSeen);
        model->getModelYSensorDetected()->removeObserver(&ySeen);
        model->getModelFreeArmAttached()->removeObserver(&freeArmSeen);
    }));
}

TEST_F(EbyHoopModel, TheUsersOwnHoopHoldsUntilTheModuleReportsAnother)
{
    status(5, 1, 300, 300);
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(model->moveHoopTo(310, 320)); }));
    EXPECT_EQ(takeRequests(), (Names{"move 310,320"}));

    // The user works with hoop 2 while hoop 1 is on the module: the hoop goes to the defined
    // position and moves no more, though the needle position follows.
    ASSERT_TRUE(onUi([&] { EXPECT_TRUE(model->selectHoop(2, false)); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(takeRequests(), (Names{"defined 4"}));
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(model->attachedHoopMatches());
        EXPECT_FALSE(model->isSelected());
        // The false says only that the hoop was not sent anywhere. The needle position is still
        // taken over, as the next lines read back.
        EXPECT_FALSE(model->moveHoopTo(400, 500));
        std::int32_t x = 0;
        std::int32_t y = 0;
        model->getNeedlePosition(x, y);
        EXPECT_EQ(x, 400);
        EXPECT_EQ(y, 500);
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(takeRequests().empty());
    status(5, 1, 300, 300);
    EXPECT_EQ(hoopSize(), sizeOf(15)) << "the same report keeps the user's hoop";

    // Each step attaches something other than the report before it, which is what ends the user's
    // choice.
    struct Step {
        const char* what;
        std::int32_t type;
        std::int32_t selected;
        std::int32_t geometry;
    };
    // The steps build on each other. Type 105 is hoop 1 again, as type 5 was, but from another
    // series, and that alone is enough to drop hoop 2. Type 10 then attaches hoop 4.
    const Step steps[] = {
        {"another hoop series", 105, 1, 105},
        {"another attached hoop", 10, 4, 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Puts the user's choice back before each report. In the first round hoop 2 is still
        // selected and the call changes nothing; in the second it replaces hoop 1.
        ASSERT_TRUE(onUi([&] { model->selectHoop(2, false); }));
        status(step.type, 1, 300, 300);
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getValue(), static_cast<float>(step.selected)); }));
        EXPECT_EQ(hoopSize(), sizeOf(step.geometry));
    }

    // Detection forgets the user's choice too.
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->selectHoop(2, false));
        model->detectHoop();
    }));
    ASSERT_TRUE(settle());
    // One "defined 4" comes from the second round of the loop, where hoop 2 was chosen while hoop
    // 1 was attached, and one from the choice just made with hoop 4 attached. The first round
    // asked for nothing, as hoop 2 was already selected.
    EXPECT_EQ(takeRequests(), (Names{"defined 4", "defined 4", "detect"}));
    // The same type as the last report. Without the detection it would keep hoop 2, as the
    // repeated type 5 did above; after it, the attached hoop 4 is taken.
    status(10, 1, 300, 300);
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(model->getValue(), 4.0F); }));
}

TEST_F(EbyHoopModel, MovesStayInsideTheHoopAndTheRestoreNeedsAValidStitchPosition)
{
    status(13, 1, 100, 100);
    // Drops the events of attaching the hoop, so that the check below counts the moves alone.
    takeEvents();
    ASSERT_TRUE(onUi([&] {
        EXPECT_FALSE(model->moveHoopTo(100, 100)) << "already there";
        EXPECT_FALSE(model->moveHoopTo(NumberedHoops::widthOf(13) + 1, 100)) << "outside the hoop";
        EXPECT_FALSE(model->setNeedlePosition(-1, 100));
        // Saves 100,100. The refused calls before it have left the position as the status reported
        // it.
        model->saveNeedlePosition();
        EXPECT_TRUE(model->moveHoopTo(500, 600));
        model->restoreNeedlePosition(false);
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(takeRequests(), (Names{"move 500,600"})) << "a restore without move only takes the position";
    // One event for the move to 500,600 and one for the restore to 100,100. The three refused
    // calls raised none.
    EXPECT_EQ(takeEvents(), (Names{"position", "position"}));

    ASSERT_TRUE(onUi([&] {
        // Accepted because the restore without a move put the model back at 100,100; otherwise
        // 500,600 would count as "already there".
        EXPECT_TRUE(model->moveHoopTo(500, 600));
        model->restoreNeedlePosition(true);
    }));
    ASSERT_TRUE(settle());
    // The saved position outlasts a restore: it was saved once and is used here for the second
    // time.
    EXPECT_EQ(takeRequests(), (Names{"move 500,600", "move 100,100"}));

    // Withdraws the condition that a restore with a move depends on. Plain moves do not ask for
    // it, as the next block shows.
    onUiSettled([&] {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(CCVI::eValidEbyStitchPos,
                                                                                              false, false);
    });
    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->moveHoopTo(500, 600));
        model->restoreNeedlePosition(true);
        std::int32_t x = 0;
        std::int32_t y = 0;
        model->getNeedlePosition(x, y);
        EXPECT_EQ(x, 500) << "no valid stitch position: nothing moves";
    }));
    ASSERT_TRUE(settle());
    // The move itself still goes out. In place of "move 100,100" the restore reports the violated
    // condition, and the model stays at 500,600.
    EXPECT_EQ(takeRequests(), (Names{"move 500,600", "violated " + std::to_string(CCVI::eValidEbyStitchPos)}));
}

TEST_F(EbyHoopModel, ThePresserFootPicksTheHoopSeries)
{
    // Names a foot of series 2 before a hoop is there. The report of type 5 then loads geometry 5
    // and not 205, so the module's own series wins over the foot's.
    footName("22E");
    EXPECT_TRUE(takeEvents().empty()) << "no hoop selected: nothing to reload";
    status(5, 1, 300, 300);
    EXPECT_EQ(hoopSize(), sizeOf(5)) << "the module's report names the series of the hoop it has";
    takeEvents();

    struct Case {
        const char* foot; // null: a report without a value
        std::int32_t geometry;
    };
    // The foot's series is added in hundreds to geometry 5: "22E" gives 205 and "21E" gives 105. A
    // name that matches no series foot gives the plain 5, and the match minds letter case, so
    // "21e" is such a name. The order matters for null, which keeps the 105 of the row before.
    const Case cases[] = {{"22E", 205}, {"23E", 205}, {"20", 5}, {"21E", 105}, {nullptr, 105}, {"21e", 5}, {"", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foot != nullptr ? c.foot : "(no value)");
        footName(c.foot);
        EXPECT_EQ(hoopSize(), sizeOf(c.geometry));
        // A named foot reloads the geometry even when the series stays the same, as from "22E" to
        // "23E". A report without a value does not.
        EXPECT_EQ(takeEvents(), c.foot != nullptr ? Names{"geometry"} : Names{});
    }
    EXPECT_TRUE(takeRequests().empty());
}

TEST_F(EbyHoopModel, EverySeriesFootHasItsFactoryParameterSet)
{
    const std::string catalog = kvdtest::factoryFileText("V/EmulatorTolvane300_V32.30.50_1.xml");
    std::set<std::int32_t> series;
    for (const CUICEbyModelHoop::SSeriesFoot& foot : CUICEbyModelHoop::kSeriesFeet) {
        SCOPED_TRACE(foot.name);
        series.insert(foot.series);
        // The catalogue row ties the foot's name to a number. The captured number then names the
        // file of the parameter set, so a foot missing from the catalogue ends the test here.
        const std::regex row("<ClsId>(\\d+) </ClsId>\\s*<Name>\"KVD_PFT_" + std::string(foot.name) + "\"</Name>");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(catalog, found, row));
        const std::string set = kvdtest::factoryFileText("V/Import/ParameterSet" + found[1].str() + ".xml");
        EXPECT_NE(set.find("\"" + std::string(foot.name) + "\""), std::string::npos) << "the set names its foot";
    }
    // The loop checks only the feet that the table holds. This line makes sure that none of the
    // three series has dropped out of it.
    EXPECT_EQ(series, (std::set<std::int32_t>{1, 2, 3}));
}

TEST_F(EbyHoopModel, WithoutHoopDataTheBuiltInSizesAnswer)
{
    // Set before the first size is asked for, so that no geometry has been loaded yet.
    hoops.missing = true;
    struct Case {
        std::int32_t index;
        std::int32_t width;
        std::int32_t height;
    };
    // Index -1, no hoop, answers 1 x 1, while an index that names nothing, such as 5 or -2,
    // answers -1 x -1. Only 0 to 4 have built-in sizes.
    const Case cases[] = {{-1, 1, 1},      {0, 720, 500},   {1, 1000, 1300}, {2, 1450, 2550},
                          {3, 1500, 4000}, {4, 2600, 4000}, {5, -1, -1},     {-2, -1, -1}};
    // Asked twice: the factory gives nothing the first time and its empty stand-in after that.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "index " << c.index << ", round " << round);
            std::int32_t width = 0;
            std::int32_t height = 0;
            ASSERT_TRUE(onUi([&] { model->getHoopSizeByIndex(c.index, width, height); }));
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
    // Fourteen questions give five reports: one for each of the indices 0 to 4, none for their
    // second round and none for -1, 5 and -2.
    EXPECT_EQ(exceptions.reports().size(), 5U) << "each hoop reported missing once";

    ASSERT_TRUE(onUi([&] {
        EXPECT_TRUE(model->selectHoop(1, false));
        std::int32_t x = 0;
        std::int32_t y = 0;
        model->getHoopCentre(x, y);
        // Half of the built-in 1000 x 1300.
        EXPECT_EQ(x, 500);
        EXPECT_EQ(y, 650);
        // The edges belong to the hoop: 0,0 and 1000,1300 are inside, while one step beyond, at
        // 1001 or at -1, is outside.
        EXPECT_TRUE(model->isInsideHoop(0, 0));
        EXPECT_TRUE(model->isInsideHoop(1000, 1300));
        EXPECT_FALSE(model->isInsideHoop(1001, 5));
        EXPECT_FALSE(model->isInsideHoop(5, -1));
    }));
    EXPECT_EQ(hoopSize(), "1000 x 1300");
}

TEST_F(EbyHoopModel, WithHoopDataTheGeometryAnswers)
{
    status(14, 1, 300, 300);
    ASSERT_TRUE(onUi([&] {
        std::int32_t width = 0;
        std::int32_t height = 0;
        model->getAttachedHoopSize(width, height);
        EXPECT_EQ(width, NumberedHoops::widthOf(14)) << "the small hoop on the free arm";
        // Asks for hoop 2 while hoop 0 is attached. The answer is geometry 15, the one that
        // selecting hoop 2 loads.
        model->getHoopSizeByIndex(2, width, height);
        EXPECT_EQ(height, NumberedHoops::heightOf(15));
        std::int32_t x = 0;
        std::int32_t y = 0;
        model->getHoopCentre(x, y);
        EXPECT_EQ(x, NumberedHoops::widthOf(14) / 2);
        EXPECT_EQ(y, NumberedHoops::heightOf(14) / 2);
        EXPECT_TRUE(model->isInsideHoop(10, 10));
        EXPECT_FALSE(model->isInsideHoop(10, NumberedHoops::heightOf(14) + 10));
    }));
    EXPECT_TRUE(exceptions.reports().empty());
}

TEST_F(EbyHoopModel, TheMatchModelFollowsTheAttachedHoop)
{
    CUICEbyModelHoop::CModelAttachedHoopDoesMatch* match = nullptr;
    uicutiltest::CountingObserver seen;
    ASSERT_TRUE(onUi([&] {
        // Matches hoop 1 or hoop 3. The -1 does not make "no hoop attached" a match, as the check
        // below and type 1 in the table show.
        match = model->createModelAttachedHoopDoesMatch(1, 3, -1);
        // The test holds its own reference until the release at the end, so the pointer stays
        // valid through the cases.
        match->addRef();
        match->addObserver(&seen);
        EXPECT_FALSE(match->isSelected()) << "no hoop attached";
    }));
    struct Case {
        std::int32_t type;
        bool selected;
    };
    // By the mapping tested above, these types attach hoop 1, hoop 2, hoop 3, nothing and hoop 4.
    const Case cases[] = {{5, true}, {15, false}, {9, true}, {1, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int before = seen.count;
        status(c.type, 1, 300, 300);
        // Only an increase is asked for, since one status may notify more than once.
        EXPECT_GT(seen.count, before) << "the hoop model's notifications are passed on";
        ASSERT_TRUE(onUi([&] {
            EXPECT_EQ(match->isSelected(), c.selected);
            EXPECT_EQ(match->getValue(), c.selected ? 1.0F : 0.0F);
        }));
    }
    ASSERT_TRUE(onUi([&] {
        match->removeObserver(&seen);
        match->release();
        const int before = observer.count;
        // The match model had observed the hoop model. If it were still registered after its last
        // release, this call would reach a deleted object.
        model->notifyObservers();
        EXPECT_EQ(observer.count, before + 1) << "the released model no longer observes";
    }));
}

TEST_F(EbyHoopModel, TheOneInstanceIsReachableUntilItGoes)
{
    ASSERT_TRUE(onUi([&] { EXPECT_EQ(CUICEbyModelHoop::getInstance(), model); }));
    ASSERT_TRUE(bringDown(*model));
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(model->getModelFreeArmAttached(), nullptr) << "the last release let the small models go";
        // The observer and the callbacks are taken off while the model still exists, as the delete
        // below leaves nothing to take them off from.
        model->removeObserver(&observer);
        model->removeHoopCB(&events);
        delete model;
        EXPECT_EQ(CUICEbyModelHoop::getInstance(), nullptr);
    }));
    // The fixture's pointer would otherwise still name the deleted model.
    model = nullptr;
}

} // namespace
