#pragma once
// A key that can be held at power-on to choose the start-up mode (the service key,
// VFM::eFunctionService, and the calibration key, VFM::eFunctionCalibration). Its statechart records whether the key's virtual function was
// called; the start-up investigation asks isPressed, which is true while the Control key of the
// PC keyboard is held. The program learns that from a command-line switch, and tests set it.
// Thread: the machine controller's. Owned by the start-up mode investigator.
#include "framework/SYMI/CConfirmationToken.h"
#include "io/VFM/IVirtualFunctionCB.h"
#include "messaging/TCSI/CObservableReactive.h"

#include <atomic>
#include <cstdint>
#include <memory>

class FwThread;

namespace VFM {
class CKeyCodeHandler;
}

namespace MAC {

class CStartupKeyStateStates;

class CStartupKeyState : public TCSI::CObservableReactive, public VFM::IVirtualFunctionCB {
public:
    // A missing thread or handler is a programming error (assertion).
    CStartupKeyState(std::int32_t functionCode, VFM::CKeyCodeHandler* handler, FwThread* thread);
    ~CStartupKeyState() override;

    // Traces a Warning when no key-input control is there.
    void resolveRelations();
    // Starts the statechart and registers with the key-code handler; a statechart that does not
    // start fails the token.
    void start(const SYMI::CConfirmationTokenPtr& token);
    // Queues the end of the key: it leaves the handler; the token (may be empty) goes with the event.
    void deinitialize(SYMI::CConfirmationTokenPtr token);

    // VFM::IVirtualFunctionCB
    void onVirtualFunction() override;
    int getDelegatorIndex() override { return m_delegatorIndex; }
    void setDelegatorIndex(int index) override { m_delegatorIndex = index; }

    // True while the Control key is held, whatever the key's code and state.
    bool isPressed() const;
    // Whether the Control key is held: set by the program from its command line, or by a test.
    static void setControlKeyHeld(bool held) { s_controlKeyHeld.store(held); }

    std::int32_t getFunctionCode() const { return m_functionCode; }
    // "NotPressed", "Pressed" or "Deinitialized"; "" before the start. For tests.
    const char* getStateName() const;

private:
    friend class CStartupKeyStateStates;

    std::int32_t onWorking(std::int32_t eventId);
    std::int32_t onNotPressed(std::int32_t eventId);

    static inline std::atomic<bool> s_controlKeyHeld{false};

    std::int32_t m_functionCode;
    VFM::CKeyCodeHandler* m_handler;
    int m_delegatorIndex = 0;
    bool m_registered = false;
    std::unique_ptr<CStartupKeyStateStates> m_states;
};

} // namespace MAC
