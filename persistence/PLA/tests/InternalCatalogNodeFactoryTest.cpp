// The child-node factories of the internal devices against a real storage handler on its own
// thread: child lists loaded on demand and stored as one object per folder, the missing list
// reported, filtering and numbering, folders created and removed with their lists, file and
// archive entries, refused names, the root folder picked out of a top list, and two threads that
// change one folder at once.
#include "persistence/PLA/CArchiveBasedDeviceNodeFactory.h"
#include "persistence/PLA/CFileBasedDeviceNodeFactory.h"
#include "persistence/PLA/CRootNodeSender.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLA/CChildNodeLoader.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/IInternalCatalogStorage.h"
#include "persistence/PLA/tests/NodePropertySupport.h"
#include "persistence/PLA/tests/StorageHandlerFixture.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/tests/SddiTestSupport.h"
#include "platform/testsupport/BuildPaths.h"
#include "serialisation/SERI/tests/TestObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using PLA::CArchiveBasedDeviceNodeFactory;
using PLA::CFileBasedDeviceNodeFactory;
using platest::entry;
using platest::kObjectId;
using platest::kStringValue;
using platest::parameter;

// The name does two jobs: StorageStandIn reports it as the device's name, and it is the class
// under which the child lists are stored. The tests that look into the archive themselves
// therefore pass kDevice to loadObject and storeObjectAndWait.
constexpr const char* kDevice = "INTERN_SEW_STITCHES";
// The level picks the top list of a device: the factory-data test further down finds different
// root folders at levels 1, 2 and 3 of one family.
constexpr std::int32_t kLevel = 2;

// An absent property gives -1, so a comparison with an index or an object id fails with a readable
// value instead of reaching through a null pointer. A stored -1 would look the same.
std::int32_t longProperty(const PCC::CCatalogNode& node, std::uint16_t id)
{
    const PARI::ParameterConstPtr property = node.getProperty(id);
    if (property.isNull()) {
        return -1;
    }
    return property->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
}

// The names of the nodes, folders marked with a trailing "/".
std::vector<std::string> names(const PCC::IChildNodeFactory::NodeList& nodes)
{
    // The order of the list is kept, so comparing the result checks the order of the nodes along
    // with their names. A folder "Sub" comes out as "Sub/", an entry "A.exp" unchanged.
    std::vector<std::string> result;
    for (const PCC::CatalogNodePtr& node : nodes) {
        result.push_back(node->getNodeName() + (node->isEntry() ? "" : "/"));
    }
    return result;
}

// The device as its factories see it.
class StorageStandIn : public PLA::IInternalCatalogStorage {
public:
    const std::string& getDeviceName() const override { return name; }
    std::int32_t getLevel() const override { return kLevel; }
    PLA::CStorageHandler* getStorageHandler() const override { return handler; }

    std::string name = kDevice;
    // A bare pointer that owns nothing; the fixture holds the handler. It is null until
    // InternalCatalog::restart() sets it, and it has to be set again whenever the handler is
    // replaced.
    PLA::CStorageHandler* handler = nullptr;
};

// Gives each test a running storage handler that knows two classes, but no child list yet. A test
// stores its top list through emptyTopList() or rootFolder(), or leaves it out to see how a
// missing one is handled.
class InternalCatalog : public platest::StorageHandlerFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because start() and the handler that it brings up belong
        // to it.
        StorageHandlerFixture::SetUp();
        // The device's free ids begin above the top lists' ids 1 to 3, as in the factory data.
        std::string device = entry(40, kDevice, "Catalogs.oba");
        // The text put in has the same nine characters as the one taken out, so nothing else in
        // the entry moves. If the searched text were absent, find() would give npos and replace()
        // would throw, which stops the test at once instead of letting new folders take the ids of
        // top lists.
        device.replace(device.find("<e>1 </e>"), 9, "<e>4 </e>");
        // The second class bears the name of the root folder that the tests create. An archive
        // entry takes its object id from the class named as its folder, so without this line no
        // archive entry could be created in "SewAlphabets".
        start(device + entry(41, "SewAlphabets", "Stitches.oba"));
    }

    // A new handler on what is stored, as after a restart of the machine.
    void restart() override
    {
        // The order matters: the base replaces the handler, and only afterwards does handler.get()
        // give the new one. Taken earlier, the pointer would be left pointing at the handler that
        // has gone.
        StorageHandlerFixture::restart();
        storage.handler = handler.get();
    }

    // A device's top list stored empty, and a factory over it.
    template <class Factory>
    std::unique_ptr<Factory> emptyTopList(const SDDI::SharedParamSetPtr& filter = SDDI::SharedParamSetPtr())
    {
        // The commit stores an empty list in place of whatever top list was there. Without it a
        // first getChildren() would report a missing catalog; with it a second call in one test
        // starts again from nothing, which is why rootFolder() can count on exactly one folder.
        auto top = std::make_unique<Factory>(filter, storage);
        EXPECT_TRUE(top->commit());
        return top;
    }
    // The root folder "SewAlphabets" made in a fresh top list, as the device's root.
    template <class Factory>
    PCC::CatalogFolderPtr rootFolder(const SDDI::SharedParamSetPtr& filter = SDDI::SharedParamSetPtr())
    {
        // The factory returned here is a temporary and is gone at the end of the statement. The
        // folder that it made is therefore just checked for success and not handed to the test.
        PCC::CatalogFolderPtr made = emptyTopList<Factory>(filter)->createFolder("SewAlphabets");
        EXPECT_FALSE(made.isNull());
        // The root as a device finds it: through a top list loaded again.
        m_top = std::make_unique<Factory>(filter, storage);
        const PCC::IChildNodeFactory::NodeList& nodes = m_top->getChildren();
        EXPECT_EQ(nodes.size(), 1u);
        // The failed count above does not stop the function, so an empty list must be caught here
        // before nodes[0] is touched; the caller then gets a null pointer. Otherwise a further
        // owning pointer is built from the bare one, beside the list's own, which relies on a
        // count kept in the node itself.
        return nodes.empty() ? PCC::CatalogFolderPtr()
                             : PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(nodes[0].get()));
    }

    StorageStandIn storage;

