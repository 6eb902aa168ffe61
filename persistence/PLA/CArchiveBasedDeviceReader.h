#pragma once
// Reads the object of one entry of an archive-based internal device: the stored object of the
// entry's class and object id, or the import file of the entry's name when there is one (the
// storage handler's blocking load). Handed to the client in a counted reference; the device keeps
// none. Thread: the reading one, which must not be the persistence thread.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <string>

namespace PLA {

class CStorageHandler;

class CArchiveBasedDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // For the class factory: a reader of no object, which reads nothing.
    CArchiveBasedDeviceReader() = default;
    // The file name is the entry's name, the class its KVD_PERSISTENT_CLASS_NAME or its folder's
    // name, the object id its KVD_PERSISTENT_OBJECT_ID. A missing entry, handler, class or
    // object-id property is a programming error (assertion).
    CArchiveBasedDeviceReader(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler);

    // Registers the creator of "ARCHIVE_BASESD_DEVICE_READER" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "ARCHIVE_BASESD_DEVICE_READER"; }
    // "FileName", "ClassName".
    void serialize(SERI::ISerContext& context) override;
    // Gives the object the entry's object id and loads it; false for an object that is not a
    // complex type, and when it cannot be loaded.
    bool readObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }
    const std::string& getClassName() const { return m_className; }

protected:
    ~CArchiveBasedDeviceReader() override = default;

private:
    std::string m_fileName;
    std::string m_className;
    CStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
