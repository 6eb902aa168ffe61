// The blocking catalog over devices registered with the real storage-device manager: a memory
// stick's host folder counted and emptied, its entries created, written, read and deleted with the
// device's real answers, searches in a catalog tree, what construction by name traces, the refusal
// to wait on the manager's own thread, and callers on several threads at once.
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"

#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using Catalog = SDDI::CSynchronousStorageDeviceCatalog;

constexpr std::uint16_t kNodeName = PCC::kPropertyNodeName;
constexpr std::uint16_t kCatalogLongProperty = 2;

class CNote : public SERI::IComplexType {
public:
    const char* getName() const override { return "CNote"; }
    void serialize(SERI::ISerContext& context) override { SERI::addSimple(context, "Text", text); }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::string text;
};

// The folder's children, folders with a trailing "/"; with reread the medium is listed anew.
std::vector<std::string> catalogNamesIn(const PCC::CatalogFolderPtr& folder, bool reread = true)
{
    PCC::CCatalogFolder::NodeList children;
    if (reread) {
        folder->getFactory()->clearChildren();
    }
    folder->getChildren(PCC::kAllProperties, true, children);
    std::vector<std::string> names;
    for (const PCC::CatalogNodePtr& child : children) {
        names.push_back(child->getNodeName() + (child->isEntry() ? "" : "/"));
    }
    return names;
}

PCC::CatalogFolderPtr subFolder(const PCC::CatalogFolderPtr& folder, const std::string& name)
{
    const PCC::CatalogNodePtr node = folder->findChild(name);
    return node.isNull() || node->isEntry() ? PCC::CatalogFolderPtr()
                                            : PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(node.get()));
}

// The real manager, installed as the process's one, and the memory stick "PC_CARD" registered
// with it on a fresh machine root.
class SynchronousCatalog : public sddtest::InstalledDeviceManagerFixture {
protected:
    void registerStick(const char* name = "PC_CARD")
    {
        manager->registerDevice(MMU::CRcPtr<SDDWin32::CWin32FsDevice>(new SDDWin32::CWin32FsDevice(name, false)).get());
        settle();
    }
    // Two entries, and a folder with three more.
    void putTree() const
    {
        for (const char* file :
             {"PC_CARD/a.txt", "PC_CARD/b.txt", "PC_CARD/sub/c.txt", "PC_CARD/sub/d.txt", "PC_CARD/sub/e.txt"}) {
            files.put(file, "x");
        }
    }

    // Built before the manager (the fixture's SetUp), removed after it.
    fsatest::MachineFilesRoot files{"kvd-sync"};
};

TEST_F(SynchronousCatalog, CountsTheEntriesOfAFolderFlatOrWithItsSubFolders)
{
    putTree();
    registerStick();
    Catalog catalog("PC_CARD");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());
    EXPECT_EQ(catalog.countEntries(root, false), 2);
    EXPECT_EQ(catalog.countEntries(root, true), 5);
    EXPECT_EQ(catalog.countEntries(subFolder(root, "sub"), false), 3);
    EXPECT_EQ(catalog.countEntries(PCC::CatalogFolderPtr(), true), 0);
}

TEST_F(SynchronousCatalog, DeletingEntriesKeepsTheFoldersAndOnlyARecursiveDeletionReachesSubFolders)
{
    putTree();
    registerStick();
    Catalog catalog("PC_CARD");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());

    catalog.deleteEntries(root, false);
    EXPECT_EQ(catalogNamesIn(root), std::vector<std::string>{"sub/"});
    EXPECT_EQ(catalog.countEntries(root, true), 3) << "the sub-folder's entries stay";

    catalog.deleteEntries(root, true);
    EXPECT_EQ(catalogNamesIn(root), std::vector<std::string>{"sub/"});
    EXPECT_EQ(catalog.countEntries(root, true), 0);
    EXPECT_TRUE(std::filesystem::is_directory(files.path() / "PC_CARD/sub"));
    EXPECT_TRUE(std::filesystem::is_empty(files.path() / "PC_CARD/sub"));
}

