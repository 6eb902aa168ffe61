#pragma once
// For the port-4 frames target: the commands that read a storage device's catalog (LoadFile,
// LoadObject, LoadIcon, RenameFile) executed against a device "FUZZ" of an installed
// storage-device manager. The device's catalog is made anew for each input; every file it holds
// reads as the input's bytes, and its entries' colour information and thumbnail are cut from them,
// so that the file bytes of the load commands are outside input too. A command must end once, and
// a reply with an object must write the same bytes each time it is written (the host service
// counts them before it sends them). Thread: the fuzzer's; the device answers on the manager's.
#include "framework/BTI/CByteArray.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/InMemoryNodeFactory.h"
#include "host_link/ADX/CADXOutputStreamCounter.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDD/CDeviceMGR.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace adxloadfuzz {

// Reads the input's bytes into the object in the binary form, as the host-folder reader reads a
// design file.
class CLoadFuzzReader : public SDDI::CDeviceCatalogReader {
public:
    explicit CLoadFuzzReader(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override
    {
        SERI::CTextFileInput input(SERI::CTextFileInput::ReaderPtr(new SERI::CBinaryBufferReader(
                                       m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()))),
                                   SERI::kFormatBinary);
        input.streamObject(object);
        return input.getStatus() == SERI::kStreamGood;
    }

private:
    std::string m_bytes;
};

class CLoadFuzzWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable&) override { return false; }
};

// The device "FUZZ": every request answered within the call, on the manager's thread.
class CLoadFuzzProvider : public SDDI::ILogicDeviceProvider {
public:
    bool isAvailable() const override { return true; }
    const std::string& getName() const override { return m_name; }
    float getFreeDiskSpace() override { return 1000.0F; }
    float getTotalDiskSpace() override { return 2000.0F; }

    // The catalog for the next input: A.EXP and b.xml at the root with colour information and a
    // thumbnail cut from the input, the object folder F (id 1) holding C.EXP and the folder G (id 2)
    // with E, and a folder named like a file, F.EXP.
    void plant(const std::string& input)
    {
        std::lock_guard lock(m_mutex);
        dropTree();
        m_file = input;
        m_root = PCC::CatalogFolderPtr(
            new PCC::CCatalogFolder("\\", nullptr, std::make_unique<kvdfuzz::InMemoryNodeFactory>(true)));
        const std::size_t half = input.size() / 2;
        const PCC::CatalogEntryPtr a = m_root->getFactory()->createEntry("A.EXP");
        a->setProperty(bytesProperty(79, input.substr(0, half)));
        a->setProperty(bytesProperty(44, input.substr(half)));
        m_root->getFactory()->createEntry("b.xml")->setProperty(bytesProperty(44, std::string()));
        const PCC::CatalogFolderPtr f = m_root->getFactory()->createFolder("F");
        f->setObjectId(1);
        f->getFactory()->createEntry("C.EXP")->setProperty(bytesProperty(79, input.substr(0, 16)));
        const PCC::CatalogFolderPtr g = f->getFactory()->createFolder("G");
        g->setObjectId(2);
        g->getFactory()->createEntry("E");
        m_root->getFactory()->createFolder("F.EXP");
    }
    // Lets the catalog go; the manager's thread is idle.
    void dropTree()
    {
        if (!m_root.isNull()) {
            releaseFolder(m_root);
            m_root = PCC::CatalogFolderPtr();
        }
    }

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr&, bool,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceReceiveEntry(entry);
    }
    void createCatalogEntry(const std::string&, const SDDI::SharedParamSetPtr&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void deleteCatalogEntry(const std::string&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceReceiveEntryName("unique");
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        PCC::CatalogFolderPtr root;
        {
            std::lock_guard lock(m_mutex);
            root = m_root;
        }
        client->logicDeviceReceiveFolder(root);
    }
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        std::string file;
        {
            std::lock_guard lock(m_mutex);
            file = m_file;
        }
        client->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new CLoadFuzzReader(std::move(file))));
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new CLoadFuzzWriter));
    }

