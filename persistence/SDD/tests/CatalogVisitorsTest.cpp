// The catalog visitors: the finder resolves paths with either separator and never steps with "."
// or "..", and leaves the folders it walked through unloaded; the entry and folder changes apply
// their properties to the node of the re-read folder and yield nothing when the change cannot be
// kept.
#include "persistence/SDD/CCatalogEntryFinder.h"
#include "persistence/SDD/CEntryChange.h"
#include "persistence/SDD/CFolderChange.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDDI/CSharedParamSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a medium holds of one folder: its children by name, a sub-medium for a folder, none for an
// entry; and how its factory answers renames and commits.
struct Medium {
    std::vector<std::pair<std::string, std::shared_ptr<Medium>>> children;
    bool renames = false;
    bool commits = true;
    int loads = 0;
};

// Reads its children from the medium whenever it holds none, as a device reads its medium after
// its children were dropped: every reading makes new nodes.
class CMediumFactory : public PCC::IChildNodeFactory {
public:
    explicit CMediumFactory(std::shared_ptr<Medium> medium) : m_medium(std::move(medium)) {}

    PCC::CatalogEntryPtr createEntry(const std::string&, const PARI::IParameterSet&) override { return {}; }
    PCC::CatalogEntryPtr createEntry(const std::string&) override { return {}; }
    PCC::CatalogFolderPtr createFolder(const std::string&) override { return {}; }
    const NodeList& getChildren() override
    {
        BTI::CMutexGuard lock(getMutex());
        if (m_children.empty() && !m_medium->children.empty()) {
            ++m_medium->loads;
            for (const auto& [name, sub] : m_medium->children) {
                if (sub != nullptr) {
                    m_children.emplace_back(
                        new PCC::CCatalogFolder(name, getFolder(), std::make_unique<CMediumFactory>(sub)));
                } else {
                    m_children.emplace_back(new PCC::CCatalogEntry(name, getFolder()));
                }
            }
        }
        return m_children;
    }
    void clearChildren() override
    {
        NodeList children;
        BTI::CMutexGuard lock(getMutex());
        children.swap(m_children);
    }
    bool removeEntry(const std::string&) override { return false; }
    bool removeFolder(const std::string&) override { return false; }
    bool renameNode(PCC::CCatalogNode& node, const std::string& name) override
    {
        if (!m_medium->renames) {
            return false;
        }
        for (auto& child : m_medium->children) {
            if (child.first == node.getNodeName()) {
                child.first = name;
            }
        }
        node.setNodeName(name);
        return true;
    }
    bool commit() override { return m_medium->commits; }

    bool isLoaded() const { return !m_children.empty(); }

private:
    std::shared_ptr<Medium> m_medium;
    NodeList m_children;
};

bool isLoaded(const PCC::CatalogFolderPtr& folder)
{
    return static_cast<CMediumFactory*>(folder->getFactory())->isLoaded();
}

// root: top.txt, sub/ (x, deeper/ (y)), empty/
class CatalogVisitors : public ::testing::Test {
protected:
    void SetUp() override
    {
        deeper->children = {{"y", nullptr}};
        sub->children = {{"x", nullptr}, {"deeper", deeper}};
        medium->children = {{"top.txt", nullptr}, {"sub", sub}, {"empty", std::make_shared<Medium>()}};
        root = PCC::CatalogFolderPtr(new PCC::CCatalogFolder("\\", nullptr, std::make_unique<CMediumFactory>(medium)));
    }

    // The node's names below the root, joined by "/"; "" for none.
    static std::string pathOf(const PCC::CCatalogNode* node)
    {
        if (node == nullptr) {
            return "";
        }
        std::string path = node->getNodeName();
        for (PCC::CatalogFolderPtr folder = node->getParent(); !folder.isNull() && !folder->getParent().isNull();
             folder = folder->getParent()) {
            path = folder->getNodeName() + "/" + path;
        }
        return path;
    }

