#pragma once
// The OK and Cancel buttons with which the operator confirms a service or production test's
// result: two presentation models that follow the test state reported on the bus (OK visible
// only when the test passed, Cancel unless it runs or steps) and two actions that send the
// confirmation (OK or Cancelled) while the machine is in Service or ProductionTest.
// Life: the factory holds one reference on each of the four from create until its terminate step;
// its owner deletes it after that.
// Thread: the UI thread (the statechart's); bus messages arrive there as events of its own.
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "machine/MACI/CMsgMACChangeSystemMode.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICSrc {

class CUICSrcPTUserConfirmationFactory : public UICI::IUIReactiveAndMsgHandler {
public:
    // A button's model: it keeps the test state and tells its observers when it changes.
    class CUICSrcModelPTUserConfirmation : public UIF::CUIFPresentationModel {
    public:
        void takeState(std::int32_t state);
        std::int32_t getState() const { return m_state; }

    private:
        std::int32_t m_state = 0;
    };
    // Visible exactly when the test passed.
    class CUICSrcModelPTUserOKConfirmation : public CUICSrcModelPTUserConfirmation {
    public:
        bool isVisible() override { return getState() == 3; }
    };
    // Visible unless the test runs or steps.
    class CUICSrcModelPTUserCancelConfirmation : public CUICSrcModelPTUserConfirmation {
    public:
        bool isVisible() override { return getState() != 1 && getState() != 2; }
    };
    // Sends the confirmation while the machine is in Service (2) or ProductionTest (4).
    class CUICSrcActionPTUserConfirmation : public UICI::IUIAction,
                                            public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
                                            public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender {
    public:
        explicit CUICSrcActionPTUserConfirmation(std::int32_t confirmation) : m_confirmation(confirmation) {}
        void execute(float argument) override;

    private:
        std::int32_t m_confirmation;
    };
    class CUICSrcActionPTUserOKConfirmation : public CUICSrcActionPTUserConfirmation {
    public:
        CUICSrcActionPTUserOKConfirmation() : CUICSrcActionPTUserConfirmation(0) {}
    };
    class CUICSrcActionPTUserCancelConfirmation : public CUICSrcActionPTUserConfirmation {
    public:
        CUICSrcActionPTUserCancelConfirmation() : CUICSrcActionPTUserConfirmation(1) {}
    };

    explicit CUICSrcPTUserConfirmationFactory(FwThread* thread);
    ~CUICSrcPTUserConfirmationFactory() override;

    const char* getHandlerName() const override { return "CUICSrcPTUserConfirmationFactory"; }

    // The OK model, the Cancel model, the OK action and the Cancel action, one reference each.
    bool create() override;
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    // Lets the four go.
    void terminateThings() override;

    // The OK model and then the Cancel model take the reported state.
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;
    // The Cancel model and then the OK model go back to "not yet started".
    void resetConfirmation();

    CUICSrcModelPTUserOKConfirmation* getModelOK() const { return m_modelOK; }
    CUICSrcModelPTUserCancelConfirmation* getModelCancel() const { return m_modelCancel; }
    CUICSrcActionPTUserOKConfirmation* getActionOK() const { return m_actionOK; }
    CUICSrcActionPTUserCancelConfirmation* getActionCancel() const { return m_actionCancel; }

private:
    void releaseAll();

    CUICSrcModelPTUserOKConfirmation* m_modelOK = nullptr;
    CUICSrcModelPTUserCancelConfirmation* m_modelCancel = nullptr;
    CUICSrcActionPTUserOKConfirmation* m_actionOK = nullptr;
    CUICSrcActionPTUserCancelConfirmation* m_actionCancel = nullptr;
};

} // namespace UICSrc
