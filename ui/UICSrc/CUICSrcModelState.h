#pragma once
// The state of the running service test as a value model (range 0 to 4): 0 not yet started,
// 1 running, 2 stepping, 3 passed, 4 failed; selected while the test runs or steps. It follows the
// test's responses on the message bus (MsgSrcResponse) while it is ready, between a confirmed
// initialisation and the next de-initialisation; the service screens bind it, and the service and
// setup sub-applications reset it when a run mode starts. Setting a value does nothing here; the
// button models derived from it turn a set value into a test command on the bus.
// Life: the create step holds a reference on its own value model, the terminate step lets it go;
// the last release ends the statechart, after which the owner deletes the model.
// Thread: the UI thread (the statechart's): bus messages arrive there as events of its own.
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

class FwThread;

namespace UICSrc {

class CUICSrcModelState : public UICI::IUIReactiveAndMsgHandler, public UIF::CUIFValueModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr std::int32_t kNotYetStarted = 0;
    static constexpr std::int32_t kRunning = 1;
    static constexpr std::int32_t kStepping = 2;
    static constexpr std::int32_t kPassed = 3;
    static constexpr std::int32_t kFailed = 4;

    // The thread its statechart runs on (null: the one given to startOnThread later).
    explicit CUICSrcModelState(FwThread* thread);
    ~CUICSrcModelState() override = default;

    const char* getHandlerName() const override { return "CUICSrcModelState"; }

    // One reference on the model from create to terminate.
    bool create() override;
    void terminate() override;
    // The last reference went: the statechart takes its terminate step.
    void destroySelf() override;

    // Accepts the test responses of the bus; the token is released at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // No children to start or end.
    void startThings() override {}
    void terminateThings() override {}

    // The reported state of the test; the observers are told.
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;

    // Back to "not yet started"; the observers are told, also when it was there already.
    void resetState();
    // The value model part that screens bind.
    UIF::CUIFValueModel* getValueModel() { return this; }
    std::int32_t getState() const { return m_state; }

    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 4.0F; }
    float getValue() override { return static_cast<float>(m_state); }
    bool isSelected() override { return isTestActive(); }
    // The plain state model ignores a set value.
    void setValue(float /*value*/) override {}

protected:
    // Running or stepping.
    bool isTestActive() const { return m_state == kRunning || m_state == kStepping; }
    // Puts a MsgSrcCommand with the command (0 start, 1 step, 2 stop) on the message bus.
    static void sendCommand(std::int32_t command);

private:
    std::int32_t m_state = kNotYetStarted;
};

} // namespace UICSrc
