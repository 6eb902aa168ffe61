#pragma once
// Reads the object of one entry of a file-based internal device: the binary file of the entry's
// name in the device's folder below "V:\" (the storage handler's loadSerializable). Handed to the
// client in a counted reference; the device keeps none. Thread: the reading one, which must not
// be the persistence thread.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <string>

namespace PLA {

class CStorageHandler;

class CFileBasedDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // For the class factory: a reader of no file, which reads nothing.
    CFileBasedDeviceReader() = default;
    // The file name is the entry's name, the path name the parent path and the names of the
    // entry's folders joined with "\". A missing entry or handler is a programming error (assertion).
    CFileBasedDeviceReader(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler,
                           const std::string& parentPath);

    // Registers the creator of "FILE_BASESD_DEVICE_READER" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "FILE_BASESD_DEVICE_READER"; }
    // "FileName", "PathName".
    void serialize(SERI::ISerContext& context) override;
    // False for an object that is not a complex type, and when the file cannot be read whole.
    bool readObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }
    const std::string& getPathName() const { return m_pathName; }

protected:
    ~CFileBasedDeviceReader() override = default;

private:
    std::string m_fileName;
    std::string m_pathName;
    CStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