private:
    // Kept for the length of the test, so that the top list from which the root folder came stays
    // alive beside the folder. The type is the base of both factories, so one member serves either
    // kind.
    std::unique_ptr<PLA::CInternalCatalogNodeFactory> m_top;
};

// Nothing has stored a top list at this point: SetUp just names the classes. The count of data
// errors after two calls tells whether the second call tried to load again.
TEST_F(InternalCatalog, AMissingListIsReportedOnceAsADataErrorAndListsNothing)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    CArchiveBasedDeviceNodeFactory top(SDDI::SharedParamSetPtr(), storage);
    EXPECT_TRUE(top.getChildren().empty());
    EXPECT_TRUE(top.getChildren().empty()) << "not stale: no second load";
    // The whole vector is compared, so a second report of the same text would fail the test as
    // much as a missing one.
    EXPECT_EQ(dataErrors(), std::vector<std::string>{"3/1 Catalog was not loaded"});
    EXPECT_NE(capture.text().find("Catalog was not loaded"), std::string::npos) << capture.text();

    // A folder whose own list is missing names itself.
    PCC::CatalogFolderPtr orphan(new PCC::CCatalogFolder(
        "Lost", nullptr, std::make_unique<CArchiveBasedDeviceNodeFactory>(SDDI::SharedParamSetPtr(), storage)));
    // The object id decides which stored list the folder's factory reads, so it has to be set
    // before getChildren(). No list is stored under 77. The folder's name in the message shows
    // that the factory knows the folder it was given to.
    orphan->setObjectId(77);
    EXPECT_TRUE(orphan->getFactory()->getChildren().empty());
    EXPECT_EQ(dataErrors().back(), "3/1 Catalog Lost was not loaded");
}

// Builds a root with two folders below it, replaces the handler and reads everything back through
// a new factory. What is found then can come from storage alone, since the new factory starts with
// no list.
TEST_F(InternalCatalog, FoldersAreStoredAsListsOfTheirOwnAndSurviveARestart)
{
    auto top = emptyTopList<CArchiveBasedDeviceNodeFactory>();
    PCC::CatalogFolderPtr root = top->createFolder("SewAlphabets");
    ASSERT_FALSE(root.isNull());
    EXPECT_NE(root->getObjectId(), 0);
    EXPECT_TRUE(top->createFolder("SewAlphabets").isNull()) << "the name is taken";
    PCC::CatalogFolderPtr sub = root->getFactory()->createFolder("Script");
    ASSERT_FALSE(sub.isNull());
    // Both folder lists are objects of one class, so equal ids would make one list overwrite the
    // other.
    EXPECT_NE(sub->getObjectId(), root->getObjectId());
    EXPECT_EQ(sub->getParent().get(), root.get());
    ASSERT_FALSE(root->getFactory()->createFolder("Block").isNull());

    // The nodes made before this line stay alive but belong to the time before the restart. From
    // here on they serve just for comparison, as with the object id of the old root.
    restart();
    CArchiveBasedDeviceNodeFactory again(SDDI::SharedParamSetPtr(), storage);
    const PCC::IChildNodeFactory::NodeList& topNodes = again.getChildren();
    ASSERT_EQ(names(topNodes), std::vector<std::string>{"SewAlphabets/"});
    PCC::CatalogFolderPtr loadedRoot(static_cast<PCC::CCatalogFolder*>(topNodes[0].get()));
    EXPECT_EQ(loadedRoot->getObjectId(), root->getObjectId());
    PCC::IChildNodeFactory& rootFactory = *loadedRoot->getFactory();
    const PCC::IChildNodeFactory::NodeList& children = rootFactory.getChildren();
    // "Script" was created before "Block", so this is the order of creation and not an
    // alphabetical one.
    EXPECT_EQ(names(children), (std::vector<std::string>{"Script/", "Block/"}));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The node index counts from 1: the folder at position 0 carries 1 and the one at position
        // 1 carries 2.
        EXPECT_EQ(longProperty(*children[i], PCC::kPropertyNodeIndex), static_cast<std::int32_t>(i + 1));
    }
    PCC::CatalogFolderPtr loadedSub(static_cast<PCC::CCatalogFolder*>(children[0].get()));
    // "Script" has had no child, yet its list loads without a data error. So createFolder() stores
    // an empty list for the new folder beside the changed list of its parent.
    EXPECT_TRUE(loadedSub->getFactory()->getChildren().empty());
    EXPECT_TRUE(dataErrors().empty()) << "every folder has its list, empty or not";
}

