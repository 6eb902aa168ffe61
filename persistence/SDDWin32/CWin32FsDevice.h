#pragma once
// A storage device on a host folder below the machine root: the memory sticks "PC_CARD" and
// "EBY_PC_CARD" and the backup folder "PC_CARD/Backup". Its catalog is the host folder's content
// (CWin32FsNodeFactory); its entries are read and written as host files (CWin32DeviceReader,
// CWin32DeviceWriter). Every request is answered once, within the request; a failed host
// operation and a name that is not plain (SDDWin32Support.h) answer logicDeviceError.
// Thread: the storage-device manager's for the requests, any for the queries. Counted: the
// start-up and the storage-device manager hold it; the last release deletes it.
#include "persistence/SDDI/ILogicDeviceProvider.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace SDDWin32 {

class CWin32FsDevice : public SDDI::ILogicDeviceProvider {
public:
    // The size of each of the machine's memory sticks.
    static constexpr std::uint64_t kStickCapacity = 1024ULL * 1024 * 1024;
    // Kept free on the host's disk for the machine's own files (the EEPROM image, the logs): a
    // stick offers no more than the disk's free space less this.
    static constexpr std::uint64_t kHostReserve = 16ULL * 1024 * 1024;

    // The host folder is the device's name as a machine path ("PC_CARD/Backup" included). In
    // designs mode only EXP and DST files are listed, with their colour files. The device lies on
    // the stick of the folder stick (its own folder when empty), whose files count against the
    // capacity. The device of a stick's own folder removes the temporary files that a write left
    // anywhere on the stick when its process ended (SDDI/TemporaryFiles.h). The file-access factory
    // must be installed (assertion).
    CWin32FsDevice(std::string name, bool designsMode, std::string stick = std::string(),
                   std::uint64_t capacity = kStickCapacity);

    // Always: the device is active from the start. A folder that was missing when the device was
    // made shows in openCatalog.
    bool isAvailable() const override { return true; }
    const std::string& getName() const override { return m_name; }
    bool isDesignsMode() const { return m_designsMode; }

    // Stores the properties on the entry (see NOTE 1 in the .cpp); a new name renames the host
    // file. With discardContent the host file goes; a rename is then refused.
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties,
                            bool discardContent, SDDI::ILogicDeviceClientCB* client) override;
    // The new entry has no host file until a writer makes it; the properties are not kept.
    void createCatalogEntry(const std::string& name, const SDDI::SharedParamSetPtr& properties,
                            const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    void createCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    void deleteCatalogEntry(const std::string& name, const PCC::CatalogFolderPtr& folder,
                            SDDI::ILogicDeviceClientCB* client) override;
    // Only an empty host folder is removed; answered with logicDeviceReceiveFolder(parent).
    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override;
    // The volume of the machine root's working folder.
    float getFreeDiskSpace() override;
    float getTotalDiskSpace() override;
    // The stick's: its capacity less the bytes of the files on it, and no more than the host's
    // disk has free beyond kHostReserve. A writer takes no more than that (and what its file
    // holds already).
    float getFreeSpace() override;
    // The stick's capacity, or the host's disk when that is smaller.
    float getTotalSpace() override;
    // Names a stick can hold (no "*" or "?" either), in designs mode those of EXP and DST files only.
    bool listsEntryName(const std::string& name) override;
    // A random name that no child of the folder has (letter case ignored), ending in ".exp" in
    // designs mode.
    void makeUniqueEntryName(const PCC::CatalogFolderPtr& folder, SDDI::ILogicDeviceClientCB* client) override;
    // A new catalog tree whose root "\" lists the host folder.
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override;
    // Keeps a copy of the properties (listings are not filtered by them), then as openCatalog.
    void openCatalogPF(const PARI::IParameterSet& properties, SDDI::ILogicDeviceClientCB* client) override;
    // Readers and writers are made without looking for the host file.
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override;

protected:
    ~CWin32FsDevice() override;

private:
    // The machine path of the entry's host file; false (traced) when there is none.
    bool entryFilePath(const char* request, const PCC::CatalogEntryPtr& entry, std::string& path) const;
    // The bytes a new file may take on the stick now (see getFreeSpace). With keptSize given, it
    // receives the size of the entry of the machine path `kept` (0 for a folder) when the count
    // meets it; it stays empty otherwise.
    std::uint64_t room(const std::string& kept = std::string(), std::optional<std::uint64_t>* keptSize = nullptr) const;
    // The bytes of the files in the stick's folder and every folder below it; keptSize as for room.
    std::uint64_t usedBytes(const std::string& kept, std::optional<std::uint64_t>* keptSize) const;

    const std::string m_name;
    const bool m_designsMode;
    const std::string m_stick;
    const std::uint64_t m_capacity;
    // Whether the host folder existed when the device was made.
    bool m_folderFound = false;
    SDDI::SharedParamSetPtr m_filter;
    std::mt19937 m_random;
};

} // namespace SDDWin32
