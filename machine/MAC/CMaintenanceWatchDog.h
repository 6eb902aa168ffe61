#pragma once
// Reminds of lubrication and service: once per start it compares the weighted stitches since the
// last lubrication and maintenance (the figures the machine observer published) with their
// intervals and, when one is exceeded, publishes by how much (KVD_STITCHES_OVER_MAINTENANCE or
// KVD_STITCHES_OVER_LUBRICATION), at most a warning limit of times per interval step. Its settings
// and warning counts are the stored object "MAC_CMaintenanceWatchDog". Thread: the machine
// controller's. Owned by the machine-controller manager.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PLAI {
class IPersistenceMGR;
}

namespace MAC {

class CMaintenanceWatchDog : public SERI::IComplexType,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "MAC_CMaintenanceWatchDog";

    const char* getName() const override { return kClassName; }
    // "LubricationStitchInterval", "LubricationWarningCount", "LubricationWarningLimit",
    // "ServiceStitchInterval", "ServiceWarningCount", "ServiceWarningLimit": longs.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // Loads the stored settings; none stored keeps the defaults. A warning limit below 1 counts
    // as 1, with a Warning trace.
    void readConfiguration();
    // The reminder check; runs once per object. Stores the object (through the persistence, and
    // waits) whenever a count changes.
    void check();

    // The persistence used; null: the registered one. For tests.
    void setPersistence(PLAI::IPersistenceMGR* persistence) { m_persistence = persistence; }

    std::int32_t getServiceWarningCount() const { return m_serviceWarningCount; }
    std::int32_t getLubricationWarningCount() const { return m_lubricationWarningCount; }
    std::int32_t getServiceWarningLimit() const { return m_serviceWarningLimit; }
    std::int32_t getLubricationWarningLimit() const { return m_lubricationWarningLimit; }

private:
    PLAI::IPersistenceMGR* persistence() const;
    void store();
    void holdLimitsAboveZero();

    std::uint16_t m_objectId = 1;
    std::int32_t m_lubricationStitchInterval = 180000;
    std::int32_t m_lubricationWarningCount = 0;
    std::int32_t m_lubricationWarningLimit = 3;
    std::int32_t m_serviceStitchInterval = 2000000;
    std::int32_t m_serviceWarningCount = 0;
    std::int32_t m_serviceWarningLimit = 3;
    bool m_checked = false;
    PLAI::IPersistenceMGR* m_persistence = nullptr;
};

} // namespace MAC