TEST_F(SynchronousCatalog, EntriesAreCreatedWrittenReadAndDeletedWithTheDevicesRealAnswers)
{
    registerStick();
    Catalog catalog("PC_CARD");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());

    const PCC::CatalogEntryPtr entry = catalog.createCatalogEntry(root, "note.xml", SDDI::SharedParamSetPtr());
    ASSERT_FALSE(entry.isNull());
    const SDDI::DeviceCatalogWriterPtr writer = catalog.openWriter(entry);
    ASSERT_FALSE(writer.isNull());
    CNote written;
    written.text = "through the manager";
    ASSERT_TRUE(writer->writeObject(written));
    const SDDI::DeviceCatalogReaderPtr reader = catalog.openReader(entry);
    ASSERT_FALSE(reader.isNull());
    CNote read;
    ASSERT_TRUE(reader->readObject(read));
    EXPECT_EQ(read.text, written.text);

    EXPECT_TRUE(catalog.deleteCatalogEntry(entry));
    EXPECT_FALSE(std::filesystem::exists(files.path() / "PC_CARD/note.xml"));
    EXPECT_FALSE(catalog.deleteCatalogEntry(entry)) << "the device answered an error: the file is gone";

    EXPECT_TRUE(catalog.createCatalogEntry(root, "../up.xml", SDDI::SharedParamSetPtr()).isNull());
    EXPECT_TRUE(catalog.changeCatalogFolder(root, SDDI::SharedParamSetPtr()).isNull())
        << "the stick cannot change folders";
    EXPECT_TRUE(catalog.openReader(PCC::CatalogEntryPtr()).isNull());
    EXPECT_TRUE(catalog.openWriter(PCC::CatalogEntryPtr()).isNull());
    EXPECT_FALSE(catalog.deleteCatalogEntry(PCC::CatalogEntryPtr()));
    EXPECT_TRUE(catalog.changeCatalogEntry(PCC::CatalogEntryPtr(), SDDI::SharedParamSetPtr(), false).isNull());
}

TEST_F(SynchronousCatalog, ConstructionByNameTracesAMissingCatalogButNotAnUnknownName)
{
    std::filesystem::remove_all(files.path() / "PC_CARD");
    registerStick();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);

    Catalog unknown("NO_SUCH_DEVICE");
    EXPECT_TRUE(unknown.getRootFolder().isNull());
    EXPECT_EQ(unknown.getDevice(), nullptr);
    EXPECT_EQ(capture.take().find("SDDI"), std::string::npos) << "an unknown name is silent";
    EXPECT_EQ(unknown.countEntries(unknown.getRootFolder(), true), 0);
    EXPECT_TRUE(unknown.openReader(PCC::CatalogEntryPtr(new PCC::CCatalogEntry("x"))).isNull());

    Catalog missing("PC_CARD");
    EXPECT_TRUE(missing.getRootFolder().isNull());
    EXPECT_NE(missing.getDevice(), nullptr);
    EXPECT_NE(capture.text().find("StorageDevice: PC_CARD not available"), std::string::npos) << capture.text();
}

TEST(SynchronousCatalogWithoutManager, StaysWithoutDeviceAndSaysSo)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    Catalog catalog("PC_CARD");
    EXPECT_EQ(catalog.getDevice(), nullptr);
    EXPECT_TRUE(catalog.getRootFolder().isNull());
    EXPECT_NE(capture.text().find("CUIStorageDevice: no SDDI::IDeviceMGR available!"), std::string::npos)
        << capture.text();
}

