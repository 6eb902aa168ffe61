#pragma once
// The move context of a script session: the positioning commands of one script share one move
// through it. It sends the move orders, follows the answers to the last one (State, Reason, Left)
// and tells its one callback, the command that set it last. Its result receiver stays registered
// while it lives. Thread: the session's (made there by the first command that needs it). Owned by
// the session.
#include "commands/CMDI/core/ICmdContext.h"
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"

#include <cstdint>
#include <string>

namespace UMSI {

class IUMSCmdContextCB;

class CUMSCmdContext : public CMDI::ICmdContext,
                       public CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                       public CMsgUMSResult::CMsgUMSResultReceiver {
public:
    CUMSCmdContext() = default;
    // Lets its callback go.
    ~CUMSCmdContext() override;

    // Sends the order and follows it from now on; its serial number.
    std::uint32_t sendMoveToWindow(const std::string& windowName, bool softStop, std::int32_t direction,
                                   std::uint32_t rotations, std::uint32_t speed);
    // Replaces the callback (null: none).
    void setCallback(IUMSCmdContextCB* callback);
    std::int32_t getState() const { return m_state; }
    std::int32_t getReason() const { return m_reason; }
    std::uint32_t getLeft() const { return m_left; }

    void onMsgUMSResult(CMsgUMSResult* message) override;

private:
    std::uint32_t m_lastMoveId = 0;
    std::uint32_t m_left = 0;
    std::int32_t m_reason = 0;
    std::int32_t m_state = 0;
    IUMSCmdContextCB* m_callback = nullptr;
};

} // namespace UMSI
