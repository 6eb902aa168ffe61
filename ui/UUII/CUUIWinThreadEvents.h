#pragma once
// The events of the UI thread's own statechart and loop. Each is sent to the thread's reactive
// part and freed by the loop after dispatch; an event that carries a token releases its reference
// when it is destroyed. evUUIGkMessage is taken out by the loop and never dispatched.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <utility>

namespace UUII {

class CGkMessage;
class IUUIWinMsgAdapter;

constexpr std::int32_t kEvUUIStartWinLoop = 28401;
constexpr std::int32_t kEvUUITerminateWinThread = 28402;
constexpr std::int32_t kEvUUIGkMessage = 28403;
constexpr std::int32_t kEvUUITerminateWinLoop = 28404;
constexpr std::int32_t kEvUUIPrepareTerminateWinLoop = 28405;

// Installs the adapter whose window loop then runs on the thread. Pool of 8.
class evUUIStartWinLoop : public FwEvent {
    MMU_POOLED_CLASS
    evUUIStartWinLoop(IUUIWinMsgAdapter* adapter, SYMI::CConfirmationTokenPtr token)
        : FwEvent(kEvUUIStartWinLoop), m_adapter(adapter), m_token(std::move(token))
    {
    }
    IUUIWinMsgAdapter* m_adapter;
    SYMI::CConfirmationTokenPtr m_token;
};

// Ends the UI thread: its statechart terminates and the loop ends the thread. Framework memory.
class evUUITerminateWinThread : public FwEvent {
public:
    evUUITerminateWinThread() : FwEvent(kEvUUITerminateWinThread) {}
};

// The turn of one pending kit message in the thread's queue. Pool of 500.
class evUUIGkMessage : public FwEvent {
    MMU_POOLED_CLASS
    explicit evUUIGkMessage(CGkMessage* node) : FwEvent(kEvUUIGkMessage), m_node(node) {}
    // Deletes the node, which leaves the pending list.
    ~evUUIGkMessage() override;
    CGkMessage* m_node;
};

// Ends the window loop: the kit is sent its close message. Pool of 8.
class evUUITerminateWinLoop : public FwEvent {
    MMU_POOLED_CLASS
    evUUITerminateWinLoop() : FwEvent(kEvUUITerminateWinLoop) {}
};

// Hands the token of the prepare-terminate step to the window loop. Pool of 8.
class evUUIPrepareTerminateWinLoop : public FwEvent {
    MMU_POOLED_CLASS
    explicit evUUIPrepareTerminateWinLoop(SYMI::CConfirmationTokenPtr token)
        : FwEvent(kEvUUIPrepareTerminateWinLoop), m_token(std::move(token))
    {
    }
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace UUII