// Checks a removal on two levels: through the factory, for the nodes that are left, and through a
// loader of the test's own, for the stored list of the removed folder.
TEST_F(InternalCatalog, RemovingAFolderDeletesItsListAndLeavesEntriesOfThatName)
{
    PCC::CatalogFolderPtr root = rootFolder<CFileBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    PCC::CatalogFolderPtr doomed = factory.createFolder("Old");
    ASSERT_FALSE(doomed.isNull());
    ASSERT_FALSE(factory.createEntry("Note.exp").isNull());
    // Copied before the removal, because the id is needed afterwards to look for the list that
    // should be gone.
    const std::uint16_t doomedId = doomed->getObjectId();

    // Success here means that the list was stored, not that something was taken out of it: the
    // name belongs to an entry, and removeFolder() looks at folders alone.
    EXPECT_TRUE(factory.removeFolder("Note.exp")) << "an entry's name: nothing removed, the list stored again";
    EXPECT_TRUE(factory.removeFolder("Old"));
    EXPECT_EQ(names(factory.getChildren()), std::vector<std::string>{"Note.exp"});
    PCC::IChildNodeFactory::NodeList nodes;
    CFileBasedDeviceNodeFactory creator(SDDI::SharedParamSetPtr(), storage);
    // The loader fills "nodes" when the handler reads a stored list, and the creator factory makes
    // the nodes by their type names. Asking the handler directly goes past the list that the
    // folder's factory keeps.
    PLA::CChildNodeLoader probe(nodes, &creator, storage.name);
    probe.setObjectId(root->getObjectId());
    // The same loader must succeed once with an id that exists. Without this control, the failure
    // below could just as well come from a badly built loader.
    EXPECT_TRUE(handler->loadObject(probe, kDevice)) << "the root's list, as a control";
    // The loader works on this very vector, so it is emptied before the next load.
    nodes.clear();
    probe.setObjectId(doomedId);
    EXPECT_FALSE(handler->loadObject(probe, kDevice)) << "the folder's list is gone";
}

// Follows the properties of entries through storing and loading, then repeats the folder under a
// filter and shows that the filter changes what is listed, not what is stored.
TEST_F(InternalCatalog, FileEntriesCarryTheirPropertiesAndTheFilterKeepsFolders)
{
    PCC::CatalogFolderPtr root = rootFolder<CFileBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    PARI::CRwParamSet readOnly;
    readOnly.addParameter(parameter(PCC::kPropertyIsReadOnly, new PARI::CVariant(true)));
    // A second property beside the read-only flag, there to show that the given properties are
    // stored with the entry.
    readOnly.addParameter(parameter(kStringValue, new PARI::CVariant("kept")));
    PCC::CatalogEntryPtr first = factory.createEntry("A.exp", readOnly);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isReadOnly());
    EXPECT_TRUE(factory.createEntry("A.exp").isNull()) << "two entries of one name";
    ASSERT_FALSE(factory.createEntry("B.exp").isNull());
    ASSERT_FALSE(factory.createFolder("Sub").isNull());

    // Loaded again, the entries are numbered in stored order.
    const PCC::IChildNodeFactory::NodeList& all = factory.getChildren();
    ASSERT_EQ(names(all), (std::vector<std::string>{"A.exp", "B.exp", "Sub/"}));
    EXPECT_TRUE(all[0]->isReadOnly());
    EXPECT_FALSE(all[1]->isReadOnly());
    EXPECT_EQ(longProperty(*all[1], PCC::kPropertyNodeIndex), 2);
    // The list was changed after "A.exp" was made, and the property that createEntry() was given
    // is still on the node.
    EXPECT_FALSE(all[0]->getProperty(kStringValue).isNull());

    // A device that lists read-only entries only: the other entry goes, the folder stays, and
    // the positions count the listed nodes.
    SDDI::SharedParamSetPtr filter(new SDDI::CSharedParamSet);
    filter->addParameter(parameter(PCC::kPropertyIsReadOnly, new PARI::CVariant(true)));
    // The filter is given to the top list's factory, and the folders that it loads pass it on to
    // their own factories, as the listing below shows.
    PCC::CatalogFolderPtr filtered = rootFolder<CFileBasedDeviceNodeFactory>(filter);
    // rootFolder made a new top list: the filtered root is a new folder, fill it the same way.
    ASSERT_FALSE(filtered->getFactory()->createEntry("A.exp", readOnly).isNull());
    ASSERT_FALSE(filtered->getFactory()->createEntry("B.exp").isNull());
    ASSERT_FALSE(filtered->getFactory()->createFolder("Sub").isNull());
    const PCC::IChildNodeFactory::NodeList& listed = filtered->getFactory()->getChildren();
    EXPECT_EQ(names(listed), (std::vector<std::string>{"A.exp", "Sub/"}));
    ASSERT_EQ(listed.size(), 2u);
    // The stored order is A.exp, B.exp, Sub. With B.exp filtered out, "Sub" is the second listed
    // node and carries 2, although it is the third stored one.
    EXPECT_EQ(longProperty(*listed[1], PCC::kPropertyNodeIndex), 2);
    // Filtered lists are never what is stored: a change keeps the filtered-out entry.
    ASSERT_FALSE(filtered->getFactory()->createEntry("C.exp", readOnly).isNull());
    PCC::CatalogFolderPtr check(new PCC::CCatalogFolder(
        "SewAlphabets", nullptr, std::make_unique<CFileBasedDeviceNodeFactory>(SDDI::SharedParamSetPtr(), storage)));
    // With the object id of the filtered folder, this hand-made folder reads the same stored list,
    // but its factory has no filter. It shows B.exp still in place and C.exp added behind "Sub".
    check->setObjectId(filtered->getObjectId());
    EXPECT_EQ(names(check->getFactory()->getChildren()), (std::vector<std::string>{"A.exp", "B.exp", "Sub/", "C.exp"}));
}

