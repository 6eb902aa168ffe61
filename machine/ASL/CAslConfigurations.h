#pragma once
// The one configuration object of the stitch regulator, stored as "ASL_CAslConfigurations": the
// regulator's retry limits, the stitch-length bounds and the names of its message boxes, and, as
// nested objects, the settings of the sensor-data regulation, of sewing with the foot and of the
// sensor test, which it reads into the objects bound to it. Every serialisation (read or write)
// pushes the resolution retry limit into the bound resolution requests.
// Thread: the stitch regulator's. Owned by the main statechart, which owns the bound objects too.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace ASL {

class CGetResolutionX;
class CGetResolutionY;
class CGetSensorData;
class CSewWithZrl;
class CTestZrlSensor;

class CAslConfigurations : public SERI::IComplexType {
public:
    CAslConfigurations() = default;

    const char* getName() const override { return "ASL_CAslConfigurations"; }
    // The eight own values (mandatory), then "ZRLCalculationConfiguration", "SEW_WITH_ZRL" and
    // "ZRLSensorTest"; a nested object that is not bound is declared without an object.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Micrometres.
    std::uint32_t getStitchLengthMax() const { return m_stitchLengthMax; }
    std::uint32_t getStitchLengthMin() const { return m_stitchLengthMin; }
    float getFootStitchWidth() const { return m_footStitchWidth; }
    std::uint16_t getResolutionRetryMax() const { return m_resolutionRetryMax; }
    std::uint16_t getStreamErrorRetryCounterMax() const { return m_streamErrorRetryCounterMax; }
    std::string getMsgZrlFootUpdateFailed() const { return m_msgZrlFootUpdateFailed; }
    std::string getMsgCheckZrlFoot() const { return m_msgCheckZrlFoot; }
    std::string getMsgRemoveFoot() const { return m_msgRemoveFoot; }

    void setResolutionXRequest(CGetResolutionX* request) { m_resolutionXRequest = request; }
    void setResolutionYRequest(CGetResolutionY* request) { m_resolutionYRequest = request; }
    void setSensorData(CGetSensorData* sensorData) { m_sensorData = sensorData; }
    void setSewWithZrl(CSewWithZrl* sewWithZrl) { m_sewWithZrl = sewWithZrl; }
    void setTestZrlSensor(CTestZrlSensor* testZrlSensor) { m_testZrlSensor = testZrlSensor; }

private:
    // Zero until a load sets them.
    std::uint32_t m_stitchLengthMax = 0;
    std::uint32_t m_stitchLengthMin = 0;
    float m_footStitchWidth = 0.0f;
    std::uint16_t m_resolutionRetryMax = 0;
    std::uint16_t m_streamErrorRetryCounterMax = 2;
    std::string m_msgZrlFootUpdateFailed;
    std::string m_msgCheckZrlFoot;
    std::string m_msgRemoveFoot;
    std::uint16_t m_objectId = 1;
    CGetResolutionX* m_resolutionXRequest = nullptr;
    CGetResolutionY* m_resolutionYRequest = nullptr;
    CGetSensorData* m_sensorData = nullptr;
    CSewWithZrl* m_sewWithZrl = nullptr;
    CTestZrlSensor* m_testZrlSensor = nullptr;
};

} // namespace ASL
