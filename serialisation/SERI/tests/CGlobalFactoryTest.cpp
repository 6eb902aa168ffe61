// The global class factory and fixed creator tables: creating registered classes by name,
// refusing unknown names from the input, and the checks on registrations.
#include "serialisation/SERI/CGlobalFactory.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CCreatorEntry.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using seritest::CBranch;
using seritest::CLeaf;
using seritest::COther;

// Registered as classes of the machine register theirs: during static initialisation.
const bool g_registered = SERI::CGlobalFactory::registerCreator("CFactoryLeaf", &SERI::creatorOf<CLeaf>);

TEST(CGlobalFactory, CreatesAClassRegisteredAtStaticInitialisation)
{
    EXPECT_TRUE(g_registered);
    // The name used for creating is the registered one. It need not be the class's own name: the
    // object made for "CFactoryLeaf" reports "CLeaf".
    std::unique_ptr<SERI::IComplexType> object = SERI::CGlobalFactory::instance().create("CFactoryLeaf");
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->getName(), "CLeaf");
    // The first object is still alive while the second is made, so the two addresses cannot be
    // equal by reuse of memory.
    EXPECT_NE(object, SERI::CGlobalFactory::instance().create("CFactoryLeaf")) << "a new object each time";
}

TEST(CGlobalFactory, UnknownNameFromTheInputGivesNullAndAnErrorTrace)
{
    SERI::CGlobalFactory& factory = SERI::CGlobalFactory::instance();
    // The registration stays in the shared factory for the rest of the process. As a name can be
    // registered once, another test in this program must not register "CBranch" again.
    factory.registerClassCreator("CBranch", &SERI::creatorOf<CBranch>);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_EQ(factory.create("CUnknown"), nullptr);
    EXPECT_EQ(factory.create("cbranch"), nullptr) << "names are compared exactly";
    EXPECT_EQ(factory.create(""), nullptr);
    EXPECT_NE(factory.create("CBranch"), nullptr);
    const std::string prefix = "SERI/Error/Default> SERI::CGlobalFactory: no class creator registered for class: ";
    // Each of the three failures leaves one line, in the order of the calls. The empty name leaves
    // the bare prefix, and the successful creation adds nothing.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{prefix + "CUnknown", prefix + "cbranch", prefix}));
}

TEST(CGlobalFactoryDeathTest, NullCreatorOrASecondRegistrationOfANameStopsTheProgram)
{
    const auto stops = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);
    EXPECT_EXIT(SERI::CGlobalFactory::registerCreator("CNew", nullptr), stops, "CGlobalFactory\\.cpp");
    // The name was taken during static initialisation. A different creator function does not make
    // the second registration acceptable, because the name alone decides.
    EXPECT_EXIT(SERI::CGlobalFactory::instance().registerClassCreator("CFactoryLeaf", &SERI::creatorOf<COther>), stops,
                "CGlobalFactory\\.cpp");
}

TEST(CCreatorEntry, SortedTableFindsEveryNameAndNothingElse)
{
    // The entries start out of order, and find is called only after the sort. The order is by
    // name: CBranch, CLeaf, COther.
    SERI::CCreatorEntry table[] = {
        {"COther", &SERI::creatorOf<COther>},
        {"CLeaf", &SERI::creatorOf<CLeaf>},
        {"CBranch", &SERI::creatorOf<CBranch>},
    };
    std::sort(std::begin(table), std::end(table));
    EXPECT_STREQ(table[0].getTypeName(), "CBranch");
    EXPECT_STREQ(table[2].getTypeName(), "COther");
    for (const char* name : {"CBranch", "CLeaf", "COther"}) {
        SCOPED_TRACE(name);
        const SERI::CCreatorEntry* entry = SERI::CCreatorEntry::find(std::begin(table), std::end(table), name);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->create()->getName(), name);
    }
    // The misses cover the places where a search in sorted entries can end: "A" and the empty name
    // before the first entry, "CLea" and "CLeaf2" on either side of "CLeaf", and "Z" after the
    // last. "CLea" also shows that a mere prefix does not match.
    for (const char* name : {"A", "CLeaf2", "CLea", "Z", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SERI::CCreatorEntry::find(std::begin(table), std::end(table), name), nullptr);
    }
    // A null name is an ordinary miss and does not stop the program.
    EXPECT_EQ(SERI::CCreatorEntry::find(std::begin(table), std::end(table), nullptr), nullptr);
}

} // namespace
