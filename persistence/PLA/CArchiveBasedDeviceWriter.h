#pragma once
// Writes the object of one entry of an archive-based internal device as the stored object of the
// entry's class and object id (the storage handler's store, waited for). Handed to the client in
// a counted reference; the device keeps none. Thread: the writing one, which must not be the
// persistence thread.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <string>

namespace PLA {

class CStorageHandler;

class CArchiveBasedDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // For the class factory: a writer of no object, which writes nothing.
    CArchiveBasedDeviceWriter() = default;
    // The class is the entry's KVD_PERSISTENT_CLASS_NAME or its folder's name, the object id its
    // KVD_PERSISTENT_OBJECT_ID. A missing entry, handler, class or object-id property is a
    // programming error (assertion).
    CArchiveBasedDeviceWriter(const PCC::CatalogEntryPtr& entry, CStorageHandler* storageHandler);

    // Registers the creator of "ARCHIVE_BASESD_DEVICE_WRITER" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "ARCHIVE_BASESD_DEVICE_WRITER"; }
    // "ClassName".
    void serialize(SERI::ISerContext& context) override;
    // Gives the object the entry's object id and stores it; false without storing for an object
    // that is not a complex type or an object id of 0, and when the store failed.
    bool writeObject(SERI::ISerializable& object) override;

    const std::string& getClassName() const { return m_className; }

protected:
    ~CArchiveBasedDeviceWriter() override = default;

private:
    std::string m_className;
    CStorageHandler* m_storageHandler = nullptr;
};

} // namespace PLA
