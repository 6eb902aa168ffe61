#pragma once
// Writes the object of one entry of a file-based internal device as the binary file of the
// entry's name in the working folder (the storage handler's storeSerializable). Handed to the
// client in a counted reference; the device keeps none. Thread: the writing one, which must not be
// the persistence thread.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <string>

namespace PLA {

class CStorageHandler;

class CFileBasedDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // For the class factory: a writer of no file, which writes nothing.
    CFileBasedDeviceWriter() = default;
    // The file name is the entry's name. A missing entry or handler is a programming error
    // (assertion).
    CFileBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler);

    // Registers the creator of "FILE_BASESD_DEVICE_WRITER" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "FILE_BASESD_DEVICE_WRITER"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // False for an object that is not a complex type, and when the file was not written whole.
    bool writeObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }

protected:
    ~CFileBasedDeviceWriter() override = default;

private:
    std::string m_fileName;
    CStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