    static SDDI::SharedParamSetPtr propertiesOf(std::vector<PARI::ParameterPtr> parameters)
    {
        SDDI::SharedParamSetPtr set(new SDDI::CSharedParamSet);
        for (const PARI::ParameterPtr& parameter : parameters) {
            set->addParameter(parameter);
        }
        return set;
    }

    std::shared_ptr<Medium> medium = std::make_shared<Medium>();
    std::shared_ptr<Medium> sub = std::make_shared<Medium>();
    std::shared_ptr<Medium> deeper = std::make_shared<Medium>();
    PCC::CatalogFolderPtr root;
};

TEST_F(CatalogVisitors, FinderResolvesPathsWithEitherSeparatorAndNamesOnlyWhatThePathNames)
{
    struct Case {
        const char* path;
        const char* entry;  // what findEntry finds, "" for nothing
        const char* folder; // what findFolder finds, "" for nothing, "\\" for the root
    };
    const Case cases[] = {
        {"", "", "\\"},
        {"top.txt", "top.txt", ""},
        {"sub/x", "sub/x", ""},
        {"sub\\x", "sub/x", ""},
        {"sub\\deeper/y", "sub/deeper/y", ""},
        {"sub", "", "sub"},
        {"sub/deeper", "", "sub/deeper"},
        {"sub\\deeper\\", "", "sub/deeper"},
        {"top.txt/more", "", ""},
        {"sub/missing", "", ""},
        {"SUB/x", "", ""},
        {"sub//x", "", ""},
        {"/sub/x", "", ""},
        {"sub/x/y", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SDD::CCatalogEntryFinder entryFinder;
        const PCC::CatalogEntryPtr entry = entryFinder.findEntry(root, c.path);
        EXPECT_EQ(pathOf(entry.get()), c.entry);
        SDD::CCatalogEntryFinder folderFinder;
        const PCC::CatalogFolderPtr folder = folderFinder.findFolder(root, c.path);
        EXPECT_EQ(folder.get() == root.get() ? "\\" : pathOf(folder.get()), c.folder);
    }
    SDD::CCatalogEntryFinder finder;
    EXPECT_TRUE(finder.findEntry(PCC::CatalogFolderPtr(), "top.txt").isNull());
}

TEST_F(CatalogVisitors, FinderRefusesStepsWithDotsWithAnErrorTrace)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    for (const char* path : {"..", "../top.txt", "sub/../top.txt", "sub/./x", ".\\top.txt", "sub\\..\\sub\\x"}) {
        SCOPED_TRACE(path);
        SDD::CCatalogEntryFinder finder;
        EXPECT_TRUE(finder.findEntry(root, path).isNull());
        EXPECT_TRUE(finder.findFolder(root, path).isNull());
        EXPECT_NE(capture.take().find("SDD/Error"), std::string::npos);
    }
}

TEST_F(CatalogVisitors, FoldersWalkedThroughHoldNoChildrenUntilTheirNextListing)
{
    SDD::CCatalogEntryFinder finder;
    const PCC::CatalogEntryPtr y = finder.findEntry(root, "sub/deeper/y");
    ASSERT_FALSE(y.isNull());
    const PCC::CatalogFolderPtr deeperFolder = y->getParent();
    const PCC::CatalogFolderPtr subFolder = deeperFolder->getParent();
    EXPECT_FALSE(isLoaded(root));
    EXPECT_FALSE(isLoaded(subFolder));
    EXPECT_FALSE(isLoaded(deeperFolder));
    const int loads = medium->loads;
    EXPECT_FALSE(root->findChild("sub").isNull());
    EXPECT_EQ(medium->loads, loads + 1) << "the listing read the medium again";
}

