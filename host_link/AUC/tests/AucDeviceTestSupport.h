#pragma once
// For the tests of the backup device tasks: the framework with an installed storage-device manager
// whose in-memory devices answer on the manager's thread, a machine root whose "PC_CARD" holds the
// backup folder, a task thread, and a recorder of the task results. The devices keep each entry's
// object as bytes: a catalog reader streams them into the object raw, a catalog writer stores what
// the object writes, and every request is written to a journal.
#include "host_link/AUC/IAUCTaskResult.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDD/tests/SddTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/IComplexType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace aucdevtest {

using Lines = std::vector<std::string>;

// The results of task runs, in order: "succeeded", "failed <code>", "value <number>".
class CResults : public AUC::IAUCTaskResult {
public:
    void onTaskFailed(std::int32_t code) override { add("failed " + std::to_string(code)); }
    void onTaskSucceededWithValue(float value) override { add("value " + std::to_string(static_cast<int>(value))); }
    void onTaskSucceeded() override { add("succeeded"); }
    Lines lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    std::size_t count() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines.size();
    }

private:
    void add(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    }
    mutable std::mutex m_mutex;
    Lines m_lines;
};

// The stored objects of a device, by entry name, and the requests it was asked, in order.
struct CStore {
    std::mutex mutex;
    std::map<std::string, std::string> objects;
    std::map<std::string, std::uint16_t> writtenIds;
    Lines requests;
    void request(const std::string& line)
    {
        std::lock_guard lock(mutex);
        requests.push_back(line);
    }
};

class CStoreReader : public SDDI::CDeviceCatalogReader {
public:
    explicit CStoreReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override
    {
        SERI::CBinaryBufferReader reader(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        object.readFrom(streamer);
        return true;
    }

private:
    std::string m_bytes;
};

class CStoreWriter : public SDDI::CDeviceCatalogWriter {
public:
    CStoreWriter(CStore& store, std::string name, std::uint16_t id) : m_store(store), m_name(std::move(name)), m_id(id)
    {
    }
    bool writeObject(SERI::ISerializable& object) override
    {
        auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
        if (complex != nullptr) {
            complex->setObjectId(m_id);
        }
        std::string bytes;
        {
            SERI::CBinaryBufferWriter writer(bytes);
            SERI::CObj2ByteStream streamer(&writer, nullptr);
            object.writeTo(streamer);
        }
        std::lock_guard lock(m_store.mutex);
        m_store.objects[m_name] = bytes;
        m_store.writtenIds[m_name] = complex != nullptr ? complex->getObjectId() : 0;
        return true;
    }

private:
    CStore& m_store;
    std::string m_name;
    std::uint16_t m_id;
};

// An in-memory device whose requests are journalled and whose objects are bytes. Created entries
// get the object id newIdFor gives their name (KVD_PERSISTENT_OBJECT_ID), when one is set.
class CStoreProvider : public sddtest::CFakeProvider {
public:
    explicit CStoreProvider(std::string name) : CFakeProvider(std::move(name)) {}
    CStore store;
    std::map<std::string, std::int32_t> newIds;
    bool failReaders = false;

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool discard,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        store.request(std::string("change ") + entry->getNodeName() + (discard ? " discard" : ""));
        CFakeProvider::changeCatalogEntry(entry, properties, discard, client);
    }
    void changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SDDI::SharedParamSetPtr& properties,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        std::string line = "folder " + folder->getNodeName();
        PARI::ParameterConstPtr pattern = properties->getParameter(18);
        if (!pattern.isNull()) {
            line += " SEW_PATTERN_ID=" + pattern->getValue(2, true)->getString();
        }
        store.request(line);
        CFakeProvider::changeCatalogFolder(folder, properties, client);
    }
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override
    {
        store.request("create " + folder->getNodeName() + "/" + name);
        PCC::CatalogEntryPtr entry = folder->getFactory()->createEntry(name, *properties);
        auto found = newIds.find(name);
        if (found != newIds.end()) {
            entry->setProperty(pcctest::longProperty(45, found->second));
        }
        client->logicDeviceReceiveEntry(entry);
    }
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        store.request("delete " + folder->getNodeName() + "/" + name);
        CFakeProvider::deleteCatalogEntry(name, folder, client);
    }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        store.request("read " + entry->getNodeName());
        if (failReaders) {
            client->logicDeviceError();
            return;
        }
        std::string bytes;
        {
            std::lock_guard lock(store.mutex);
            bytes = store.objects[entry->getNodeName()];
        }
        client->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new CStoreReader(bytes)));
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        store.request("write " + entry->getNodeName());
        client->logicDeviceReceiveWriter(
            SDDI::DeviceCatalogWriterPtr(new CStoreWriter(store, entry->getNodeName(), entry->getObjectId())));
    }
    Lines requests()
    {
        std::lock_guard lock(store.mutex);
        return store.requests;
    }
    std::string object(const std::string& name)
    {
        std::lock_guard lock(store.mutex);
        return store.objects[name];
    }
    void putObject(const std::string& name, const std::string& bytes)
    {
        std::lock_guard lock(store.mutex);
        store.objects[name] = bytes;
    }
};

using StoreProviderPtr = MMU::CRcPtr<CStoreProvider>;

// Bytes 0, 1, 2, ... of the given length, so that a shifted or cut chunk shows.
inline std::string patternBytes(std::size_t length, int seed = 0)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    }
    return bytes;
}

class AucDeviceFixture : public sddtest::InstalledDeviceManagerFixture {
protected:
    void SetUp() override
    {
        InstalledDeviceManagerFixture::SetUp();
        files = std::make_unique<fsatest::MachineFilesRoot>("aucdev");
        std::filesystem::create_directories(files->path() / "PC_CARD" / "Backup");
        thread = new FwThread;
        thread->start();
    }
    void TearDown() override
    {
        // The tasks die on their thread, after every answer they asked for has come.
        EXPECT_TRUE(runners.runOn(thread, [this] { destroyTasks(); }));
        files.reset();
        InstalledDeviceManagerFixture::TearDown();
    }
    // The test's tasks, deleted on the task thread at the end.
    virtual void destroyTasks() {}

    StoreProviderPtr addDevice(const char* name)
    {
        StoreProviderPtr provider(new CStoreProvider(name));
        manager->registerDevice(provider.get());
        settle();
        return provider;
    }

    // Starts the task on its thread and waits for its result.
    template <class Task>
    Lines run(Task& task, const char* deviceName)
    {
        const std::size_t before = results.count();
        EXPECT_TRUE(runners.runOn(thread, [&] { task.start(deviceName, &results); }));
        EXPECT_TRUE(kvdtest::waitUntil([&] { return results.count() > before; }));
        // Nothing more comes from the run once the device has answered everything.
        settle();
        EXPECT_TRUE(runners.runOn(thread, [] {}));
        const Lines all = results.lines();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }

    std::string backupFile(const std::string& name) const
    {
        std::ifstream in(files->path() / "PC_CARD" / "Backup" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool hasBackupFile(const std::string& name) const
    {
        return std::filesystem::exists(files->path() / "PC_CARD" / "Backup" / name);
    }

    std::unique_ptr<fsatest::MachineFilesRoot> files;
    FwThread* thread = nullptr;
    CResults results;
};

} // namespace aucdevtest
