#pragma once
// The storage-device manager: the machine's storage devices by name. The devices stay their
// creators'. Thread: any; one lock guards the table. Installed as SDDI::IDeviceMGR by the
// start-up, which deletes it in its tear-down.
#include "persistence/SDDI/IDeviceMGR.h"

#include <map>
#include <mutex>

namespace SDD {

class CDeviceMGR : public SDDI::IDeviceMGR {
public:
    CDeviceMGR() = default;

    void registerDevice(SDDI::ILogicDevice* device) override;
    void unregisterDevice(SDDI::ILogicDevice* device) override;
    SDDI::ILogicDevice* findDevice(const std::string& name) const override;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, SDDI::ILogicDevice*> m_devices;
};

} // namespace SDD
