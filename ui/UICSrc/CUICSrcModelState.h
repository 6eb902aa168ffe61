#pragma once
// The state of the running service test as a value model (range 0 to 4): 0 not yet started,
// 1 running, 2 stepping, 3 passed, 4 failed; selected while the test runs or steps. The service
// screens bind it; the setup sub-application resets it when its run mode starts.
// This is the least form the setup package needs: the state starts at 0 and reset brings it back
// there. Following the test's responses on the bus comes with the service UI.
// Thread: the UI thread. Counted: the thing tree holds its reference from create to terminate.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

class FwThread;

namespace UICSrc {

class CUICSrcModelState : public UICI::IUIThing, public UIF::CUIFValueModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr std::int32_t kNotYetStarted = 0;
    static constexpr std::int32_t kRunning = 1;
    static constexpr std::int32_t kStepping = 2;
    static constexpr std::int32_t kPassed = 3;
    static constexpr std::int32_t kFailed = 4;

    // The thread its statechart will run on (null: the sub-application's); not used yet.
    explicit CUICSrcModelState(FwThread* thread);
    ~CUICSrcModelState() override = default;

    // One reference on the model from create to terminate.
    bool create() override;
    void terminate() override;

    // Back to "not yet started"; the observers are told.
    virtual void reset();
    // The value model part that screens bind.
    UIF::CUIFValueModel* getValueModel() { return this; }
    std::int32_t getState() const { return m_state; }

    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 4.0F; }
    float getValue() override { return static_cast<float>(m_state); }
    bool isSelected() override { return isTestActive(); }

protected:
    // Running or stepping.
    bool isTestActive() const { return m_state == kRunning || m_state == kStepping; }

private:
    std::int32_t m_state = kNotYetStarted;
};

} // namespace UICSrc
