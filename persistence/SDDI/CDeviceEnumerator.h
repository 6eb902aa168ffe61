#pragma once
// A list of logic devices, in registration order, as the storage-device manager hands it to a
// notification callback. Owns the list, not the devices (the manager does). Thread: its owner's.
#include <memory>
#include <vector>

namespace SDDI {

class ILogicDevice;

class CDeviceEnumerator {
public:
    using Devices = std::vector<ILogicDevice*>;
    using Iterator = Devices::const_iterator;

    // A null list is a programming error (assertion).
    explicit CDeviceEnumerator(std::unique_ptr<Devices> devices);

    // Sets the iterator to the first device.
    void getIterator(Iterator& iterator) const;
    bool hasNext(const Iterator& iterator) const;
    // The device at the iterator, which moves on; null at the end, where it stays.
    ILogicDevice* getNext(Iterator& iterator) const;

private:
    std::unique_ptr<Devices> m_devices;
};

} // namespace SDDI
