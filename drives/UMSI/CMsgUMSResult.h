#pragma once
// The main-shaft drive's answer to a move order (CMsgUMSMoveToWindow): Id is the order's serial
// number; State (EUMSResultState) under way while the shaft turns towards the window, finished
// when the order has ended, failed for Reason; Left the rotations still to go. Built on the drive's thread, handled on the
// orderer's.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace UMSI {

// What became of an order.
enum EUMSResultState : std::int32_t {
    eUMSResult_Failed = -1,
    eUMSResult_Finished = 0,
    eUMSResult_UnderWay = 1,
};

// Why an order ended.
enum EUMSError : std::int32_t {
    eUMSError_None = 0,
    eUMSError_Blocking = 1,
    eUMSError_Current = 2,
    eUMSError_Replaced = 3,
    eUMSError_Startdisabled = 4,
    // With State -1: the upper-shaft safety refused the move; with State 0: a soft stop ended it.
    eUMSError_UpperShaftSafety = 5,
    eUMSError_Exception = 6,
};

class CMsgUMSResult : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgUMSResult, onMsgUMSResult)

    CMsgUMSResult() = default;
    CMsgUMSResult(std::int32_t id, std::int32_t state, std::uint32_t left, std::int32_t reason)
        : m_id(id), m_state(state), m_left(left), m_reason(reason)
    {
    }

    std::int32_t getId() const { return m_id; }
    std::int32_t getState() const { return m_state; }
    std::uint32_t getLeft() const { return m_left; }
    std::int32_t getReason() const { return m_reason; }

private:
    std::int32_t m_id = 0;
    std::int32_t m_state = 0;
    std::uint32_t m_left = 0;
    std::int32_t m_reason = 0;
};

} // namespace UMSI
