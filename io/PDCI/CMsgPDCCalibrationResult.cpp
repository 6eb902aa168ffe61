/*
 * Streams the id and the result of a calibration step, and at delivery copies both into
 * process-wide atomics that the static getters read without a message at hand.
 */
#include "io/PDCI/CMsgPDCCalibrationResult.h"

#include "messaging/MSGI/MsgClassDefinition.h"

#include <atomic>

namespace PDCI {

MSGI_DEFINE_MESSAGE(CMsgPDCCalibrationResult, 12)

namespace {

std::atomic<std::int32_t> g_lastMsgId{0};
std::atomic<bool> g_lastResult{false};

} // namespace

void CMsgPDCCalibrationResult::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MsgId", m_msgId);
    SERI::addSimple(context, "Result", m_result);
}

bool CMsgPDCCalibrationResult::deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key)
{
    // Stored before the hand-over, so a receiver that calls the getters finds this message's
    // values or newer ones.
    g_lastMsgId = m_msgId;
    g_lastResult = m_result;
    return IMessage::deliver(receivers, key);
}

std::int32_t CMsgPDCCalibrationResult::getLastMsgId()
{
    return g_lastMsgId.load();
}

bool CMsgPDCCalibrationResult::getLastResult()
{
    return g_lastResult.load();
}

} // namespace PDCI