// The entry's file lies in its folder below "V:\"; the working folder's file of the entry's name
// is none of the entry's and stays.
TEST_F(InternalCatalog, FileEntriesAreRemovedWithTheirFilesAndRenamedWithThem)
{
    PCC::CatalogFolderPtr root = rootFolder<CFileBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    PCC::CatalogEntryPtr design = factory.createEntry("Rose.exp");
    ASSERT_FALSE(design.isNull());
    // createEntry() puts a node into the list and makes no file, so the test lays the file down
    // where the entry expects it.
    putFile("V/SewAlphabets/Rose.exp", "stitches");
    putFile("work/Rose.exp", "the machine's");
    // A decoy for the new name, as work/Rose.exp is one for the old name. A rename or a removal
    // that reached the working folder would change one of the two.
    putFile("work/Tulip.exp", "the machine's");

    // One call has three effects, checked one by one below: the node takes the new name, the file
    // moves, and the folder's list is stored with the new name.
    EXPECT_TRUE(factory.renameNode(*design, "Tulip.exp"));
    EXPECT_EQ(design->getNodeName(), "Tulip.exp");
    EXPECT_EQ(fileText(host("V/SewAlphabets/Tulip.exp")), "stitches");
    EXPECT_FALSE(std::filesystem::exists(host("V/SewAlphabets/Rose.exp")));
    EXPECT_EQ(names(factory.getChildren()), std::vector<std::string>{"Tulip.exp"}) << "the stored list follows";
    ASSERT_FALSE(factory.createEntry("Other.exp").isNull());
    EXPECT_FALSE(factory.renameNode(*design, "Other.exp")) << "the name is taken";
    putFile("V/SewAlphabets/third.EXP", "another file");
    // The list holds no entry "Third.exp", so the refusal comes from the file alone. The
    // comparison must disregard case even where the host's file system tells third.EXP and
    // Third.exp apart.
    EXPECT_FALSE(factory.renameNode(*design, "Third.exp")) << "a file of the name in another case is not replaced";
    EXPECT_EQ(fileText(host("V/SewAlphabets/third.EXP")), "another file");
    // A refused rename leaves the entry's own file where it was.
    EXPECT_EQ(fileText(host("V/SewAlphabets/Tulip.exp")), "stitches");

    ASSERT_FALSE(factory.createEntry("Ghost.exp").isNull());
    EXPECT_TRUE(factory.removeEntry("Tulip.exp"));
    // "Other.exp" has no file either. It goes before the capture begins, so the trace checked
    // below can come from "Ghost.exp" alone.
    EXPECT_TRUE(factory.removeEntry("Other.exp"));
    EXPECT_FALSE(std::filesystem::exists(host("V/SewAlphabets/Tulip.exp")));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_TRUE(factory.removeEntry("Ghost.exp")) << "no file: traced, the entry goes all the same";
    EXPECT_NE(capture.text().find("CFileBasedDeviceNodeFactory::removeEntry: Ghost.exp failed"), std::string::npos)
        << capture.text();
    EXPECT_TRUE(factory.getChildren().empty());
    EXPECT_EQ(fileText(host("work/Rose.exp")), "the machine's");
    EXPECT_EQ(fileText(host("work/Tulip.exp")), "the machine's");
}

