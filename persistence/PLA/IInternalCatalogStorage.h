#pragma once
// What the catalog node factories of an internal device need of the device: the name under which
// the device's child lists are stored (a class of the class catalog), the object id of its top
// list, and the storage handler through which every list is loaded and stored. The internal
// device implements it; tests stand in for it. The device outlives its factories.
#include <cstdint>
#include <string>

namespace PLA {

class CStorageHandler;

class IInternalCatalogStorage {
public:
    virtual ~IInternalCatalogStorage() = default;

    // The device family's name, for example "INTERN_SEW_STITCHES".
    virtual const std::string& getDeviceName() const = 0;
    // 1, 2 or 3: the object id of the device's top list.
    virtual std::int32_t getLevel() const = 0;
    // The storage handler of the persistence; never null.
    virtual CStorageHandler* getStorageHandler() const = 0;
    // The machine path below "V:\" of the folder that holds the device's own folder, for example
    // "EBY_DATA\INTERN_EBY_DESIGNS"; empty for a device that keeps no files of its own.
    virtual const std::string& getParentPath() const;

protected:
    IInternalCatalogStorage() = default;
    IInternalCatalogStorage(const IInternalCatalogStorage&) = default;
    IInternalCatalogStorage& operator=(const IInternalCatalogStorage&) = default;
};

} // namespace PLA
