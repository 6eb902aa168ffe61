#pragma once
// The events of the UI statecharts. Each is posted to a reactive UI object and deleted by its
// thread after dispatch; an event that carries a confirmation-token handle drops it when it is
// deleted, which may complete the step. evUICIDispatchMsg holds one reference on its bus message:
// the state that dispatches it takes the message over, and an event discarded without being
// dispatched releases it.
// The life-cycle events 24801-24807 drive IUIReactive and IUIReactiveAndMsgHandler; 24808-24813
// belong to the application statecharts (main application and sub-applications).
#include "framework/statecharts/FwEvent.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"

#include <cstdint>

namespace MSBI {
class IMsg;
} // namespace MSBI

namespace UICI {

// An event that carries the handle of a step's token.
class CUIStepEvent : public FwEvent {
public:
    CUIStepEvent(std::int32_t id, CUIConfirmationTokenHandle handle) : FwEvent(id), m_handle(handle) {}
    const CUIConfirmationTokenHandle& getHandle() const { return m_handle; }

private:
    CUIConfirmationTokenHandle m_handle;
};

class evUICIInitialize : public CUIStepEvent {
public:
    static constexpr std::int32_t kId = 24801;
    explicit evUICIInitialize(CUIConfirmationTokenHandle handle) : CUIStepEvent(kId, handle) {}
};

class evUICIDeInitialize : public CUIStepEvent {
public:
    static constexpr std::int32_t kId = 24802;
    explicit evUICIDeInitialize(CUIConfirmationTokenHandle handle) : CUIStepEvent(kId, handle) {}
};

class evUICIStart : public FwEvent {
public:
    static constexpr std::int32_t kId = 24803;
    evUICIStart() : FwEvent(kId) {}
};

class evUICITerminate : public FwEvent {
public:
    static constexpr std::int32_t kId = 24804;
    evUICITerminate() : FwEvent(kId) {}
};

class evUICIConfirmDone : public FwEvent {
public:
    static constexpr std::int32_t kId = 24805;
    evUICIConfirmDone() : FwEvent(kId) {}
};

class evUICIConfirmFailed : public FwEvent {
public:
    static constexpr std::int32_t kId = 24806;
    evUICIConfirmFailed() : FwEvent(kId) {}
};

class evUICIDispatchMsg : public FwEvent {
public:
    static constexpr std::int32_t kId = 24807;
    // Takes over one reference on the message, which the poster took.
    explicit evUICIDispatchMsg(const MSBI::IMsg* message) : FwEvent(kId), m_message(message) {}
    // Releases the message unless it was taken.
    ~evUICIDispatchMsg() override;
    // The message with its reference, which the caller now holds; null once taken.
    const MSBI::IMsg* takeMessage();

private:
    const MSBI::IMsg* m_message;
};

class evUICIEnterRunMode : public CUIStepEvent {
public:
    static constexpr std::int32_t kId = 24808;
    evUICIEnterRunMode(std::int32_t runMode, std::int32_t subMode, CUIConfirmationTokenHandle handle)
        : CUIStepEvent(kId, handle), m_runMode(runMode), m_subMode(subMode)
    {
    }
    std::int32_t getRunMode() const { return m_runMode; }
    std::int32_t getSubMode() const { return m_subMode; }

private:
    std::int32_t m_runMode;
    std::int32_t m_subMode;
};

class evUICIStartRunMode : public FwEvent {
public:
    static constexpr std::int32_t kId = 24809;
    evUICIStartRunMode() : FwEvent(kId) {}
};

class evUICIPrepareModeChange : public CUIStepEvent {
public:
    static constexpr std::int32_t kId = 24810;
    explicit evUICIPrepareModeChange(CUIConfirmationTokenHandle handle) : CUIStepEvent(kId, handle) {}
};

// Defined for completeness of the numbering; nothing posts or handles it.
class evUICIUpdateDelayed : public FwEvent {
public:
    static constexpr std::int32_t kId = 24811;
    evUICIUpdateDelayed() : FwEvent(kId) {}
};

class evUICIEnterSetup : public FwEvent {
public:
    static constexpr std::int32_t kId = 24812;
    evUICIEnterSetup() : FwEvent(kId) {}
};

class evUICIExitSetup : public FwEvent {
public:
    static constexpr std::int32_t kId = 24813;
    evUICIExitSetup() : FwEvent(kId) {}
};

} // namespace UICI
