#pragma once
// The production-test status lamps: one value model per test id, made on first use and fed by
// the bus message MsgPTStatus (test id, visible flag, state). A lamp's value is the state; it is
// active in state 2, selected in state 1 and visible while the flag is set.
// Life: the map holds one reference per model until the de-initialisation; the owner deletes the
// factory after its terminate step.
// Thread: the UI thread (the statechart's); bus messages arrive there as events of its own.
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <map>

namespace UICSrc {

class CUICSrcModelPTStatusFactory : public UICI::IUIReactiveAndMsgHandler {
public:
    class CUICSrcModelPTStatus : public UIF::CUIFValueModel {
    public:
        explicit CUICSrcModelPTStatus(std::int32_t testId) : m_testId(testId) {}
        // Stores both and tells the observers when either differs.
        void take(bool visible, std::int32_t state);

        std::int32_t getTestId() const { return m_testId; }
        float getValue() override { return static_cast<float>(m_state); }
        bool isActive() override { return m_state == 2; }
        bool isSelected() override { return m_state == 1; }
        bool isVisible() override { return m_visible; }

    private:
        std::int32_t m_testId;
        bool m_visible = false;
        std::int32_t m_state = 0;
    };

    explicit CUICSrcModelPTStatusFactory(FwThread* thread);
    ~CUICSrcModelPTStatusFactory() override;

    const char* getHandlerName() const override { return "CUICSrcModelPTStatusFactory"; }

    // The model of the test id, made invisible with state 0 when there is none yet.
    CUICSrcModelPTStatus* getModel(std::int32_t testId);

    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Lets every model go.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    void terminateThings() override {}
    void onMsgPTStatus(const MSBI::CMsgPTStatus& message) override;

    std::size_t getModelCount() const { return m_models.size(); }

private:
    void releaseModels();

    std::map<std::int32_t, CUICSrcModelPTStatus*> m_models;
};

} // namespace UICSrc
