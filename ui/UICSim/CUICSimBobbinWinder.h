#pragma once
// Plays the bobbin of the emulated bobbin winder: while the winder's motor runs and the bobbin
// holds some thread, it raises the item "BobbinWinderFillLevel" by 0.2 once a second up to 1.0.
// Thread: the UI thread (its timer and models deliver there). Owned by the simulation
// sub-application.
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UIF/models/CUIFModelCB.h"

namespace UICSim {

class CUICSimModelPFEItem;

class CUICSimBobbinWinder : public UIF::CUIFModelCB, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    CUICSimBobbinWinder();
    ~CUICSimBobbinWinder() override;
    CUICSimBobbinWinder(const CUICSimBobbinWinder&) = delete;
    CUICSimBobbinWinder& operator=(const CUICSimBobbinWinder&) = delete;

    // A change of the fill level or the motor: starts or stops the one-second timer.
    void modelChanged() override;
    // One second of winding: asks the emulator for 0.2 more thread, at most 1.0.
    void onTimeout(MSGI::CMsgTimer* message) override;

    bool isRunning() const { return m_running; }
    CUICSimModelPFEItem* getFillLevelModel() const { return m_fillLevel; }
    CUICSimModelPFEItem* getMotorModel() const { return m_motor; }

private:
    bool m_running = false;
    CUICSimModelPFEItem* m_fillLevel;
    CUICSimModelPFEItem* m_motor;
};

} // namespace UICSim
