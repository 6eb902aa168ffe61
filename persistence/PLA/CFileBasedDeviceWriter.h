#pragma once
// Writes the object of one entry of a file-based internal device as the binary file of the
// entry's name in the entry's folder below "V:\" (the device's parent path and the entry's
// folders), where the device's reader reads it first (the storage handler's storeSerializable).
// Handed to the client in a counted reference; the device keeps none. Thread: the writing one,
// which must not be the persistence thread.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <string>

namespace PLA {

class CStorageHandler;

class CFileBasedDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // For the class factory: a writer of no file, which writes nothing.
    CFileBasedDeviceWriter() = default;
    // The file name is the entry's name, the path name the parent path and the names of the
    // entry's folders joined with "\", as the reader's. A missing entry or handler is a
    // programming error (assertion).
    CFileBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler,
                           const std::string& parentPath);

    // Registers the creator of "FILE_BASESD_DEVICE_WRITER" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "FILE_BASESD_DEVICE_WRITER"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // Makes the entry's folders below "V:\" when they are missing, then writes the file whole or
    // not at all: false, with the entry's file as it was, when it was not written whole. See
    // NOTES 1 and 2.
    bool writeObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }
    const std::string& getPathName() const { return m_pathName; }
    // The machine path of the entry's file: "V:\" + path name + "\" + file name.
    static std::string filePathOf(const std::string& pathName, const std::string& fileName);

protected:
    ~CFileBasedDeviceWriter() override = default;

private:
    std::string m_fileName;
    std::string m_pathName;
    CStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