TEST_F(CatalogVisitors, EntryChangeStoresThePropertiesOnTheEntryOfTheReReadFolder)
{
    SDD::CCatalogEntryFinder finder;
    const PCC::CatalogEntryPtr x = finder.findEntry(root, "sub/x");
    ASSERT_FALSE(x.isNull());
    SDD::CEntryChange change;
    const PCC::CatalogEntryPtr changed = change.changeEntry(x, propertiesOf({pcctest::longProperty(77, 5)}));
    ASSERT_FALSE(changed.isNull());
    EXPECT_NE(changed.get(), x.get()) << "a node of the folder as read again";
    EXPECT_EQ(changed->getNodeName(), "x");
    EXPECT_EQ(changed->getParent().get(), x->getParent().get());
    EXPECT_TRUE(changed->hasProperty(77));
    EXPECT_FALSE(x->hasProperty(77));
}

TEST_F(CatalogVisitors, EntryChangeYieldsNothingWhenTheChangeCannotBeKept)
{
    const auto entryX = [&] {
        SDD::CCatalogEntryFinder finder;
        return finder.findEntry(root, "sub/x");
    };
    const auto rename = [] { return pcctest::stringProperty(PCC::kPropertyNodeName, "renamed"); };

    SDD::CEntryChange noProperties;
    EXPECT_TRUE(noProperties.changeEntry(entryX(), SDDI::SharedParamSetPtr()).isNull());

    SDD::CEntryChange refusedRename;
    EXPECT_TRUE(refusedRename.changeEntry(entryX(), propertiesOf({rename()})).isNull());
    EXPECT_EQ(sub->children[0].first, "x");

    sub->commits = false;
    SDD::CEntryChange notCommitted;
    EXPECT_TRUE(notCommitted.changeEntry(entryX(), propertiesOf({pcctest::longProperty(45, 1)})).isNull());
    sub->commits = true;

    const PCC::CatalogEntryPtr gone = entryX();
    sub->children.erase(sub->children.begin());
    SDD::CEntryChange vanished;
    EXPECT_TRUE(vanished.changeEntry(gone, propertiesOf({pcctest::longProperty(45, 1)})).isNull());
}

TEST_F(CatalogVisitors, EntryChangeRenamesWhereTheMediumCan)
{
    sub->renames = true;
    SDD::CCatalogEntryFinder finder;
    SDD::CEntryChange change;
    const PCC::CatalogEntryPtr changed = change.changeEntry(
        finder.findEntry(root, "sub/x"), propertiesOf({pcctest::stringProperty(PCC::kPropertyNodeName, "renamed")}));
    ASSERT_FALSE(changed.isNull());
    EXPECT_EQ(changed->getNodeName(), "renamed");
    EXPECT_EQ(sub->children[0].first, "renamed");
}

TEST_F(CatalogVisitors, FolderChangeStoresPropertiesButRenamesNothing)
{
    SDD::CCatalogEntryFinder finder;
    const PCC::CatalogFolderPtr folder = finder.findFolder(root, "sub/deeper");
    ASSERT_FALSE(folder.isNull());
    SDD::CFolderChange change;
    const PCC::CatalogFolderPtr changed = change.changeFolder(folder, propertiesOf({pcctest::longProperty(45, 7)}));
    ASSERT_FALSE(changed.isNull());
    EXPECT_NE(changed.get(), folder.get());
    EXPECT_EQ(changed->getNodeName(), "deeper");
    EXPECT_TRUE(changed->hasProperty(45));

    sub->renames = true;
    SDD::CFolderChange renaming;
    EXPECT_TRUE(renaming
                    .changeFolder(folder, propertiesOf({pcctest::longProperty(45, 8),
                                                        pcctest::stringProperty(PCC::kPropertyNodeName, "other")}))
                    .isNull());
    EXPECT_EQ(sub->children[1].first, "deeper") << "nothing of a folder rename is applied";

    SDD::CFolderChange noProperties;
    EXPECT_TRUE(noProperties.changeFolder(folder, SDDI::SharedParamSetPtr()).isNull());
}

} // namespace
