#pragma once
// For the host-folder device's tests: a fresh machine root with the devices' folders and the
// host file-access layer, and a client that keeps every answer with what it carried.
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "persistence/SDDWin32/CWin32FsDevice.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace hostdevtest {

class CKeepingClient : public SDDI::ILogicDeviceClientCB {
public:
    // One word per answer, in order: "changed", "error", "entry", "name", "folder", "reader",
    // "writer", "success".
    std::vector<std::string> answers;
    PCC::CatalogEntryPtr entry;
    PCC::CatalogFolderPtr folder;
    std::string name;
    SDDI::DeviceCatalogReaderPtr reader;
    SDDI::DeviceCatalogWriterPtr writer;

    void logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) override { answers.push_back("changed"); }
    void logicDeviceError() override { answers.push_back("error"); }
    void logicDeviceReceiveEntry(const PCC::CatalogEntryPtr& received) override
    {
        answers.push_back("entry");
        entry = received;
    }
    void logicDeviceReceiveEntryName(const std::string& received) override
    {
        answers.push_back("name");
        name = received;
    }
    void logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& received) override
    {
        answers.push_back("folder");
        folder = received;
    }
    void logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& received) override
    {
        answers.push_back("reader");
        reader = received;
    }
    void logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr& received) override
    {
        answers.push_back("writer");
        writer = received;
    }
    void logicDeviceSuccess() override { answers.push_back("success"); }

    // The last answer, and the record emptied for the next request.
    std::string take()
    {
        std::string last = answers.empty() ? "none" : answers.back();
        if (answers.size() > 1) {
            last = "several";
        }
        answers.clear();
        return last;
    }
};

using DevicePtr = MMU::CRcPtr<SDDWin32::CWin32FsDevice>;

// The bytes of the host file; empty when there is none.
inline std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The devices' folders below a fresh machine root; the devices are made by the tests, after the
// folders they need.
class HostFolderDevice : public ::testing::Test {
protected:
    HostFolderDevice()
    {
        for (const char* folder : {"PC_CARD/Backup", "EBY_PC_CARD"}) {
            std::filesystem::create_directories(m_files.path() / folder);
        }
    }

    std::filesystem::path host(const std::string& relative) const { return m_files.path() / relative; }
    void put(const std::string& relative, const std::string& bytes) const { m_files.put(relative, bytes); }
    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

    // The root folder of the device's catalog.
    PCC::CatalogFolderPtr open(const DevicePtr& device)
    {
        CKeepingClient client;
        device->openCatalog(&client);
        EXPECT_EQ(client.take(), "folder");
        return client.folder;
    }

    // The names of the folder's children in stored order.
    static std::vector<std::string> namesIn(const PCC::CatalogFolderPtr& folder)
    {
        std::vector<std::string> names;
        PCC::CCatalogFolder::NodeList children;
        folder->getChildren(PCC::kAllProperties, true, children);
        for (const PCC::CatalogNodePtr& child : children) {
            names.push_back(child->getNodeName() + (child->isEntry() ? "" : "/"));
        }
        return names;
    }

    static PCC::CatalogEntryPtr entryIn(const PCC::CatalogFolderPtr& folder, const std::string& name)
    {
        const PCC::CatalogNodePtr child = folder->findChild(name);
        if (child.isNull() || !child->isEntry()) {
            return PCC::CatalogEntryPtr();
        }
        return PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(child.get()));
    }

    static PCC::CatalogFolderPtr folderIn(const PCC::CatalogFolderPtr& folder, const std::string& name)
    {
        const PCC::CatalogNodePtr child = folder->findChild(name);
        if (child.isNull() || child->isEntry()) {
            return PCC::CatalogFolderPtr();
        }
        return PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
    }

    fsatest::MachineFilesRoot m_files{"kvd-hostdev"};
};

} // namespace hostdevtest
