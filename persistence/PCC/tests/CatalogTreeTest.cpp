// The catalog tree: children in stored or sorted order, properties made or fetched on demand,
// path lookup, parent paths, and the lifetime of folders that children still name.
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/PCC/tests/PccTestSupport.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pcctest::factoryOf;
using pcctest::longProperty;
using pcctest::makeRoot;

std::vector<std::string> namesOf(const PCC::CatalogFolderPtr& folder, std::int32_t propertyId, bool ascending)
{
    std::vector<std::string> names;
    PCC::CCatalogFolder::CCatalogConstIterator children = folder->getIterator(propertyId, ascending);
    while (folder->hasNext(children)) {
        names.push_back(folder->getNext(children)->getNodeName());
    }
    EXPECT_TRUE(folder->getNext(children).isNull());
    return names;
}

using Names = std::vector<std::string>;

TEST(CatalogFolder, IteratesInStoredOrderOrSortedByAProperty)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    pcctest::CMemoryFactory& factory = factoryOf(root);
    // Stored order b, A, c; index 2, 1, 3.
    factory.createEntry("b")->setProperty(longProperty(PCC::kPropertyNodeIndex, 2).get());
    factory.createFolder("A")->setProperty(longProperty(PCC::kPropertyNodeIndex, 1).get());
    factory.createEntry("c")->setProperty(longProperty(PCC::kPropertyNodeIndex, 3).get());

    struct Case {
        std::int32_t propertyId;
        bool ascending;
        Names want;
    };
    const Case cases[] = {
        {PCC::kAllProperties, true, {"b", "A", "c"}},
        {PCC::kAllProperties, false, {"b", "A", "c"}},
        {PCC::kPropertyNodeIndex, true, {"b", "A", "c"}}, // the index is the stored order
        {PCC::kPropertyNodeIndex, false, {"c", "b", "A"}},
        {PCC::kPropertyNodeName, true, {"A", "b", "c"}}, // without regard to case
        {PCC::kPropertyNodeName, false, {"c", "b", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.propertyId << (c.ascending ? " ascending" : " descending"));
        EXPECT_EQ(namesOf(root, c.propertyId, c.ascending), c.want);
        PCC::CCatalogFolder::NodeList children{PCC::CatalogNodePtr(new PCC::CCatalogEntry("stale"))};
        root->getChildren(c.propertyId, c.ascending, children);
        Names listed;
        for (const PCC::CatalogNodePtr& child : children) listed.push_back(child->getNodeName());
        EXPECT_EQ(listed, c.want);
    }
}

TEST(CatalogFolder, NodesWithoutTheSortPropertyComeFirstAscendingAndLastDescending)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    pcctest::CMemoryFactory& factory = factoryOf(root);
    factory.createEntry("high")->setProperty(longProperty(PCC::kPropertyFeatureLong, 9).get());
    factory.createEntry("none");
    factory.createEntry("low")->setProperty(longProperty(PCC::kPropertyFeatureLong, -4).get());
    // A property that the factory supplies only when asked sorts like a stored one.
    factory.supplied[{"mid", PCC::kPropertyFeatureLong}] = longProperty(PCC::kPropertyFeatureLong, 0);
    factory.createEntry("mid");

    EXPECT_EQ(namesOf(root, PCC::kPropertyFeatureLong, true), (Names{"none", "low", "mid", "high"}));
    EXPECT_EQ(namesOf(root, PCC::kPropertyFeatureLong, false), (Names{"high", "mid", "low", "none"}));
}

TEST(CatalogFolder, AnIteratorKeepsTheNodesItListsAfterTheFolderDroppedThem)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    pcctest::CMemoryFactory& factory = factoryOf(root);
    factory.createEntry("one");
    factory.createEntry("two");
    PCC::CCatalogFolder::CCatalogConstIterator children = root->getIterator(PCC::kAllProperties, true);
    PCC::CCatalogFolder::CCatalogConstIterator copy = children;
    ASSERT_TRUE(factory.removeEntry("one"));
    factory.clearChildren();

    EXPECT_EQ(root->getNext(children)->getNodeName(), "one");
    copy = children; // the copy's own list is released, the new one referenced
    EXPECT_EQ(root->getNext(copy)->getNodeName(), "two");
    EXPECT_EQ(root->getNext(children)->getNodeName(), "two");
    EXPECT_FALSE(root->hasNext(children));
    EXPECT_TRUE(root->findChild("two").isNull());
}

