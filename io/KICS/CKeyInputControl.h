#pragma once
// Turns the simulated keys of the emulator's simulation window (bus messages 9 and 10) into key
// messages for the subscribers of each key code, one key message per bus message, in the bus's
// order. Listens from the start of its statechart until the termination is prepared; the
// terminate event then ends the statechart. Thread: its manager's thread, where it is made and
// where the bus messages arrive through its event queue. Owned by its manager.
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/KICI/IKeyInputControl.h"
#include "messaging/MSBI/CMsgBusClient.h"

#include <cstdint>
#include <memory>

class FwThread;

namespace KICS {

class CKeyInputControl_rootState;
class CKeyInputControl_uninitialized;
class CKeyInputControl_Listening;
class CKeyInputControl_initialized;

class CKeyInputControl : public MSBI::CMsgBusClient,
                         public KICI::IKeyInputControl,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender {
public:
    explicit CKeyInputControl(FwThread* thread);
    ~CKeyInputControl() override;

    // Events to the statechart, and key messages.
    using MSBI::CMsgBusClient::send;
    using KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender::send;

    const char* getHandlerName() const override { return "KICS::CKeyInputControl"; }
    void onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed& message) override;
    void onMsgSimKeyReleased(const MSBI::CMsgSimKeyReleased& message) override;

    // True while it listens to the bus (for tests and traces).
    bool isListening() const;

private:
    friend class CKeyInputControl_Listening;
    friend class CKeyInputControl_uninitialized;

    void enterListening();
    void exitListening();
    std::int32_t onListening(std::int32_t eventId);
    std::int32_t onUninitialized(std::int32_t eventId);

    std::unique_ptr<CKeyInputControl_rootState> m_root;
    std::unique_ptr<CKeyInputControl_Listening> m_listening;
    std::unique_ptr<CKeyInputControl_initialized> m_initialized;
    std::unique_ptr<CKeyInputControl_uninitialized> m_uninitialized;
};

} // namespace KICS
