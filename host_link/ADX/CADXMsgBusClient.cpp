#include "host_link/ADX/CADXMsgBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CService.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/IParamObserver.h"
#include "persistence/PCC/CCatalogEntry.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ADX {

CADXMsgBusClient::CADXMsgBusClient(FwThread* thread) : MSBI::CMsgBusClient(thread) {}

CADXMsgBusClient::~CADXMsgBusClient()
{
    leaveBusOnDestruction();
}

bool CADXMsgBusClient::observeParameter(std::int32_t id)
{
    if (!isObservableId(id)) {
        return false;
    }
    {
        std::lock_guard lock(m_observedLock);
        m_observed.insert(id);
    }
    registerParameter(static_cast<std::uint16_t>(id), true);
    return true;
}

bool CADXMsgBusClient::stopObservingParameter(std::int32_t id)
{
    if (!isObservableId(id)) {
        return false;
    }
    registerParameter(static_cast<std::uint16_t>(id), false);
    std::lock_guard lock(m_observedLock);
    m_observed.erase(id);
    return true;
}

bool CADXMsgBusClient::isObserved(std::int32_t id) const
{
    if (!isObservableId(id)) {
        return false;
    }
    std::lock_guard lock(m_observedLock);
    return m_observed.contains(id);
}

void CADXMsgBusClient::changeParameter(std::uint32_t id, const std::string& text)
{
    // The low 16 bits of the PC's id select the parameter.
    const auto parameterId = static_cast<std::uint16_t>(id & 0xFFFFu);
    PARI::VariantPtr value;
    switch (PARI::CParamInfo::getType(static_cast<std::int16_t>(parameterId))) {
    case PARI::CVariant::eBool:
        value = PARI::VariantPtr(new PARI::CVariant(text == "true"));
        break;
    case PARI::CVariant::eLong: {
        // The leading decimal number, as the C library's atoi reads it; one that a 32-bit number
        // cannot hold is refused rather than wrapped.
        errno = 0;
        const long long number = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            g_trace.line(TCSI::kTraceError,
                         "CADXMsgBusClient::changeParameter: value out of range of a long parameter,",
                         " id " + std::to_string(parameterId) + ": " + text);
            return;
        }
        value = PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(number)));
        break;
    }
    case PARI::CVariant::eFloat: {
        // The leading floating number, as atof reads it, kept as a 32-bit float; a finite number
        // beyond the float's range is refused.
        const double number = std::strtod(text.c_str(), nullptr);
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
            g_trace.line(TCSI::kTraceError,
                         "CADXMsgBusClient::changeParameter: value out of range of a float parameter,",
                         " id " + std::to_string(parameterId) + ": " + text);
            return;
        }
        value = PARI::VariantPtr(new PARI::CVariant(static_cast<float>(number)));
        break;
    }
    case PARI::CVariant::eString:
        value = PARI::VariantPtr(new PARI::CVariant(text));
        break;
    default:
        // Vectors, byte arrays and ids the dictionary does not know: nothing to send.
        return;
    }
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(
        PARI::ParameterConstPtr(new PARI::CParameter(parameterId, value)));
}

void CADXMsgBusClient::stitchOut(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader,
                                 const MMU::CRcPtr<PCC::CCatalogEntry>& entry)
{
    g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::stitchOut: <start>");
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) {
        g_trace.line(TCSI::kTraceError, "CADXMsgBusClient::stitchOut: no message bus, the design is not handed on");
        return;
    }
    auto* message = new MSBI::CMsgEbyLoadStitchData(reader, MMU::CRcPtr<PCC::CCatalogNode>(entry.get()));
    message->addRef();
    bus->sendMsg(message);
    message->release();
    g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::stitchOut: <stopp>");
}

void CADXMsgBusClient::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    if (m_paramObserver == nullptr) {
        return;
    }
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    if (!isObserved(parameter->getId())) {
        return;
    }
    m_paramObserver->onParameterValue(parameter);
}

void CADXMsgBusClient::onMsgEBYRunningIsAllowed(EBYI::CMsgEBYRunningIsAllowed* message)
{
    const bool allowed = message->getIsAllowed();
    const std::string text = allowed ? "true" : "false";
    if (m_service == nullptr) {
        g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::onMsgEbyRunningAllowed: NO callback <", text + ">");
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::onMsgEbyRunningAllowed: <", text + ">");
    m_service->runningAllowedChanged(allowed);
}

} // namespace ADX