TEST(CatalogFolder, FindsChildrenByExactNameAndTellsWhetherItHasSubFolders)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    pcctest::CMemoryFactory& factory = factoryOf(root);
    factory.createEntry("Name");
    EXPECT_FALSE(root->hasSubFolders());
    factory.createFolder("name");
    EXPECT_TRUE(root->hasSubFolders());

    EXPECT_TRUE(root->findChild("Name")->isEntry());
    EXPECT_FALSE(root->findChild("name")->isEntry());
    EXPECT_TRUE(root->findChild("NAME").isNull());
}

TEST(CatalogFolder, FindsNodesByPath)
{
    // V:
    //   Scripts/   Enter.xml, Deeper/ Last.xml
    //   notes.txt
    //   (empty name)
    PCC::CatalogFolderPtr root = makeRoot("V:");
    PCC::CatalogFolderPtr scripts = factoryOf(root).createFolder("Scripts");
    PCC::CatalogEntryPtr enter = factoryOf(scripts).createEntry("Enter.xml");
    PCC::CatalogFolderPtr deeper = factoryOf(scripts).createFolder("Deeper");
    PCC::CatalogEntryPtr last = factoryOf(deeper).createEntry("Last.xml");
    PCC::CatalogEntryPtr notes = factoryOf(root).createEntry("notes.txt");
    PCC::CatalogEntryPtr unnamed = factoryOf(root).createEntry("");

    struct Case {
        const char* path;
        PCC::CCatalogNode* want;
    };
    const Case cases[] = {
        {"Scripts", scripts.get()},
        {"Scripts/Enter.xml", enter.get()},
        {"Scripts/Deeper/Last.xml", last.get()},
        {"Scripts/Deeper", deeper.get()},
        {"notes.txt", notes.get()},
        {"notes.txt/anything/else", notes.get()}, // an entry ends the lookup
        {"", unnamed.get()},
        {"Scripts/", nullptr},
        {"Scripts/Deeper/", nullptr},
        {"scripts/Enter.xml", nullptr},
        {"Scripts\\Enter.xml", nullptr},
        {"Scripts/Missing.xml", nullptr},
        {"/Scripts", unnamed.get()}, // an empty head names the unnamed entry, which ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(root->findNode(c.path).get(), c.want);
        PCC::CatalogNodePtr filled(root.get());
        root->findNode(c.path, filled);
        EXPECT_EQ(filled.get(), c.want);
    }
    EXPECT_EQ(enter->findNode("Enter.xml").get(), enter.get());
    EXPECT_TRUE(enter->findNode("Enter.xm").isNull());
}

TEST(CatalogNode, ParentPathNamesTheAncestorsFromTheRootDown)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    PCC::CatalogFolderPtr sub = factoryOf(root).createFolder("Personal");
    PCC::CatalogFolderPtr subSub = factoryOf(sub).createFolder("Mine");
    PCC::CatalogEntryPtr entry = factoryOf(subSub).createEntry("a.exp");

    std::string path = "stale";
    root->getParentPath(path);
    EXPECT_EQ(path, "");
    sub->getParentPath(path);
    EXPECT_EQ(path, "V:");
    entry->getParentPath(path);
    EXPECT_EQ(path, "V:\\Personal\\Mine");
    EXPECT_EQ(entry->getParent().get(), subSub.get());
    EXPECT_TRUE(root->getParent().isNull());
    EXPECT_EQ(entry->getFactory(), subSub->getFactory());
    EXPECT_EQ(PCC::CatalogEntryPtr(new PCC::CCatalogEntry("alone"))->getFactory(), nullptr);
}

