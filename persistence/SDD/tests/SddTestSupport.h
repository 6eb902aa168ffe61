#pragma once
// Test doubles of the storage-device manager's tests: clients and notification callbacks that
// write their answers into one journal (answers come on the manager's thread, the test reads on
// its own), a client that waits for the answer to each request, a provider on an in-memory
// catalog that answers within each request and counts the providers alive, and a fixture with the
// framework, the thread manager and a manager.
#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/testsupport/CTestWinThreadHolder.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/testsupport/FwThreadRunners.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"
#include "platform/PlatformThread.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sddtest {

// Lines "<who>:<what>" in the order they were written, from any thread.
class CJournal {
public:
    void add(std::string line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

inline std::string nameOf(const PCC::CatalogFolderPtr& folder)
{
    return folder.isNull() ? "null" : folder->getNodeName();
}

// Writes "<label>:<answer>" lines: "changed <folder>", "error", "entry <name>", "name <name>",
// "folder <name>", "reader", "writer", "success".
class CClient : public SDDI::ILogicDeviceClientCB {
public:
    CClient(std::string label, CJournal& journal) : m_label(std::move(label)), m_journal(journal) {}

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr& folder) override { add("changed " + nameOf(folder)); }
    void logicDeviceError() override { add("error"); }
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override
    {
        add("entry " + (entry.isNull() ? std::string("null") : entry->getNodeName()));
    }
    void logicDeviceReceiveEntryName(const std::string& name) override { add("name " + name); }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override { add("folder " + nameOf(folder)); }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override { add("reader"); }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override { add("writer"); }
    void logicDeviceSuccess() override { add("success"); }

private:
    void add(const std::string& what) { m_journal.add(m_label + ":" + what); }

    std::string m_label;
    CJournal& m_journal;
};

// A client that waits for the answer to its one outstanding request; it counts every answer, so
// a second answer to one request shows.
class CWaitingClient : public SDDI::ILogicDeviceClientCB {
public:
    enum class Kind { none, error, entry, name, folder, reader, writer, success };

    struct Answer {
        Kind kind = Kind::none;
        PCC::CatalogEntryPtr entry;
        PCC::CatalogFolderPtr folder;
        SDDI::DeviceCatalogReaderPtr reader;
        SDDI::DeviceCatalogWriterPtr writer;
        std::string name;
    };

    // The answer to the request just made; kind none when none came within the bound.
    Answer await()
    {
        std::unique_lock lock(m_mutex);
        const bool answered =
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_answers > m_awaited; });
        if (!answered) {
            return Answer();
        }
        ++m_awaited;
        Answer answer = std::move(m_last);
        m_last = Answer();
        return answer;
    }
    int answers() const
    {
        std::lock_guard lock(m_mutex);
        return m_answers;
    }

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override {}
    void logicDeviceError() override { note(Kind::error, Answer()); }
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& entry) override
    {
        Answer answer;
        answer.entry = entry;
        note(Kind::entry, std::move(answer));
    }
    void logicDeviceReceiveEntryName(const std::string& name) override
    {
        Answer answer;
        answer.name = name;
        note(Kind::name, std::move(answer));
    }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder) override
    {
        Answer answer;
        answer.folder = folder;
        note(Kind::folder, std::move(answer));
    }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader) override
    {
        Answer answer;
        answer.reader = reader;
        note(Kind::reader, std::move(answer));
    }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& writer) override
    {
        Answer answer;
        answer.writer = writer;
        note(Kind::writer, std::move(answer));
    }
    void logicDeviceSuccess() override { note(Kind::success, Answer()); }

private:
    // Notifies under the lock: the waiter may return and delete the client as soon as it sees
    // the answer.
    void note(Kind kind, Answer answer)
    {
        answer.kind = kind;
        std::lock_guard lock(m_mutex);
        m_last = std::move(answer);
        ++m_answers;
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Answer m_last;
    int m_answers = 0;
    int m_awaited = 0;
};

// Writes "<label>:list A,B", "<label>:activated A", "<label>:passivated A", "<label>:device A" or
// "<label>:device null"; keeps the last device received.
class CNotifications : public SDDI::IDeviceNotificationCB {
public:
    CNotifications(std::string label, CJournal& journal) : m_label(std::move(label)), m_journal(journal) {}

    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator> devices) override
    {
        std::string names;
        SDDI::CDeviceEnumerator::Iterator at;
        devices->getIterator(at);
        while (SDDI::ILogicDevice* device = devices->getNext(at)) {
            names += (names.empty() ? "" : ",") + device->getName();
        }
        add("list " + names);
    }
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override { add("activated " + device->getName()); }
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override { add("passivated " + device->getName()); }
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override
    {
        received.store(device);
        add("device " + (device == nullptr ? std::string("null") : device->getName()));
    }

    std::atomic<SDDI::ILogicDevice*> received{nullptr};