private:
    static PARI::ParameterPtr bytesProperty(std::uint16_t id, const std::string& bytes)
    {
        const std::size_t size = std::min(bytes.size(), BTI::CByteArray::kMaxSize);
        auto array = std::make_unique<BTI::CByteArray>(size);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), array->getData());
        return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array)))));
    }
    static void releaseFolder(const PCC::CatalogFolderPtr& folder)
    {
        auto* factory = static_cast<kvdfuzz::InMemoryNodeFactory*>(folder->getFactory());
        for (const PCC::CatalogNodePtr& child : factory->getChildren()) {
            if (!child->isEntry()) {
                releaseFolder(PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(child.get())));
            }
        }
        factory->release();
    }

    const std::string m_name = "FUZZ";
    std::mutex m_mutex;
    PCC::CatalogFolderPtr m_root;
    std::string m_file;
};

// Tells when a command has ended, and how often.
class CLoadFuzzDone : public ADX::IAdxDoneCallback {
public:
    void onCommandDone(bool) override { ++calls; }
    std::atomic<int> calls{0};
};

// Answers a device request; the answer tells that the manager has handled what was queued before.
class CLoadFuzzProbe : public SDDI::IDeviceNotificationCB {
public:
    void deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) override {}
    void deviceNotificationOnActivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationOnPassivated(SDDI::ILogicDevice*) override {}
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice*) override { answered = true; }
    std::atomic<bool> answered{false};
};

// The storage-device manager, installed as the process's one, with the device "FUZZ".
class CLoadFuzzDevices {
public:
    CLoadFuzzDevices()
    {
        m_manager = new SDD::CDeviceMGR;
        SDDI::IDeviceMGR::setInstance(m_manager);
        m_provider = MMU::CRcPtr<CLoadFuzzProvider>(new CLoadFuzzProvider);
        m_manager->registerDevice(m_provider.get());
        settle();
    }

    static bool isLoadCommand(const ADX::CCmdBase& command)
    {
        for (const char* name : {"LoadFile", "LoadObject", "LoadIcon", "RenameFile"}) {
            if (std::strcmp(command.getName(), name) == 0) {
                return true;
            }
        }
        return false;
    }

    // Executes the command on a catalog made for the input, as the host service does, and writes
    // its reply; the command stays the caller's.
    void run(ADX::CCmdBase& command, const std::uint8_t* data, std::size_t size)
    {
        settle();
        m_provider->plant(std::string(reinterpret_cast<const char*>(data), size));
        CLoadFuzzDone done;
        command.setDoneCallback(&done);
        if (command.execute()) {
            waitFor([&] { return done.calls.load() > 0; }, command.getName());
        }
        settle();
        if (done.calls.load() > 1) {
            kvdfuzz::reportFinding(std::string("a command ended twice: ") + command.getName());
        }
        command.stopReports();
        if (done.calls.load() == 1 && command.getErrorCode() == 0 && command.hasObject()) {
            const std::string header = command.getObjectReplyHeader();
            std::uint32_t counts[2] = {};
            for (std::uint32_t& count : counts) {
                auto* counter = new ADX::CADXOutputStreamCounter;
                const MMU::CGenericRcPtr<BTI::ITypedWriter> writer(counter);
                command.writeObject(writer);
                count = counter->getCount();
            }
            if (counts[0] != counts[1] || header.size() < 8) {
                kvdfuzz::reportFinding(std::string("an object reply that does not write the same bytes: ") +
                                       command.getName());
            }
        } else {
            command.getReply();
        }
    }

    // Waits until the manager has handled everything queued before.
    void settle()
    {
        for (int round = 0; round < 2; ++round) {
            CLoadFuzzProbe probe;
            m_manager->getDeviceByName("", &probe);
            waitFor([&] { return probe.answered.load(); }, "the storage-device manager");
        }
    }

private:
    template <typename Condition>
    static void waitFor(Condition condition, const char* what)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) {
                kvdfuzz::reportFinding(std::string("no end within the bound: ") + what);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    SDD::CDeviceMGR* m_manager = nullptr;
    MMU::CRcPtr<CLoadFuzzProvider> m_provider;
};

} // namespace adxloadfuzz