TEST(CatalogNode, MakesNameAndSizeOnRequestAndFetchesOtherPropertiesOnce)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    pcctest::CMemoryFactory& factory = factoryOf(root);
    factory.supplied[{"a.exp", PCC::kPropertyFeatureLong}] = longProperty(PCC::kPropertyFeatureLong, 12);
    PCC::CatalogEntryPtr entry = factory.createEntry("a.exp");
    entry->setSize(4711);

    EXPECT_FALSE(entry->hasProperty(PCC::kPropertyNodeName));
    EXPECT_EQ(
        entry->getProperty(PCC::kPropertyNodeName)->getValue(PARI::CParameter::eTemporaryLayer, true)->getString(),
        "a.exp");
    EXPECT_EQ(entry->getProperty(PCC::kPropertyNodeSize)->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(),
              4711);
    EXPECT_FALSE(entry->isReadOnly());
    EXPECT_FALSE(
        entry->getProperty(PCC::kPropertyIsReadOnly)->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool());
    EXPECT_FALSE(entry->hasProperty(PCC::kPropertyIsReadOnly));
    EXPECT_TRUE(entry->getProperty(PCC::kPropertyFeatureString).isNull());

    factory.updateRequests = 0;
    EXPECT_EQ(
        entry->getProperty(PCC::kPropertyFeatureLong)->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(),
        12);
    EXPECT_TRUE(entry->hasProperty(PCC::kPropertyFeatureLong));
    EXPECT_EQ(factory.updateRequests, 1); // held after the first request

    entry->setReadOnly(true);
    EXPECT_TRUE(entry->isReadOnly());
    EXPECT_TRUE(entry->hasProperty(PCC::kPropertyIsReadOnly));
    entry->setReadOnly(false);
    EXPECT_FALSE(entry->isReadOnly());

    // The node keeps a copy: a later change of the caller's parameter does not reach it.
    PARI::ParameterPtr mine = longProperty(PCC::kPropertyNodeIndex, 1);
    entry->setProperty(mine.get());
    mine->setTempValue(std::int32_t{5});
    EXPECT_EQ(entry->getProperty(PCC::kPropertyNodeIndex)->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong(),
              1);
    entry->setProperty(PARI::ParameterConstPtr());

    PARI::CReadParamSet all;
    entry->getProperties(all);
    EXPECT_TRUE(all.contains(PCC::kPropertyFeatureLong));
    EXPECT_TRUE(all.contains(PCC::kPropertyNodeIndex));
    EXPECT_FALSE(all.contains(PCC::kPropertyNodeName));
}

TEST(CatalogNode, MatchesASetWhenEveryParameterIsThereWithAnEqualValue)
{
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("a.exp"));
    entry->setProperty(longProperty(PCC::kPropertyFeatureLong, 7).get());

    PARI::CRwParamSet set;
    EXPECT_TRUE(entry->matches(set)); // an empty set
    set.addParameter(pcctest::stringProperty(PCC::kPropertyNodeName, "a.exp"));
    EXPECT_TRUE(entry->matches(set));
    set.addParameter(longProperty(PCC::kPropertyFeatureLong, 7));
    EXPECT_TRUE(entry->matches(set));
    set.addParameter(longProperty(PCC::kPropertyFeatureLong, 8));
    EXPECT_FALSE(entry->matches(set));
    set.addParameter(longProperty(PCC::kPropertyFeatureLong, 7));
    set.addParameter(pcctest::stringProperty(PCC::kPropertyFeatureString, "x"));
    EXPECT_FALSE(entry->matches(set)); // missing
}

TEST(CatalogNode, FlagsAccumulateAndAnyBitAnswers)
{
    PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("a"));
    EXPECT_FALSE(entry->hasFlags(0xFFFFFFFFu));
    entry->setFlags(1);
    entry->setFlags(4);
    EXPECT_TRUE(entry->hasFlags(1));
    EXPECT_TRUE(entry->hasFlags(6));
    EXPECT_FALSE(entry->hasFlags(2));
}