// A tree in memory on a device that answers within each request:
// root { a (7), F1 [7] { b (7) }, F2 [7] { c }, F3 { G [7] } } with the long property in brackets
// on folders and in parentheses on entries.
TEST_F(SynchronousCatalog, FindsEntriesByPropertiesAndFoldersByAParameter)
{
    const sddtest::FakeProviderPtr provider(new sddtest::CFakeProvider("MEM"));
    manager->registerDevice(provider.get());
    settle();
    Catalog catalog("MEM");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_EQ(root.get(), provider->root().get());

    pcctest::CMemoryFactory& top = pcctest::factoryOf(root);
    top.createEntry("a")->setProperty(pcctest::longProperty(kCatalogLongProperty, 7));
    const PCC::CatalogFolderPtr f1 = top.createFolder("F1");
    f1->setProperty(pcctest::longProperty(kCatalogLongProperty, 7));
    pcctest::factoryOf(f1).createEntry("b")->setProperty(pcctest::longProperty(kCatalogLongProperty, 7));
    const PCC::CatalogFolderPtr f2 = top.createFolder("F2");
    f2->setProperty(pcctest::longProperty(kCatalogLongProperty, 7));
    pcctest::factoryOf(f2).createEntry("c");
    const PCC::CatalogFolderPtr f3 = top.createFolder("F3");
    const PCC::CatalogFolderPtr g = pcctest::factoryOf(f3).createFolder("G");
    g->setProperty(pcctest::longProperty(kCatalogLongProperty, 7));

    const PARI::ParameterConstPtr seven(pcctest::longProperty(kCatalogLongProperty, 7));
    EXPECT_EQ(catalog.findNode(root, seven)->getNodeName(), "a");
    EXPECT_EQ(catalog.findNode(f1, seven)->getNodeName(), "b");
    PARI::CRwParamSet byName;
    byName.addParameter(pcctest::stringProperty(kNodeName, "c"));
    EXPECT_EQ(catalog.findNode(root, byName)->getNodeName(), "c");
    EXPECT_TRUE(catalog.findNode(root, PARI::ParameterConstPtr()).isNull());

    // F1 matches first, then its later siblings are compared too: F2 replaces it; F3 does not
    // match and, with a folder found, is not entered.
    EXPECT_EQ(catalog.findFolder(root, seven).get(), f2.get());
    EXPECT_EQ(catalog.findFolder(f3, seven).get(), g.get());
    EXPECT_TRUE(catalog.findFolder(root, pcctest::longProperty(kCatalogLongProperty, 8)).isNull());
    const PARI::ParameterConstPtr noValue(new PARI::CParameter(kCatalogLongProperty, PARI::VariantPtr()));
    EXPECT_TRUE(catalog.findFolder(root, noValue).isNull());

    EXPECT_EQ(catalog.countEntries(root, true), 3);
    catalog.deleteEntries(root, true);
    EXPECT_EQ(catalog.countEntries(root, true), 0);
    EXPECT_EQ(catalogNamesIn(root, false), (std::vector<std::string>{"F1/", "F2/", "F3/"}));
    manager->unregisterDevice(provider.get());
    settle();
}

TEST_F(SynchronousCatalog, RefusesToWaitOnTheManagersOwnThread)
{
    putTree();
    registerStick();
    SDDI::ILogicDevice* stick = device("PC_CARD");
    Catalog catalog("PC_CARD");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    ASSERT_FALSE(root.isNull());
    const PCC::CatalogEntryPtr entry(static_cast<PCC::CCatalogEntry*>(root->findChild("a.txt").get()));
    ASSERT_FALSE(entry.isNull());

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    bool nothingAnswered = false;
    ASSERT_TRUE(runners.runOn(manager->getThread(), [&] {
        Catalog byName("PC_CARD");
        Catalog onManager(stick, root);
        nothingAnswered = byName.getDevice() == nullptr && onManager.openReader(entry).isNull() &&
                          !onManager.deleteCatalogEntry(entry) && onManager.countEntries(root, true) == 5;
        onManager.deleteEntries(root, true);
    })) << "the calls returned instead of waiting for ever";
    EXPECT_TRUE(nothingAnswered);
    const std::string traced = capture.text();
    for (const char* operation :
         {"CSynchronousStorageDeviceCatalog", "openReader", "deleteCatalogEntry", "deleteEntries"}) {
        EXPECT_NE(traced.find(std::string(operation) + ": refused on the storage-device manager's thread"),
                  std::string::npos)
            << operation << "\n"
            << traced;
    }
    EXPECT_EQ(catalog.countEntries(root, true), 5) << "nothing was deleted";
}

// Each caller works with a catalog of its own on the one stick: it writes, reads back and deletes
// files of its own, each call waiting for its answer on the manager's thread.
TEST_F(SynchronousCatalog, CallersOnSeveralThreadsEachGetTheirOwnAnswers)
{
    registerStick();
    constexpr int kCallers = 4;
    constexpr int kRounds = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            Catalog catalog("PC_CARD");
            const PCC::CatalogFolderPtr root = catalog.getRootFolder();
            if (root.isNull()) {
                ++failures;
                return;
            }
            for (int round = 0; round < kRounds; ++round) {
                const std::string name = "c" + std::to_string(c) + "-" + std::to_string(round) + ".xml";
                const PCC::CatalogEntryPtr entry = catalog.createCatalogEntry(root, name, SDDI::SharedParamSetPtr());
                const SDDI::DeviceCatalogWriterPtr writer =
                    entry.isNull() ? SDDI::DeviceCatalogWriterPtr() : catalog.openWriter(entry);
                CNote note;
                note.text = name;
                if (writer.isNull() || !writer->writeObject(note)) {
                    ++failures;
                    continue;
                }
                const SDDI::DeviceCatalogReaderPtr reader = catalog.openReader(entry);
                CNote back;
                if (reader.isNull() || !reader->readObject(back) || back.text != name) {
                    ++failures;
                }
                if (!catalog.deleteCatalogEntry(entry)) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(files.path() / "PC_CARD"));
}

} // namespace
