#pragma once
// Script command that waits for a needle-bar clutch state: it succeeds at once when the last state
// message says "Clutched" (a clutch with no state message yet counts as clutched), else it waits
// for a CMsgNBCStateChanged that does. "TimeoutMs" 0 does not wait (the command fails), above 0
// limits the wait (the command then fails), below 0 waits without limit; default 1.
// Thread: as every command; its state receiver is made on the session's thread at the first wait.
// Owned by its script.
#include "commands/CMDI/flow/CCmdAwaitState.h"
#include "commands/CMDI/messages/CWaitingReceiver.h"

#include <cstdint>

namespace NBCI {

class CMsgNBCStateChanged;

class CCmdNBCState : public CMDI::CCmdAwaitState {
public:
    static constexpr const char* kClassName = "CCmdNBCState";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNBCState();
    ~CCmdNBCState() override;

    const char* getName() const override { return kClassName; }
    // "Clutched" (bool, default false), then "TimeoutMs" (whole number, default 1).
    void serialize(SERI::ISerContext& context) override;

protected:
    void startListening() override;
    void stopListening() override;
    bool holdsNow() const override;

private:
    class CStateReceiver;

    bool m_clutched = false;
    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace NBCI
