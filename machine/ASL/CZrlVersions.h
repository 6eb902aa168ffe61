#pragma once
// What the machine knows of the attached stitch-regulator foot: its identification texts, its
// firmware versions and the resolutions of its movement sensor (millimetres per count). Every
// setter publishes the value at once as the parameter-changed notice of the foot's parameter
// (441 to 448), even when it did not change; the object never reads the parameters back.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <string>

namespace ASL {

class CZrlVersions : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr std::uint16_t kSerialNumberId = 441;       // ZRL_SERIALNUMBER
    static constexpr std::uint16_t kChassisNumberId = 442;      // ZRL_CHASSISNUMBER
    static constexpr std::uint16_t kProductionDateId = 443;     // ZRL_PRODUCTIONDATE
    static constexpr std::uint16_t kBootloaderVersionId = 444;  // ZRL_BOOTLOADERVERSION
    static constexpr std::uint16_t kApplicationVersionId = 445; // ZRL_APPLICATIONVERSION
    static constexpr std::uint16_t kSensorResolutionXId = 446;  // ZRL_SENSORRESOLUTION_X
    static constexpr std::uint16_t kSensorResolutionYId = 447;  // ZRL_SENSORRESOLUTION_Y
    static constexpr std::uint16_t kHardwareRevisionId = 448;   // ZRL_HARDWAREREVISION

    CZrlVersions() = default;

    void setApplicationVersion(const char* text) { publish(m_applicationVersion, text, kApplicationVersionId); }
    void setBootloaderVersion(const char* text) { publish(m_bootloaderVersion, text, kBootloaderVersionId); }
    void setChassisNumber(const char* text) { publish(m_chassisNumber, text, kChassisNumberId); }
    void setHardwareRevision(const char* text) { publish(m_hardwareRevision, text, kHardwareRevisionId); }
    void setProductionDate(const char* text) { publish(m_productionDate, text, kProductionDateId); }
    void setSerialNumber(const char* text) { publish(m_serialNumber, text, kSerialNumberId); }
    void setSensorResolutionX(float value) { publish(m_sensorResolutionX, value, kSensorResolutionXId); }
    void setSensorResolutionY(float value) { publish(m_sensorResolutionY, value, kSensorResolutionYId); }

    std::string getApplicationVersion() const { return m_applicationVersion; }
    std::string getBootloaderVersion() const { return m_bootloaderVersion; }
    std::string getChassisNumber() const { return m_chassisNumber; }
    std::string getHardwareRevision() const { return m_hardwareRevision; }
    std::string getProductionDate() const { return m_productionDate; }
    std::string getSerialNumber() const { return m_serialNumber; }
    float getSensorResolutionX() const { return m_sensorResolutionX; }
    float getSensorResolutionY() const { return m_sensorResolutionY; }

    // Empties every field and publishes each: serial number, chassis number, production date,
    // bootloader version, application version, resolution X, resolution Y, hardware revision.
    void clear();

private:
    void publish(std::string& field, const char* text, std::uint16_t id);
    void publish(float& field, float value, std::uint16_t id);

    std::string m_applicationVersion;
    std::string m_bootloaderVersion;
    std::string m_chassisNumber;
    std::string m_hardwareRevision;
    std::string m_productionDate;
    float m_sensorResolutionX = 0.0f;
    float m_sensorResolutionY = 0.0f;
    std::string m_serialNumber;
};

} // namespace ASL
