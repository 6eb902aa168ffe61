#pragma once
// Test doubles of the storage-device interfaces: a client callback that records its answers, and
// a provider with fixed space figures that counts the providers alive, so that tests see the
// last release delete one.
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <atomic>
#include <string>
#include <vector>

namespace sdditest {

class CRecordingClient : public SDDI::ILogicDeviceClientCB {
public:
    // One word per answer, in order: "changed", "error", "entry", "name", "folder", "reader",
    // "writer", "success".
    std::vector<std::string> answers;

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override { answers.push_back("changed"); }
    void logicDeviceError() override { answers.push_back("error"); }
    void logicDeviceReceiveEntryName(const std::string&) override { answers.push_back("name"); }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr&) override { answers.push_back("folder"); }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr&) override { answers.push_back("reader"); }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) override { answers.push_back("writer"); }
    void logicDeviceSuccess() override { answers.push_back("success"); }
};

inline std::atomic<int> g_fixedProvidersAlive{0};

// Every catalog request answers success; the figures are what the test sets.
class CFixedProvider : public SDDI::ILogicDeviceProvider {
public:
    explicit CFixedProvider(std::string name, float freeBytes = 0.0F, float totalBytes = 0.0F)
        : m_name(std::move(name)), m_free(freeBytes), m_total(totalBytes)
    {
        ++g_fixedProvidersAlive;
    }

    bool isAvailable() const override { return true; }
    const std::string& getName() const override { return m_name; }
    float getFreeDiskSpace() override { return m_free; }
    float getTotalDiskSpace() override { return m_total; }

    void changeCatalogEntry(const PCC::CatalogEntryPtr&, const SDDI::SharedParamSetPtr&, bool,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void createCatalogEntry(const std::string&, const SDDI::SharedParamSetPtr&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void deleteCatalogEntry(const std::string&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceReceiveEntryName("unique");
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override { client->logicDeviceSuccess(); }
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceSuccess();
    }

protected:
    ~CFixedProvider() override { --g_fixedProvidersAlive; }

private:
    std::string m_name;
    float m_free;
    float m_total;
};

} // namespace sdditest