TEST(CatalogNode, WritesNamePropertiesAndTheFolderId)
{
    PCC::CatalogFolderPtr root = makeRoot("Personal");
    root->setObjectId(5);
    root->setProperty(longProperty(PCC::kPropertyNodeIndex, 3).get());
    PCC::CatalogEntryPtr entry = factoryOf(root).createEntry("a.exp");
    auto write = [](SERI::IComplexType& node) {
        std::string text;
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(node);
        EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        return text;
    };
    const std::string folder = write(*root);
    EXPECT_NE(folder.find("CatalogFolder"), std::string::npos) << folder;
    EXPECT_NE(folder.find("Personal"), std::string::npos) << folder;
    EXPECT_NE(folder.find("ParameterSet"), std::string::npos) << folder;
    EXPECT_NE(folder.find("FolderId"), std::string::npos) << folder;
    EXPECT_LT(folder.find("Name"), folder.find("Properties")) << folder;
    EXPECT_LT(folder.find("Properties"), folder.find("FolderId")) << folder;
    const std::string plain = write(*entry);
    EXPECT_NE(plain.find("CatalogEntry"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("FolderId"), std::string::npos) << plain;
}

// Counts the nodes a visitor saw, by kind.
class CCountingVisitor : public PCC::ICatalogVisitor {
public:
    int entries = 0;
    int folders = 0;
    void visitEntry(const PCC::CatalogEntryPtr&) override { ++entries; }
    void visitFolder(const PCC::CatalogFolderPtr&) override { ++folders; }
};

TEST(CatalogNode, AcceptCallsTheVisitorOfItsKind)
{
    PCC::CatalogFolderPtr root = makeRoot("V:");
    CCountingVisitor visitor;
    root->accept(&visitor);
    factoryOf(root).createEntry("a")->accept(&visitor);
    EXPECT_EQ(visitor.folders, 1);
    EXPECT_EQ(visitor.entries, 1);
}

TEST(CatalogNodeDeathTest, AcceptOnANodeThatNobodyHoldsIsFatal)
{
    EXPECT_DEATH(
        {
            CCountingVisitor visitor;
            auto* entry = new PCC::CCatalogEntry("loose");
            entry->accept(&visitor);
        },
        "Assertion failed");
    EXPECT_DEATH(
        {
            PCC::CatalogEntryPtr entry(new PCC::CCatalogEntry("held"));
            entry->accept(static_cast<PCC::ICatalogVisitor*>(nullptr));
        },
        "Assertion failed");
}

// Lifetime by child links: these run under AddressSanitizer, which reports a node that is used
// after it went or that never goes.
TEST(CatalogFolderLifetime, AFolderLivesWhileAChildIsHeldAndGoesWithIt)
{
    const int before = pcctest::g_factoriesAlive;
    PCC::CatalogEntryPtr kept;
    {
        PCC::CatalogFolderPtr root = makeRoot("V:");
        PCC::CatalogFolderPtr sub = factoryOf(root).createFolder("Personal");
        kept = factoryOf(sub).createEntry("a.exp");
        factoryOf(sub).createEntry("b.exp");
        factoryOf(root).createEntry("c.exp");
        EXPECT_EQ(sub->getChildLinkCount(), 2);
    }
    // Nobody holds the folders; the kept entry's parent link holds its folder, whose own parent
    // link holds the root. The other children went with the factories' lists.
    EXPECT_EQ(pcctest::g_factoriesAlive, before + 2);
    std::string path;
    kept->getParentPath(path);
    EXPECT_EQ(path, "V:\\Personal");
    PCC::CatalogFolderPtr parent = kept->getParent();
    EXPECT_EQ(parent->getChildLinkCount(), 1);
    EXPECT_TRUE(parent->findChild("b.exp").isNull());
    parent = PCC::CatalogFolderPtr();

    kept = PCC::CatalogEntryPtr();
    EXPECT_EQ(pcctest::g_factoriesAlive, before);
}

TEST(CatalogFolderLifetime, ADroppedDeepTreeGoesWhole)
{
    const int before = pcctest::g_factoriesAlive;
    {
        PCC::CatalogFolderPtr root = makeRoot("V:");
        PCC::CatalogFolderPtr folder = root;
        for (int depth = 0; depth < 20; ++depth) {
            folder = factoryOf(folder).createFolder("f" + std::to_string(depth));
            factoryOf(folder).createEntry("e");
        }
        EXPECT_EQ(pcctest::g_factoriesAlive, before + 21);
    }
    EXPECT_EQ(pcctest::g_factoriesAlive, before);
}

} // namespace
