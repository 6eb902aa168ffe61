#pragma once
// The manager of the manual speed sensor (foot control, start/stop and kickback keys, speed
// slider): makes the sensor on its thread, its observers when relations are resolved, configures
// them from "MSS_ManualSpeedSensor", "MSS_FootControlSensorObserver" and SRC_CALIBRATION_SSU, and
// prepares the input pollers and starts the statecharts at initialisation.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace MSSZB2 {

class CManualSpeedSensor;

class CManualSpeedSensorMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CManualSpeedSensorMGR();
    ~CManualSpeedSensorMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CManualSpeedSensorMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CManualSpeedSensorMGR* getInstance();

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    // Fails on a configuration the sensor cannot work with (see CManualSpeedSensor).
    bool doReadConfiguration() override;
    void doInitialize(Token token) override;
    // Ends the input pollers; the step is done once each has stopped.
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;

    CManualSpeedSensor* getSensor() const { return m_sensor.get(); }

private:
    std::unique_ptr<CManualSpeedSensor> m_sensor;
};

} // namespace MSSZB2
