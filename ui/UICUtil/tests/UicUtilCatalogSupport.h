#pragma once
// For the tests of the storage-device catalog: a client that notes what the catalog tells it, a
// logic device that notes the requests it gets and answers only when the test says so, an
// exception manager that keeps the reports, and a fixture that brings a catalog up on the real UI
// thread and back down.
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "platform/testsupport/LineJournal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace uicutiltest {

// Lines in the order they were written, from any thread.
using CatalogJournal = kvdtest::LineJournal;

inline std::string catalogNodeName(const PCC::CCatalogNode* node)
{
    return node == nullptr ? std::string("null") : node->getNodeName();
}

// Notes "entry <name>", "folder <name>", "failed", "succeeded", "reader <kept>", "writer <kept>",
// "shown <folder>" and "unique <name>"; refuses folders while refuseFolders is set.
class CatalogClient : public UICUtil::CUIStorageDeviceCatalog::ICatalogCB {
public:
    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override
    {
        journal.add("entry " + catalogNodeName(entry.get()));
    }
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override
    {
        journal.add("folder " + catalogNodeName(folder.get()));
    }
    void onFailed() override { journal.add("failed"); }
    void onSucceeded() override { journal.add("succeeded"); }
    void onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry) override
    {
        EXPECT_FALSE(reader.isNull());
        journal.add("reader " + catalogNodeName(entry.get()));
    }
    void onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry) override
    {
        EXPECT_FALSE(writer.isNull());
        lastWriter = writer;
        journal.add("writer " + catalogNodeName(entry.get()));
    }
    bool acceptFolder(const PCC::CatalogFolderConstPtr&) override { return !refuseFolders; }
    void onFolderShown(const PCC::CatalogFolderPtr& folder) override
    {
        journal.add("shown " + catalogNodeName(folder.get()));
    }
    void onUniqueEntryName(const std::string& name) override { journal.add("unique " + name); }

    CatalogJournal journal;
    bool refuseFolders = false;
    SDDI::DeviceCatalogWriterPtr lastWriter;
};

class CatalogFakeReader : public SDDI::CDeviceCatalogReader {
public:
    bool readObject(SERI::ISerializable&) override { return true; }
};
class CatalogFakeWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable&) override { return true; }
};

// A logic device that notes each request ("openCatalog", "reader <entry>", "writer <entry>",
// "create <name> in <folder>", "change <entry> <discard>", "delete <name> in <folder>",
// "unique in <folder>", "register", "unregister") and keeps the client of the last one; the test
// answers through that client. A deletion asked for by another client than the observer (the
// catalog's deletion steps, which wait for it) is answered at once with success.
class CatalogFakeDevice : public SDDI::ILogicDevice {
public:
    explicit CatalogFakeDevice(std::string name) : m_name(std::move(name)) {}

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr&, bool discard,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        note("change " + catalogNodeName(entry.get()) + (discard ? " discard" : " keep"), client);
    }
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr&,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override
    {
        note("create " + name + " in " + catalogNodeName(folder.get()), client);
    }
    void createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        note("delete " + name + " in " + catalogNodeName(folder.get()), client);
        if (client != observer.load()) {
            client->logicDeviceSuccess();
        }
    }
    void deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB*) override {}
    float getFreeDiskSpace() override { return 50.0F; }
    const std::string& getName() const override { return m_name; }
    float getTotalDiskSpace() override { return 200.0F; }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override
    {
        note("unique in " + catalogNodeName(folder.get()), client);
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override { note("openCatalog", client); }
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        note("reader " + catalogNodeName(entry.get()), client);
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        note("writer " + catalogNodeName(entry.get()), client);
    }
    void registerObserver(SDDI::ILogicDeviceClientCB* client) override
    {
        observer.store(client);
        journal.add("register");
    }
    void unregisterObserver(SDDI::ILogicDeviceClientCB*) override { journal.add("unregister"); }

    // The client of the last request.
    SDDI::ILogicDeviceClientCB* client() const { return m_client.load(); }

    CatalogJournal journal;
    std::atomic<SDDI::ILogicDeviceClientCB*> observer{nullptr};

private:
    void note(const std::string& request, SDDI::ILogicDeviceClientCB* client)
    {
        m_client.store(client);
        journal.add(request);
    }

    std::string m_name;
    std::atomic<SDDI::ILogicDeviceClientCB*> m_client{nullptr};
};

// Keeps the exceptions reported, as "code/severity/info", in its journal; any thread.
class CatalogExceptions : public exmitest::RecordingExmMGR {
public:
    CatalogJournal journal;

protected:
    void record(const std::string& line) override { journal.add(line); }
};

// The framework with the UI thread, and one catalog on it with a client attached.
class CatalogFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The system manager takes the registration with the manager's thread.
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
    }
    void TearDown() override
    {
        if (catalog != nullptr) {
            bringCatalogDown();
        }
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        ModelFixture::TearDown();
    }
    // Makes the catalog and brings it through create, resolveRelations and the start; with
    // initialise also through initialize.
    void bringCatalogUp(bool initialise = true)
    {
        ASSERT_TRUE(onUi([this] {
            catalog = new UICUtil::CUIStorageDeviceCatalog(nullptr);
            ASSERT_TRUE(catalog->create());
            ASSERT_TRUE(catalog->resolveRelations());
            ASSERT_TRUE(catalog->startOnThread(ui));
            catalog->setCatalogCB(&client);
        }));
        if (initialise) {
            initialiseCatalog();
        }
    }
    void initialiseCatalog()
    {
        ASSERT_TRUE(onUi([this] { catalog->initialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
    }
    // deInitialize and terminate: the framework deletes the catalog.
    void bringCatalogDown()
    {
        ASSERT_TRUE(onUi([this] { catalog->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] { catalog->terminate(); }));
        ASSERT_TRUE(settle());
        catalog = nullptr;
    }
    std::string state()
    {
        std::string name;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { name = catalog->getStateName(); }));
        return name;
    }
    // The names of the list, on the UI thread.
    std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] {
            for (std::int32_t i = 0; i < catalog->getEntryCount(); ++i) {
                names.push_back(catalog->getEntry(i)->getNodeName());
            }
        }));
        return names;
    }
    std::int32_t selected()
    {
        std::int32_t index = -2;
        EXPECT_TRUE(settle());
        EXPECT_TRUE(onUi([&] { index = catalog->getSelectedIndex(); }));
        return index;
    }

    CatalogExceptions exceptions;
    CatalogClient client;
    UICUtil::CUIStorageDeviceCatalog* catalog = nullptr;
};

} // namespace uicutiltest
