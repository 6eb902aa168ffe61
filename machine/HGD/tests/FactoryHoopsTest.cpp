// The factory hoops under the program's own persistence on a fresh machine root: every known hoop
// number loads from the import objects of the factory data set without a report, and each hoop
// with an outline holds its centre, answering its own number there (the multi-position hoop its
// middle position's), while the cut corners of its size lie outside.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/HGD/CTiberHoop.h"
#include "machine/HGD/tests/HoopTestSupport.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/testsupport/FactoryRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using HGD::CHoop;

// Gives each test a fresh root, a persistence with its storage handler and a recorder for
// exceptions. Both managers are members published through singletons by address, so TearDown must
// withdraw what SetUp registered before the fixture is destroyed.
class FactoryHoops : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        root.create("kvd-hoops-XXXXXX", {});
        // A fatal assertion inside a called function leaves only that function, so failures in the
        // two calls above are caught here, before files are copied.
        ASSERT_FALSE(HasFatalFailure());
        const std::filesystem::path import = std::filesystem::path(kvdtest::factoryDataDir()) / "V/Import";
        for (const auto& entry : std::filesystem::directory_iterator(import)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 matches only a prefix. Copying nothing but hoop objects lets
            // the first test demand an empty import folder at its end.
            if (name.rfind("HoopData", 0) == 0 || name.rfind("TiberHoopData", 0) == 0) {
                std::filesystem::copy_file(entry.path(), root.root / "V/Import" / name);
            }
        }
        SYM::CSystemMGR::createInstance();
        storageThread = makeThread();
        machine = makeThread();
        handler = std::make_unique<PLA::CStorageHandler>(storageThread);
        ASSERT_TRUE(handler->startBehavior());
        persistence.setStorageHandler(handler.get());
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(mainThread()));
    }
    void TearDown() override
    {
        // Undoes the registration in reverse: the singletons are cleared first, so that no manager
        // can be fetched through them once it is unregistered.
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        // The handler is freed only after an empty task has run on its storage thread; the root
        // goes last, after the handler and the framework.
        EXPECT_TRUE(runOn(storageThread, [] {}));
        handler.reset();
        cmditest::Framework::TearDown();
        root.remove();
    }

    platest::FactoryRoot root;
    FwThread* storageThread = nullptr;
    FwThread* machine = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CPersistenceMGR persistence;
    hgdtest::RecordingExceptions exceptions;
};

TEST_F(FactoryHoops, EveryKnownNumberLoadsAndHoldsItsCentre)
{
    const std::vector<int> known = {1,   2,   5,   6,   7,   9,   10,  11,  13,  14,  15,  105, 106, 107, 109,
                                    110, 111, 113, 114, 115, 205, 206, 207, 209, 210, 211, 213, 214, 215};
    for (int number : known) {
        SCOPED_TRACE(number);
        MMU::CRcPtr<CHoop> hoop;
        // The result comes back from the machine thread through the captured pointer, so the test
        // stops here if the task did not run.
        ASSERT_TRUE(runOn(machine, [&] { hoop = CHoop::getHoop(number); }));
        ASSERT_FALSE(hoop.isNull());
        EXPECT_EQ(hoop->getObjectId(), number);
        const HGD::CPoint& centre = *hoop->getHoopCentre();
        if (number == 1 || number == 2) {
            // No hoop, and the free arm without one: nothing to embroider into.
            EXPECT_EQ(*hoop->getSize(), HGD::CPoint(1, 1));
            EXPECT_TRUE(hoop->getOutline()->getLines().empty());
            // An empty outline yields no edges, and without edges isInside is false even at the
            // centre.
            EXPECT_FALSE(hoop->isInside(centre));
            continue;
        }
        EXPECT_TRUE(hoop->isInside(centre));
        // True for 6, 106 and 206. Their centre belongs to the middle position, whose number is 3
        // higher: 106 answers 109.
        const bool multiPosition = number % 100 == 6;
        EXPECT_EQ(hoop->getHoopNumberAt(centre), multiPosition ? number + 3 : number);
        // Points compare by coordinates alone, so differing object ids do not matter.
        EXPECT_EQ(*hoop->getStartPoint(), centre);
        EXPECT_TRUE(hoop->isInside(*hoop->getBobbinChange()));
        const int width = hoop->getSize()->getX();
        const int height = hoop->getSize()->getY();
        // Opposite corners of the size rectangle, outside only because the outline cuts them off.
        // The two points after them miss the frame by a single unit, one below it and one to its
        // right.
        EXPECT_FALSE(hoop->isInside(0, 0));
        EXPECT_FALSE(hoop->isInside(width, height));
        EXPECT_FALSE(hoop->isInside(width / 2, -1));
        EXPECT_FALSE(hoop->isInside(width + 1, centre.getY()));
        EXPECT_FALSE(hoop->getGridVertical()->getLines().empty());
        EXPECT_FALSE(hoop->getGridHorizontal()->getLines().empty());
        EXPECT_EQ(hoop->getCrossHair()->getLines().size(), 2U);
    }
    EXPECT_TRUE(exceptions.reports().empty());
    // Each import object was taken in once: the files are gone, the hoops stay in the cache.
    for (const auto& entry : std::filesystem::directory_iterator(root.root / "V/Import")) {
        ADD_FAILURE() << "not taken in: " << entry.path().filename();
    }
}

TEST_F(FactoryHoops, TheMultiPositionHoopCoversItsFrameInThreeOverlappingPositions)
{
    MMU::CRcPtr<CHoop> hoop;
    ASSERT_TRUE(runOn(machine, [&] { hoop = CHoop::getHoop(106); }));
    ASSERT_FALSE(hoop.isNull());
    EXPECT_EQ(*hoop->getSize(), HGD::CPoint(1500, 4000));
    struct Case {
        int y;
        std::uint16_t number;
    };
    // The cases sit on both sides of each handover, at half the width of 1500. Lower is asked
    // first, so it answers up to y = 1400 and middle takes over at 1401; middle in turn answers up
    // to 2700 and upper from 2701. At 4001, above the height of 4000, no position holds the point
    // and the answer is kNoHoop, 1.
    for (const Case& c : std::vector<Case>{{1, 107},
                                           {1300, 107},
                                           {1400, 107},
                                           {1401, 109},
                                           {2000, 109},
                                           {2700, 109},
                                           {2701, 111},
                                           {3999, 111},
                                           {4001, 1}}) {
        EXPECT_EQ(hoop->getHoopNumberAt(750, c.y), c.number) << c.y;
    }
    EXPECT_TRUE(exceptions.reports().empty());
}

} // namespace
