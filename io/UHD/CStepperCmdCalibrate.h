#pragma once
// A calibration run of the axis: a run of a signed number of steps (against a stop, for
// example), after which the axis stands at a known position. When the executor reports the end
// of the run, the command lets the motor settle for 10 ms of machine time, then writes the
// position after calibration into the axis handler's position variable and only then reports
// done. A newer calibration with the same executor and trigger merges into it. Objects come from
// a pool of 32 ("CStepperCmdCalibrate").
// Thread: built on the axis handler's framework thread, where the settling time ends.
#include "framework/MMU/PooledClass.h"
#include "io/UHD/IStepperCmd.h"
#include "messaging/MSGI/CMsgTimer.h"

namespace UHD {

class CStepperCmdCalibrate : public IStepperCmd, public MSGI::CMsgTimer::CMsgTimerReceiver {
    MMU_POOLED_CLASS

    // The settling time between the end of the run and the report (milliseconds).
    static constexpr std::uint32_t kSettleMs = 10;

    // executor must be given (programming error otherwise); position: the axis handler's
    // position variable, written when the run is done (borrowed).
    CStepperCmdCalibrate(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                         MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy, int positionAfterCalibration,
                         int calibrationSteps, int* position);

    bool merge(IStepperCmd* newer) override;
    int getTargetPosition() override { return m_positionAfterCalibration; }
    // The time of the run plus the settling time; 0 without strategy.
    int getMoveTimeUs() override;
    int getDistance() override { return m_calibrationSteps; }
    MMU::CRcPtr<IOPI::IStepperRampStrategy> getRampStrategy() override;

    // The run has ended: starts the settling time.
    void onExecuted() override;
    // The settling time has passed: writes the position and reports done.
    void onTimeout(MSGI::CMsgTimer* message) override;

private:
    int m_calibrationSteps;
    int* m_position;
    int m_positionAfterCalibration;
    MMU::CRcPtr<IOPI::IStepperRampStrategy> m_strategy;
};

} // namespace UHD