// An archive entry has no file. It names a stored object by class and id: the class is the
// folder's name, and the id is drawn when the entry is created.
TEST_F(InternalCatalog, ArchiveEntriesOwnAStoredObjectOfTheFoldersClass)
{
    PCC::CatalogFolderPtr root = rootFolder<CArchiveBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    PARI::CRwParamSet given;
    // An id from the caller could point at another entry's object, so createEntry() has to replace
    // it while it keeps the other given property.
    given.addParameter(parameter(kObjectId, new PARI::CVariant(999)));
    given.addParameter(parameter(kStringValue, new PARI::CVariant("abc")));
    PCC::CatalogEntryPtr first = factory.createEntry("1", given);
    PCC::CatalogEntryPtr second = factory.createEntry("2");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    const std::int32_t firstId = longProperty(*first, kObjectId);
    // An entry without an id would give -1 here, so this check covers the missing property as well
    // as the id 0.
    EXPECT_GT(firstId, 0);
    EXPECT_NE(firstId, 999) << "the given object id is not taken";
    EXPECT_NE(longProperty(*second, kObjectId), firstId);
    EXPECT_FALSE(first->getProperty(kStringValue).isNull());

    // The entry's object, as its writer would store it, goes with the entry.
    seritest::CLeaf object(5, "alphabet");
    object.id = static_cast<std::uint16_t>(firstId);
    // The store runs on the handler's thread. The test has to wait before it reads the result, and
    // before it goes on to remove the entry: otherwise the removal might overtake the store and
    // the object would be left behind.
    PLAI::CAccessSynch stored;
    handler->storeObject(object, &stored, "SewAlphabets");
    stored.wait();
    ASSERT_TRUE(stored.isSuccess());
    EXPECT_TRUE(factory.removeEntry("1"));
    seritest::CLeaf probe;
    probe.id = static_cast<std::uint16_t>(firstId);
    // The lookup uses the same class and id as the store above, so a failure means that
    // removeEntry() has deleted the object.
    EXPECT_FALSE(handler->loadObject(probe, "SewAlphabets"));
    EXPECT_EQ(names(factory.getChildren()), std::vector<std::string>{"2"});
}

