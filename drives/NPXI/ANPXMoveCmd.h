#pragma once
// The base of the needle position X's waiting move commands: a move to a target in steps that
// succeeds at once when the axis reports that position already, and otherwise sends its move and
// waits until a state message reports exactly the target. A target that the axis never reaches
// keeps it waiting until the script ends it; a state without a position completes nothing.
// Thread: as every command; its state receiver is made on the session's thread at the first wait.
// Owned by its script, or by the pop command that made it.
#include "commands/CMDI/messages/CWaitingReceiver.h"
#include "commands/CMDI/core/ICmd.h"

#include <cstdint>

namespace NPXI {

class CMsgNPXStateChanged;

class ANPXMoveCmd : public CMDI::ICmd {
public:
    ~ANPXMoveCmd() override;

protected:
    ANPXMoveCmd();
    explicit ANPXMoveCmd(std::int32_t behavior);

    // Moves to the target (steps): see the class comment.
    void moveTo(std::int32_t target);
    // Sends the command's move message to the target.
    virtual void sendMove(std::int32_t target) = 0;
    void onTerminate() override;

    // 0: the move waits for the main shaft's window; any other value drops the pending moves and
    // starts at once. Passed on unchanged.
    std::int32_t m_behavior = 0;

private:
    class CStateReceiver;

    void onState(const CMsgNPXStateChanged& state);

    std::int32_t m_target = 0;
    CMDI::CWaitingReceiver<CStateReceiver> m_receiver;
};

} // namespace NPXI
