#include "host_link/QDL/CQDL_SP_ChangeParam.h"

#include "host_link/QDL/CQDL_SP.h"
#include "host_link/QDL/QdlTrace.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

namespace QDL {

CQDL_SP_ChangeParam::CQDL_SP_ChangeParam(MMU::CRcPtr<QDLI::CQDLPackage> package) : m_package(std::move(package))
{
    const QDLI::CQDLPackage& request = *m_package;
    m_id = request.getPayloadByte(3) * 128 + request.getPayloadByte(4);
    if (m_id == 0 || m_id > PARI::CParameter::kMaxId) {
        g_trace.line(TCSI::kTraceError, "SP:writeParameter invalid Parameter ID: " + std::to_string(m_id));
        finish(false);
        return;
    }
    const auto id = static_cast<std::uint16_t>(m_id);
    if (PARI::CMsgPARChangeParameter::getReceiverCount(id) == 0) {
        finish(false);
        return;
    }
    const std::int32_t count = request.getPayloadLength() - 5;
    if (count <= 0) {
        g_trace.line(TCSI::kTraceError, "SP:writeParameter: " + name() + " has empty value");
        finish(false);
        return;
    }
    // See NOTE 1.
    std::string text;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t byte = request.getPayloadByte(5 + i);
        if (byte == 0) {
            break;
        }
        text += static_cast<char>(byte);
    }
    const std::int32_t session = request.getPayloadByte(0) * 128 + request.getPayloadByte(1);
    g_trace.line(TCSI::kTraceInfo,
                 "SP:writeParameter: " + name() + " value: " + text + " SessionId: " + std::to_string(session));

    const std::int32_t type = PARI::CParamInfo::getType(static_cast<std::int16_t>(m_id));
    bool boolValue = false;
    std::int32_t longValue = 0;
    float floatValue = 0.0F;
    switch (type) {
    case PARI::CVariant::eBool:
        boolValue = text.empty() || text[0] != '0';
        break;
    case PARI::CVariant::eLong:
        if (std::sscanf(text.c_str(), "%" SCNd32, &longValue) != 1) {
            finish(false);
            return;
        }
        break;
    case PARI::CVariant::eFloat:
        if (std::sscanf(text.c_str(), "%e", &floatValue) != 1) {
            finish(false);
            return;
        }
        break;
    case PARI::CVariant::eString:
        break;
    default:
        finish(false);
        return;
    }
    // The parameter value gate: NaN or an infinity for a float, a text beyond its bound.
    const PARI::CVariant requested = type == PARI::CVariant::eBool    ? PARI::CVariant(boolValue)
                                     : type == PARI::CVariant::eLong  ? PARI::CVariant(longValue)
                                     : type == PARI::CVariant::eFloat ? PARI::CVariant(floatValue)
                                                                      : PARI::CVariant(text);
    if (const PARI::CParamValueGate::ERefusal refusal = PARI::CParamValueGate::check(m_id, &requested);
        refusal != PARI::CParamValueGate::ERefusal::eNone) {
        g_trace.line(TCSI::kTraceError,
                     PARI::CParamValueGate::refusalText(m_id, refusal, &requested, "SP:writeParameter"));
        finish(false);
        return;
    }
    if (type != PARI::CVariant::eString) {
        const PARI::ParameterConstPtr cached = PARI::CMsgPARParameterChanged::getParameter(id);
        const PARI::VariantConstPtr value =
            cached.isNull() ? PARI::VariantConstPtr() : cached->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (!value.isNull() && !value->isNull()) {
            const bool same = (type == PARI::CVariant::eBool && value->isBool() && value->getBool() == boolValue) ||
                              (type == PARI::CVariant::eLong && value->isLong() && value->getLong() == longValue) ||
                              (type == PARI::CVariant::eFloat && value->isFloat() && value->getFloat() == floatValue);
            if (same) {
                g_trace.line(TCSI::kTraceInfo, "SP:writeParameter: value is already set");
                finish(true);
                return;
            }
        }
    }
    // The peer decides how many writes wait at once: one that finds no message timer free fails
    // instead of stopping the machine.
    if (!tryStartTimeout(kTimeoutMs, Requester::outside)) {
        g_trace.line(TCSI::kTraceError,
                     "SP:writeParameter: " + name() + ": no message timer free to wait for the change");
        finish(false);
        return;
    }
    registerParameter(id, true);
    m_subscribed = true;
    switch (type) {
    case PARI::CVariant::eBool:
        CMsgPARChangeParameterSender::send(id, boolValue);
        break;
    case PARI::CVariant::eLong:
        CMsgPARChangeParameterSender::send(id, longValue);
        break;
    case PARI::CVariant::eFloat:
        CMsgPARChangeParameterSender::send(id, floatValue);
        break;
    default:
        CMsgPARChangeParameterSender::send(
            PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(text)))));
        break;
    }
}

CQDL_SP_ChangeParam::~CQDL_SP_ChangeParam()
{
    if (m_subscribed) {
        registerParameter(static_cast<std::uint16_t>(m_id), false);
    }
    stopTimer();
}

void CQDL_SP_ChangeParam::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    finish(true);
}

void CQDL_SP_ChangeParam::onTimeout(MSGI::CMsgTimer*)
{
    g_trace.line(TCSI::kTraceError, "SP:writeParameter: failed with timeout");
    finish(false);
}

std::string CQDL_SP_ChangeParam::name() const
{
    const char* text = PARI::CParamInfo::getName(static_cast<std::int16_t>(m_id));
    return text != nullptr ? text : "";
}

void CQDL_SP_ChangeParam::finish(bool success)
{
    if (m_finished) {
        return;
    }
    if (m_subscribed) {
        registerParameter(static_cast<std::uint16_t>(m_id), false);
        m_subscribed = false;
    }
    stopTimer();
    const QDLI::CQDLPackage& request = *m_package;
    CMsgQDLPackageSender::send(MMU::CRcPtr<QDLI::CQDLPackage>(
        new QDLI::CQDLPackage(QDLI::CQDLPackage::makeBytes(QDLI::CQDLPackage::kProtocolSP, request.getSourceAddress(),
                                                           CQDL_SP::replyPayload(request, success, nullptr)))));
    const std::int32_t session = request.getPayloadByte(0) * 128 + request.getPayloadByte(1);
    if (success) {
        g_trace.line(TCSI::kTraceInfo, "SP:writeParameter: " + name() + " changed successfully." +
                                           " SessionID: " + std::to_string(session));
    } else if (m_id == 0 || m_id > PARI::CParameter::kMaxId) {
        g_trace.line(TCSI::kTraceError, std::string("SP:writeParameter: ") + "unknown ID" + " failed");
    } else {
        g_trace.line(TCSI::kTraceError,
                     "SP:writeParameter: " + name() + " failed" + " SessionID: " + std::to_string(session));
    }
    m_finished = true;
}

} // namespace QDL

// NOTE 1: the value is the payload's bytes from the sixth on, up to its zero byte; a peer that
// leaves the zero byte out ends the value at the payload's end (bytes that the package does not
// hold read as 0, so a payload length beyond the package ends there as well).