TEST_F(InternalCatalog, NamesThatWouldLeaveTheFolderAreRefused)
{
    PCC::CatalogFolderPtr fileRoot = rootFolder<CFileBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *fileRoot->getFactory();
    ASSERT_FALSE(factory.createEntry("Keep.exp").isNull());
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The names cover the empty one, the two dot names, both kinds of separator, a drive colon and
    // a character that is not allowed in Windows file names. Creating an entry, creating a folder
    // and removing an entry must all refuse them.
    for (const char* name : {"", ".", "..", "..\\x.exp", "../x.exp", "a/b", "c:x", "a|b"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(factory.createEntry(name).isNull());
        EXPECT_TRUE(factory.createFolder(name).isNull());
        EXPECT_FALSE(factory.removeEntry(name));
        capture.take();
    }
    // A rename needs an existing entry, so one with a good name is made first. The listing at the
    // end then shows that neither the refused creations nor the refused rename left a trace in the
    // folder.
    PCC::CatalogEntryPtr keep = factory.createEntry("Other.exp");
    ASSERT_FALSE(keep.isNull());
    EXPECT_FALSE(factory.renameNode(*keep, "../Other.exp"));
    EXPECT_NE(capture.text().find("name refused"), std::string::npos) << capture.text();
    EXPECT_EQ(names(factory.getChildren()), (std::vector<std::string>{"Keep.exp", "Other.exp"}));
}

TEST_F(InternalCatalog, AStoredListOfMoreEntriesThanAFolderTakesIsListedInPartAndReportedOnce)
{
    PCC::CatalogFolderPtr root = rootFolder<CFileBasedDeviceNodeFactory>();
    ASSERT_FALSE(root.isNull());
    // A list written elsewhere, beyond the folder's 16-bit count of child links.
    {
        PCC::IChildNodeFactory::NodeList many;
        // 65540 is four more than the 65536 values of a 16-bit count, so a count cut to 16 bits
        // would come out as 4. The expected 10000 cannot arise that way.
        for (std::size_t i = 0; i < 65540; ++i) {
            many.emplace_back(new PCC::CCatalogEntry("E" + std::to_string(i) + ".exp", nullptr));
        }
        const std::string className = kDevice;
        PLA::CChildNodeLoader list(many, dynamic_cast<SERI::IComplexTypeFactory*>(root->getFactory()), className);
        // The id is that of the root folder, so this list takes the place of the folder's own
        // stored one.
        list.setObjectId(static_cast<std::uint16_t>(root->getObjectId()));
        // The waiting form of the store is needed here: the load below must find the long list and
        // not the empty one from before.
        ASSERT_TRUE(handler->storeObjectAndWait(list, kDevice));
    }
    PCC::IChildNodeFactory& factory = *root->getFactory();
    // Drops whatever list the factory holds, so that getChildren() has to load the one just
    // written.
    factory.clearChildren();
    const PCC::IChildNodeFactory::NodeList& listed = factory.getChildren();
    // Stops the test when the size is wrong, since back() on an empty list would be undefined.
    ASSERT_EQ(listed.size(), PCC::CCatalogFolder::kMaxChildren);
    // The names count from E0, so the first 10000 entries end with E9999.
    EXPECT_EQ(listed.back()->getNodeName(), "E9999.exp") << "the first ones";
    // Forces a second load of the same long list. The size is limited again, but the number of
    // data errors must stay at one.
    factory.clearChildren();
    EXPECT_EQ(factory.getChildren().size(), PCC::CCatalogFolder::kMaxChildren);
    ASSERT_EQ(dataErrors().size(), 1U);
    EXPECT_NE(
        dataErrors()[0].find("The folder SewAlphabets holds more than 10000 entries: only the first 10000 are listed"),
        std::string::npos)
        << dataErrors()[0];
}

TEST_F(InternalCatalog, ChangesFailWhenTheirStoresFail)
{
    PCC::CatalogFolderPtr root = rootFolder<CArchiveBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    // No class of that name: no object id for entries of the folder "Unknown" either.
    PCC::CatalogFolderPtr unknownClass = factory.createFolder("Unknown");
    ASSERT_FALSE(unknownClass.isNull());
    // The folder itself can be made, because its list is stored under the device's class. Its
    // entries, however, need an id from a class "Unknown", which SetUp does not name.
    EXPECT_TRUE(unknownClass->getFactory()->createEntry("1").isNull());

    // After this the handler takes no more stores. Each change below must pass that failure on
    // instead of claiming success.
    handler->shutDown();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_TRUE(factory.createFolder("Late").isNull());
    // This false does come from the store: a name that is not in the list would still give true,
    // as the test of removed folders shows.
    EXPECT_FALSE(factory.removeFolder("Unknown"));
    EXPECT_TRUE(factory.createEntry("3").isNull());
    EXPECT_FALSE(factory.commit());
}

TEST_F(InternalCatalog, AnUnknownTypeInAStoredListCreatesNothing)
{
    CFileBasedDeviceNodeFactory top(SDDI::SharedParamSetPtr(), storage);
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    EXPECT_EQ(top.create("CatalogLink"), nullptr);
    EXPECT_NE(capture.text().find("CInternalCatalogNodeFactory failed to create Instance. Unknown calssName"),
              std::string::npos)
        << capture.text();
    // The control: a known type name does give a node, so the null above is due to the name and
    // not to the factory as such.
    EXPECT_NE(top.create("CatalogEntry"), nullptr);
}

// A folder's list is stored as one object. If two threads each changed their own state of it and
// stored it, the later store would drop the entry of the other thread, and the final count would
// fall below 16.
TEST_F(InternalCatalog, TwoThreadsCreatingEntriesInOneFolderLoseNone)
{
    PCC::CatalogFolderPtr root = rootFolder<CFileBasedDeviceNodeFactory>();
    PCC::IChildNodeFactory& factory = *root->getFactory();
    constexpr int kPerThread = 8;
    // The prefix keeps the names of the two threads apart, so a null entry cannot be blamed on a
    // name already taken. The lambda refers to the factory, which stays alive until both threads
    // are joined.
    auto create = [&factory](const char* prefix) {
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_FALSE(factory.createEntry(prefix + std::to_string(i) + ".exp").isNull());
        }
    };
    std::thread first(create, "a");
    std::thread second(create, "b");
    first.join();
    second.join();
    EXPECT_EQ(factory.getChildren().size(), 2u * kPerThread);
}

TEST(CRootNodeSender, AnswersTheFolderOfTheNameWithoutRegardToCaseOrAnError)
{
    // Lets folders be built without a storage handler, since the sender's task is to choose among
    // the given nodes. renameNode() is left out, which compiles because the interface gives it a
    // body.
    struct NoFactory : PCC::IChildNodeFactory {
        PCC::CatalogEntryPtr createEntry(const std::string&, const PARI::IParameterSet&) override { return {}; }
        PCC::CatalogEntryPtr createEntry(const std::string&) override { return {}; }
        PCC::CatalogFolderPtr createFolder(const std::string&) override { return {}; }
        const NodeList& getChildren() override { return nodes; }
        void clearChildren() override { nodes.clear(); }
        bool removeEntry(const std::string&) override { return false; }
        bool removeFolder(const std::string&) override { return false; }
        bool commit() override { return true; }
        NodeList nodes;
    };
    PCC::IChildNodeFactory::NodeList list;
    // This node comes first and its name matches, but it is an entry, so the sender has to pass
    // over it.
    list.emplace_back(new PCC::CCatalogEntry("SEWALPHABETS"));
    list.emplace_back(new PCC::CCatalogFolder("Other", nullptr, std::make_unique<NoFactory>()));
    list.emplace_back(new PCC::CCatalogFolder("SewAlphabets", nullptr, std::make_unique<NoFactory>()));
    // Matches as well when case is disregarded. It checks that the search ends at the first match,
    // which is list[2].
    list.emplace_back(new PCC::CCatalogFolder("sewalphabets", nullptr, std::make_unique<NoFactory>()));

    struct FolderClient : sdditest::CRecordingClient {
        void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override
        {
            // The base records the answer as text; the folder itself is kept here, so that its
            // identity can be compared.
            CRecordingClient::logicDeviceReceiveFolder(folder);
            received = folder;
        }
        PCC::CatalogFolderPtr received;
    };
    FolderClient client;
    // The constructor does the whole work: it searches the list and answers the client. The object
    // is not used afterwards.
    const PLA::CRootNodeSender sender(list, &client, "SEWALPHABETS");
    EXPECT_EQ(client.answers, std::vector<std::string>{"folder"}) << "the first match only";
    EXPECT_EQ(client.received.get(), list[2].get());

    PCC::IChildNodeFactory::NodeList entriesOnly{list[0]};
    sdditest::CRecordingClient none;
    const PLA::CRootNodeSender noRoot(entriesOnly, &none, "SewAlphabets");
    // Without a matching folder the client is still answered, once, with an error.
    EXPECT_EQ(none.answers, std::vector<std::string>{"error"});
}

} // namespace

