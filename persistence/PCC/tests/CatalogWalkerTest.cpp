// Searching a subtree with the walker, the feature values of CPccUtils, and a tree that several
// threads read while another one changes it.
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/PCC/CPccUtils.h"
#include "persistence/PCC/tests/PccTestSupport.h"

#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using pcctest::factoryOf;
using pcctest::longProperty;
using pcctest::makeRoot;
using pcctest::stringProperty;

// The fixture borrows two feature value ids as plain tags. Its nodes carry no feature type, so
// they must not be passed to CPccUtils::getFeatureValue, which asserts without one.
constexpr std::uint16_t kKind = PCC::kPropertyFeatureLong;
constexpr std::uint16_t kLabel = PCC::kPropertyFeatureString;

// V:
//   first.exp  (kind 1)
//   A/         (kind 2: a folder never matches)
//     B/
//       deep.exp   (kind 2, label "x")
//       deeper.exp (kind 2, label "y")
//   later.exp  (kind 2, label "y")
class CatalogWalker : public ::testing::Test {
protected:
    // The order of the create calls is part of the fixture: the factory appends each child to its
    // list and the walk follows that list. With later.exp created before A, a search for kind 2
    // would give later.exp instead of deep.exp.
    void SetUp() override
    {
        root = makeRoot("V:");
        factoryOf(root).createEntry("first.exp")->setProperty(longProperty(kKind, 1).get());
        PCC::CatalogFolderPtr a = factoryOf(root).createFolder("A");
        // A lies on the way to deep.exp and has the same kind, so a walker that also tested
        // folders would return A and fail the tests.
        a->setProperty(longProperty(kKind, 2).get());
        PCC::CatalogFolderPtr b = factoryOf(a).createFolder("B");
        PCC::CatalogEntryPtr deep = factoryOf(b).createEntry("deep.exp");
        deep->setProperty(longProperty(kKind, 2).get());
        deep->setProperty(stringProperty(kLabel, "x").get());
        PCC::CatalogEntryPtr deeper = factoryOf(b).createEntry("deeper.exp");
        deeper->setProperty(longProperty(kKind, 2).get());
        deeper->setProperty(stringProperty(kLabel, "y").get());
        PCC::CatalogEntryPtr later = factoryOf(root).createEntry("later.exp");
        later->setProperty(longProperty(kKind, 2).get());
        later->setProperty(stringProperty(kLabel, "y").get());
    }

    static std::string nameOf(const PCC::CatalogNodeConstPtr& node)
    {
        // A miss becomes a text, so one string comparison covers both outcomes and a failed check
        // prints the node's name.
        return node.isNull() ? "<none>" : node->getNodeName();
    }

    PCC::CatalogFolderPtr root;
    // Shared by the searches of one test, so a position or result left over from an earlier search
    // would show up as a wrong name.
    PCC::CCatalogWalker walker;
};