private:
    void add(const std::string& what) { m_journal.add(m_label + ":" + what); }

    std::string m_label;
    CJournal& m_journal;
};

class CFakeReader : public SDDI::CDeviceCatalogReader {
public:
    bool readObject(SERI::ISerializable&) override { return true; }
};

class CFakeWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable&) override { return true; }
};

inline std::atomic<int> g_providersAlive{0};

// A device on an in-memory catalog whose root folder has the device's name. Every request is
// answered within the call, on the calling thread (the manager's), as the host-folder device
// does; the calls are counted.
class CFakeProvider : public SDDI::ILogicDeviceProvider {
public:
    explicit CFakeProvider(std::string name, bool available = true, float freeBytes = 1000.0F)
        : m_name(std::move(name)), m_root(pcctest::makeRoot(m_name)), m_free(freeBytes), m_available(available)
    {
        ++g_providersAlive;
    }

    PCC::CatalogFolderPtr root() const { return m_root; }
    void setAvailable(bool available) { m_available.store(available); }
    int calls() const { return m_calls.load(); }

    bool isAvailable() const override { return m_available.load(); }
    const std::string& getName() const override { return m_name; }
    float getFreeDiskSpace() override { return m_free; }
    float getTotalDiskSpace() override { return 2 * m_free; }

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr&, bool,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveEntry(entry);
    }
    void changeCatalogFolder(const PCC::CatalogFolderPtr& folder, const SDDI::SharedParamSetPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveFolder(folder);
    }
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr&,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveEntry(folder->getFactory()->createEntry(name));
    }
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveFolder(parent->getFactory()->createFolder(name));
    }
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        if (folder->getFactory()->removeEntry(name)) {
            client->logicDeviceSuccess();
        } else {
            client->logicDeviceError();
        }
    }
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        if (parent->getFactory()->removeFolder(name)) {
            client->logicDeviceReceiveFolder(parent);
        } else {
            client->logicDeviceError();
        }
    }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveEntryName("unique");
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveFolder(m_root);
    }
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new CFakeReader));
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        ++m_calls;
        client->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new CFakeWriter));
    }

protected:
    ~CFakeProvider() override { --g_providersAlive; }

private:
    std::string m_name;
    PCC::CatalogFolderPtr m_root;
    float m_free;
    std::atomic<bool> m_available;
    std::atomic<int> m_calls{0};
};

using FakeProviderPtr = MMU::CRcPtr<CFakeProvider>;

// Waits until the manager has handled what was queued before, and what that queued in turn
// (an activation the registration sends its device).
inline void settle(SDDI::IDeviceMGR& manager)
{
    for (int round = 0; round < 2; ++round) {
        CJournal journal;
        CNotifications probe("probe", journal);
        manager.getDeviceByName("", &probe);
        ASSERT_TRUE(kvdtest::waitUntil([&] { return !journal.lines().empty(); }));
    }
}

// The manager's device of that name, or null.
inline SDDI::ILogicDevice* findDevice(SDDI::IDeviceMGR& manager, const char* name)
{
    CJournal journal;
    CNotifications probe("probe", journal);
    manager.getDeviceByName(name, &probe);
    EXPECT_TRUE(kvdtest::waitUntil([&] { return !journal.lines().empty(); }));
    return probe.received.load();
}

// The framework, the thread manager and a storage-device manager, as the start-up builds them.
class DeviceManagerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&m_holder);
        THM::CThreadMGR::createInstance();
        manager = std::make_unique<SDD::CDeviceMGR>();
    }
    void TearDown() override
    {
        manager.reset();
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        // Only now: a thread reads its runner after the work a test waited for.
        runners.clear();
    }

    void settle() { sddtest::settle(*manager); }
    SDDI::ILogicDevice* device(const char* name) { return findDevice(*manager, name); }
    // Waits until the journal has at least that many lines and returns them.
    static std::vector<std::string> await(const CJournal& journal, std::size_t count)
    {
        EXPECT_TRUE(kvdtest::waitUntil([&] { return journal.lines().size() >= count; }));
        return journal.lines();
    }

    std::unique_ptr<SDD::CDeviceMGR> manager;
    fwtest::ThreadRunners runners;

private:
    THMI::CTestWinThreadHolder m_holder;
};

// As DeviceManagerFixture, with the manager installed as the process's one (SDDI::IDeviceMGR),
// where the components that look devices up by name find it.
class InstalledDeviceManagerFixture : public DeviceManagerFixture {
protected:
    void SetUp() override
    {
        DeviceManagerFixture::SetUp();
        SDDI::IDeviceMGR::setInstance(manager.get());
    }
    void TearDown() override
    {
        // The installed manager is deleted through the interface, and only once.
        static_cast<void>(manager.release());
        SDDI::IDeviceMGR::deleteInstance();
        DeviceManagerFixture::TearDown();
    }
};

} // namespace sddtest