namespace {

// The factory data: the class catalog and the seeded child lists of a fresh machine.
TEST_F(InternalCatalog, TheFactoryDataListsTheRootFolderOfEveryInternalDeviceWithTheFactoryStitches)
{
    const std::filesystem::path data = kvdtest::factoryDataDir();
    std::filesystem::copy(data / "V", host("V"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The handler started in SetUp was given a catalog of two classes. A new one is needed to work
    // from the copied files.
    restart();
    struct Case {
        const char* family;
        std::int32_t level;
        std::vector<std::string> folders;
    };
    const Case cases[] = {
        {"INTERN_SEW_STITCHES", 1, {"INTERN_SEW_STITCHES/"}},
        {"INTERN_SEW_STITCHES",
         2,
         {"SewAlphabets/", "Buttonhole/", "Decorative/", "Quilt/", "Practical/", "Personal/", "MyCombination/",
          "PatternFamilies/", "Utility/", "ZRL/", "SrcFeedDogBalanceStitches/", "SrcDurationRunStitches/",
          "PTButtonhole/", "PTFeedDogBalanceStitches/"}},
        {"INTERN_EBY_DESIGNS", 1, {"INTERN_EBY_DESIGNS/"}},
        {"INTERN_EBY_DESIGNS", 2, {"EmbroideryUserDesigns/", "EmbroideryTestDesigns/"}},
        {"INTERN_EBY_DESIGNS", 3, {"EbyAlphabets/", "Motifs/", "MyDesign/"}},
    };
    // The factory stitches' entries: name and object id (of the stored combination), which no
    // two factory stitches share, whatever their catalogue.
    const std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> factoryStitches = {
        {"Buttonhole", {{"4-step buttonhole", 201}}},
        {"Decorative", {{"Satin", 301}}},
        // The user's folders: two stored combinations and one personal pattern, whose ids count
        // from 1 in their own classes.
        {"MyCombination", {{"1", 1}, {"2", 2}}},
        {"Personal", {{"1", 1}}},
        {"Practical",
         {{"Straight stitch", 101},
          {"Zigzag", 102},
          {"3-step zigzag", 103},
          {"Triple straight stitch", 104},
          {"Blind hem", 105},
          {"Satin taper", 106},
          {"Overlock", 107},
          {"Serpentine", 108}}},
        {"Utility",
         {{"Securing", 401},
          {"Securing data", 402},
          {"Securing on position", 403},
          {"Securing in line", 404},
          {"Tie-up regular", 405},
          {"Tie-up step stitch", 406},
          {"Tie-up decorative stitch", 407},
          {"Tie-up buttonhole", 408},
          {"Connecting stitch", 409}}},
    };
    // The factory designs' entries: file name and the number of colours that the colour
    // information (EBY_DESIGN_COLOR_INFORMATION) gives.
    const std::map<std::string, std::vector<std::pair<std::string, std::uint8_t>>> factoryDesigns = {
        {"EbyAlphabets", {{"Block.exp", 41}}}, // a colour block for each of its 41 glyphs
        {"EmbroideryTestDesigns", {{"TestOneColour.exp", 1}, {"TestThreeColours.exp", 3}, {"TestTwoColours.dst", 2}}},
        {"Motifs", {{"Heart.exp", 1}}},
        {"MyDesign", {{"MyDesign1.exp", 2}}},
    };
    // Twice: the first load takes the lists in from V:\Import, the second reads the archive.
    for (int start = 0; start < 2; ++start) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.level) + " start " + std::to_string(start));
            // Overrides the level, which StorageStandIn fixes at 2, so that the three top lists of
            // a family can be read one after another.
            struct Device : StorageStandIn {
                std::int32_t getLevel() const override { return level; }
                std::int32_t level = 0;
            } device;
            device.name = c.family;
            device.level = c.level;
            // Taken anew for every case, because the restart at the end of a round replaces the
            // handler.
            device.handler = handler.get();
            // The file-based factory serves for the stitch families too: the test just lists
            // nodes, and the stored lists are read in the same way.
            CFileBasedDeviceNodeFactory top(SDDI::SharedParamSetPtr(), device);
            const PCC::IChildNodeFactory::NodeList& nodes = top.getChildren();
            EXPECT_EQ(names(nodes), c.folders);
            // The folders with factory stitches or designs list them; every other folder is empty.
            for (const PCC::CatalogNodePtr& node : nodes) {
                const PCC::IChildNodeFactory::NodeList& children = node->getFactory()->getChildren();
                const auto designs = factoryDesigns.find(node->getNodeName());
                if (designs != factoryDesigns.end()) {
                    ASSERT_EQ(children.size(), designs->second.size()) << node->getNodeName();
                    for (std::size_t index = 0; index < children.size(); ++index) {
                        EXPECT_EQ(children[index]->getNodeName(), designs->second[index].first);
                        EXPECT_TRUE(children[index]->isEntry());
                        const PARI::ParameterConstPtr colours = children[index]->getProperty(79);
                        ASSERT_FALSE(colours.isNull()) << children[index]->getNodeName();
                        // The reference points into a value that belongs to "colours", so that
                        // pointer has to stay in scope while the bytes are read.
                        const BTI::CByteArray& bytes =
                            colours->getValue(PARI::CParameter::eTemporaryLayer, true)->getByteArray();
                        // Guards the accesses below, the highest of which is data[15].
                        ASSERT_GE(bytes.getSize(), 16u);
                        const std::uint8_t* data = bytes.getData();
                        // Bytes 10 and 11 hold a length with the high byte first, and it leaves
                        // out 8 bytes of the whole. For an array of 40 bytes they would be 0 and
                        // 32: 32 + 8 = 40.
                        EXPECT_EQ(static_cast<std::size_t>(data[10] << 8 | data[11]) + 8, bytes.getSize())
                            << "the length in the header";
                        EXPECT_EQ(data[15], designs->second[index].second) << "the number of colours";
                    }
                    continue;
                }
                // The user designs' root lists the folders of the three devices that lie in it.
                if (node->getNodeName() == "EmbroideryUserDesigns") {
                    EXPECT_EQ(names(children), (std::vector<std::string>{"EbyAlphabets/", "Motifs/", "MyDesign/"}));
                    for (const PCC::CatalogNodePtr& child : children) {
                        EXPECT_FALSE(child->isEntry()) << child->getNodeName();
                    }
                    continue;
                }
                const auto stitches = factoryStitches.find(node->getNodeName());
                if (stitches == factoryStitches.end()) {
                    // The folders named in neither table must still have a stored list. A missing
                    // one would also look empty here, but the check of dataErrors() after the
                    // rounds would catch it.
                    EXPECT_TRUE(children.empty()) << node->getNodeName();
                    continue;
                }
                ASSERT_EQ(children.size(), stitches->second.size()) << node->getNodeName();
                for (std::size_t index = 0; index < children.size(); ++index) {
                    EXPECT_EQ(children[index]->getNodeName(), stitches->second[index].first);
                    EXPECT_TRUE(children[index]->isEntry());
                    EXPECT_EQ(longProperty(*children[index], 45), stitches->second[index].second)
                        << "KVD_PERSISTENT_OBJECT_ID";
                }
            }
        }
        // Also runs after the second round, so the ids drawn at the end come from a handler that
        // has read them from storage.
        restart();
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(dataErrors().empty()) << dataErrors().front();
    // The parameter sets' definitions wait for their public sets, the stitches for their first load,
    // the hoops for their first request.
    for (const auto& entry : std::filesystem::directory_iterator(host("V/Import"))) {
        const std::string name = entry.path().filename().string();
        // rfind() with position 0 matches at the start of the name alone, so this is a test for
        // prefixes. A file outside these groups would be a list that should have been taken in but
        // was left behind.
        const bool waits =
            name.rfind("ParameterSet", 0) == 0 || name.rfind("Practical", 0) == 0 || name.rfind("Buttonhole", 0) == 0 ||
            name.rfind("Decorative", 0) == 0 || name.rfind("Utility", 0) == 0 || name.rfind("MyCombination", 0) == 0 ||
            name.rfind("Personal", 0) == 0 || name.rfind("HoopData", 0) == 0 || name.rfind("TiberHoopData", 0) == 0;
        EXPECT_TRUE(waits) << name << ": every list was taken in once";
    }
    // The numbers fit the top lists' ids 1 to 3 and one id for each root folder listed above: 3 +
    // 1 + 14 = 18, so 19 is next, and for the designs 3 + 1 + 2 + 3 = 9, so 10. The calls draw
    // ids, which is why they come last.
    EXPECT_EQ(handler->assignNewObjectId("INTERN_SEW_STITCHES"), 19) << "new folders take ids after the seeded ones";
    EXPECT_EQ(handler->assignNewObjectId("INTERN_EBY_DESIGNS"), 10);
}

} // namespace