TEST_F(CatalogWalker, FindsTheFirstMatchingEntryDepthFirstAndNeverAFolder)
{
    struct Case {
        std::int32_t kind;
        const char* want;
    };
    // For kind 2 the walk passes first.exp, goes down through A and B and stops at deep.exp,
    // before deeper.exp and later.exp are looked at. Kind 3 runs through the whole tree and ends
    // with a null node.
    const Case cases[] = {{1, "first.exp"}, {2, "deep.exp"}, {3, "<none>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(nameOf(walker.findNode(root.get(), *longProperty(kKind, c.kind))), c.want);
    }
    // By name: a folder of that name is passed by.
    EXPECT_EQ(nameOf(walker.findNode(root.get(), *stringProperty(PCC::kPropertyNodeName, "B"))), "<none>");
    // The fixture sets no name property; the name given at creation is what matches.
    EXPECT_EQ(nameOf(walker.findNode(root.get(), *stringProperty(PCC::kPropertyNodeName, "later.exp"))), "later.exp");
    // From an entry: the entry itself or nothing.
    PCC::CatalogNodePtr later = root->findNode("later.exp");
    EXPECT_EQ(nameOf(walker.findNode(later.get(), *longProperty(kKind, 2))), "later.exp");
    EXPECT_EQ(nameOf(walker.findNode(later.get(), *longProperty(kKind, 1))), "<none>");
    EXPECT_EQ(nameOf(walker.findNode(PCC::CatalogNodeConstPtr(), *longProperty(kKind, 1))), "<none>");
}

TEST_F(CatalogWalker, FindsTheFirstEntryThatHasTheWholeSet)
{
    PARI::CRwParamSet set;
    EXPECT_EQ(nameOf(walker.findNode(root.get(), set)), "<none>"); // an empty set finds nothing
    set.addParameter(longProperty(kKind, 2));
    set.addParameter(stringProperty(kLabel, "y"));
    // deep.exp has the right kind but the label "x", so one matching parameter is not enough.
    // later.exp has both too, but comes after deeper.exp in the walk.
    EXPECT_EQ(nameOf(walker.findNode(root.get(), set)), "deeper.exp");
    // A later search starts afresh.
    EXPECT_EQ(nameOf(walker.findNode(root->findNode("A").get(), set)), "deeper.exp");
    // No entry has the label "z", so the search must fail although three entries still match the
    // kind.
    set.addParameter(stringProperty(kLabel, "z"));
    EXPECT_EQ(nameOf(walker.findNode(root.get(), set)), "<none>");
}

TEST(CPccUtils, TheFeatureTypeSelectsThePropertyOfTheValue)
{
    struct Case {
        std::int32_t type;
        std::int32_t valueId; // -1: none
    };
    // Types 1 to 6 share three value properties in pairs; 0 and 7 lie just outside that range and
    // select none.
    const Case cases[] = {{1, PCC::kPropertyFeatureLong},
                          {3, PCC::kPropertyFeatureLong},
                          {2, PCC::kPropertyFeatureString},
                          {4, PCC::kPropertyFeatureString},
                          {5, PCC::kPropertyFeatureBool},
                          {6, PCC::kPropertyFeatureBool},
                          {0, -1},
                          {7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh node for each type keeps a value stored in one round from being found in the
        // next.
        PCC::CatalogEntryPtr node(new PCC::CCatalogEntry("feature"));
        node->setProperty(longProperty(PCC::kPropertyFeatureType, c.type).get());
        // A type without a value gives a null parameter; only a missing type is fatal.
        EXPECT_TRUE(PCC::CPccUtils::getFeatureValue(node.get()).isNull());

        // A value of the kind of the property it goes to.
        PARI::VariantConstPtr given(new PARI::CVariant(std::int32_t{1}));
        if (c.valueId == PCC::kPropertyFeatureString) given = new PARI::CVariant(std::string("text"));
        if (c.valueId == PCC::kPropertyFeatureBool) given = new PARI::CVariant(true);
        PCC::CPccUtils::setFeatureValue(node.get(), given);
        const PARI::ParameterConstPtr value = PCC::CPccUtils::getFeatureValue(node.get());
        if (c.valueId < 0) {
            EXPECT_TRUE(value.isNull());
            // A null from getFeatureValue would not reveal a value stored under some other id, so
            // the whole property set is counted.
            PARI::CReadParamSet all;
            node->getProperties(all);
            EXPECT_EQ(all.getCount(), 1); // only the type
            continue;
        }
        // ASSERT leaves the test at a null handle, because the checks below dereference it.
        ASSERT_FALSE(value.isNull());
        EXPECT_EQ(value->getId(), c.valueId);
        // A parameter can exist and still hold no value, so this is checked apart from the handle.
        EXPECT_FALSE(value->isNull(PARI::CParameter::eTemporaryLayer, true));
    }
    // Both calls tolerate a null node: reading gives null and writing does nothing.
    EXPECT_TRUE(PCC::CPccUtils::getFeatureValue(PCC::CatalogNodeConstPtr()).isNull());
    PCC::CPccUtils::setFeatureValue(PCC::CatalogNodePtr(), PARI::VariantConstPtr());
}

TEST(CPccUtils, AStringFeatureTakesACopyOfTheValueOrAnEmptyOne)
{
    PCC::CatalogEntryPtr node(new PCC::CCatalogEntry("feature"));
    node->setProperty(longProperty(PCC::kPropertyFeatureType, 2).get());
    PARI::VariantPtr text(new PARI::CVariant(std::string("Blue")));
    PCC::CPccUtils::setFeatureValue(node.get(), text.get());
    *text = std::string("Red");
    // The source variant was changed after the call. Had the node kept a reference to it, "Red"
    // would be read here.
    EXPECT_EQ(
        PCC::CPccUtils::getFeatureValue(node.get())->getValue(PARI::CParameter::eTemporaryLayer, true)->getString(),
        "Blue");
    // A null value empties the property but does not remove it: getFeatureValue still returns a
    // parameter, which the next line dereferences.
    PCC::CPccUtils::setFeatureValue(node.get(), PARI::VariantConstPtr());
    EXPECT_TRUE(PCC::CPccUtils::getFeatureValue(node.get())->isNull(PARI::CParameter::eTemporaryLayer, true));
}

TEST(CPccUtilsDeathTest, ANodeWithoutAFeatureTypeIsFatal)
{
    // The assertion ends the process, so the block runs in a child process, whose error output
    // must contain the given text.
    EXPECT_DEATH(
        {
            PCC::CatalogEntryPtr node(new PCC::CCatalogEntry("plain"));
            PCC::CPccUtils::getFeatureValue(node.get());
        },
        "Assertion failed");
}

// Readers iterate, look up and walk while a writer adds and removes children through the
// factory; every listed node stays alive through the iterator (AddressSanitizer) and the
// folders' mutexes keep the lists whole (ThreadSanitizer).
TEST(CatalogTreeThreads, ReadersAndAWriterShareATree)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    PCC::CatalogFolderPtr sub = factoryOf(root).createFolder("sub");
    for (int i = 0; i < 20; ++i) {
        factoryOf(sub).createEntry("e" + std::to_string(i))->setProperty(longProperty(kKind, i).get());
    }
    // The readers capture these by reference, so both must live until the threads are joined.
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            // One walker per thread leaves the tree and the two atomics as the only things shared.
            PCC::CCatalogWalker walker;
            while (!stop) {
                PCC::CCatalogFolder::CCatalogConstIterator children = sub->getIterator(PCC::kPropertyNodeName, false);
                while (sub->hasNext(children)) {
                    sub->getNext(children)->getNodeName();
                }
                root->findNode("sub/e3");
                // Kind 19 is held by e19, the last of the fixed entries, so each search has to
                // pass the other nineteen while the writer changes the end of the same list.
                walker.findNode(root.get(), *longProperty(kKind, 19));
                ++rounds;
            }
        });
    }
    // Each name is added and removed again and none equals a fixed "e" name, so the list ends with
    // the twenty entries it began with.
    for (int i = 0; i < 200; ++i) {
        const std::string name = "n" + std::to_string(i);
        factoryOf(sub).createEntry(name);
        factoryOf(sub).removeEntry(name);
    }
    // The writer may finish before a reader has started, so the test waits for 30 rounds in total.
    // EXPECT rather than ASSERT lets a timeout still reach stop and join; destroying a joinable
    // thread would terminate the program.
    EXPECT_TRUE(kvdtest::waitUntil([&] { return rounds.load() >= 30; }));
    stop = true;
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(sub->getChildLinkCount(), 20);
}

} // namespace
