#pragma once
// The drive-start delayer of the sewing UI controller: start begins a 600 ms delay (a start while
// it runs does not restart it), at whose end the controller's onDriveStartDelayElapsed runs.
// Made by the controller at the first activation of the security circuit, deleted in its
// terminateThings. Thread: the controller's.
#include "framework/statecharts/FwReactive.h"
#include "ui/UICSew/CUICSewControl.h"

#include <memory>

namespace UICSew {

class CDriveStartDelayer_ROOT;
class CDriveStartDelayer_stopped;
class CDriveStartDelayer_started;

class CUICSewControl::CDriveStartDelayer : public FwReactive {
public:
    static constexpr std::int32_t kTimeoutId = 1;

    // Builds the states and starts the behaviour: stopped when the constructor returns.
    CDriveStartDelayer(CUICSewControl* control, FwThread* thread);
    ~CDriveStartDelayer() override;

    // Posts evUICSewEscape to itself.
    void start();
    bool startBehavior() override;
    bool isRunning() const;
    CUICSewControl* getControl() const { return m_control; }

private:
    CUICSewControl* m_control;
    std::unique_ptr<CDriveStartDelayer_ROOT> m_root;
    std::unique_ptr<CDriveStartDelayer_stopped> m_stopped;
    std::unique_ptr<CDriveStartDelayer_started> m_started;
};

} // namespace UICSew
