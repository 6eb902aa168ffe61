/*
 * Moves data between the PC's side of the exchange and the message bus. A change request runs from
 * text through valueOfText and the value gate into a change-parameter message, while parameter
 * changes and the running permission come in through the handlers and go on to the observer and
 * the service. The observed set ties the parts together: the observing calls fill it and the
 * change handler asks it before reporting. Until the observer and the service are set, their
 * handlers drop what arrives.
 */
#include "host_link/ADX/CADXMsgBusClient.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CService.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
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
    // This has to happen here: by the time the base destructor runs, the handler overrides and the
    // observed set no longer exist.
    leaveBusOnDestruction();
}

bool CADXMsgBusClient::observeParameter(std::int32_t id)
{
    // The range test also guards the narrowing below: 65541 cast to 16 bits would subscribe to
    // parameter 5.
    if (!isObservableId(id)) {
        return false;
    }
    {
        // The id enters the set before the subscription starts, so the first change already passes
        // isObserved. The lock ends before registerParameter and is not held across that call.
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
    // The reverse order of observeParameter: a change that arrives between the two steps is still
    // reported, and after the erase it is dropped.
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

namespace {

// The PC's text as a value of the dictionary type; null with the refusal when it gives none.
PARI::VariantPtr valueOfText(std::int32_t type, const std::string& text, PARI::CParamValueGate::ERefusal& refusal)
{
    using ERefusal = PARI::CParamValueGate::ERefusal;
    const char* begin = text.c_str();
    char* end = nullptr;
    switch (type) {
    case PARI::CVariant::eBool:
        // The comparison is exact, so "TRUE" and "1" give false and not a refusal.
        return PARI::VariantPtr(new PARI::CVariant(text == "true"));
    case PARI::CVariant::eLong: {
        // The leading decimal number, as the C library's atoi reads it; a text without one is no
        // number, and one that a 32-bit number cannot hold is refused rather than wrapped.
        errno = 0;
        const long long number = std::strtoll(begin, &end, 10);
        // "12abc" gives 12, while "abc" leaves end at begin and is refused as the wrong type.
        if (end == begin) {
            refusal = ERefusal::eWrongType;
            return PARI::VariantPtr();
        }
        // 3000000000 fits a long long but exceeds 2147483647 and is refused here; errno catches
        // numbers too long even for strtoll.
        if (errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            refusal = ERefusal::eOutOfRange;
            return PARI::VariantPtr();
        }
        return PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(number)));
    }
    case PARI::CVariant::eFloat: {
        // The leading floating number, as atof reads it, kept as a 32-bit float; a finite number
        // beyond the float's range is refused, NaN and the infinities by the gate.
        const double number = std::strtod(begin, &end);
        if (end == begin) {
            refusal = ERefusal::eWrongType;
            return PARI::VariantPtr();
        }
        // "1e39" is a finite double beyond the float's largest value of about 3.4e38 and stops
        // here. "1e999" already comes back as infinity and passes on to the gate.
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
            refusal = ERefusal::eOutOfRange;
            return PARI::VariantPtr();
        }
        return PARI::VariantPtr(new PARI::CVariant(static_cast<float>(number)));
    }
    case PARI::CVariant::eString:
        return PARI::VariantPtr(new PARI::CVariant(text));
    default:
        // Vectors and byte arrays have no text form here.
        refusal = ERefusal::eWrongType;
        return PARI::VariantPtr();
    }
}

} // namespace

PARI::CParamValueGate::ERefusal CADXMsgBusClient::changeParameter(std::uint32_t id, const std::string& text)
{
    using ERefusal = PARI::CParamValueGate::ERefusal;
    constexpr const char* kSource = "CADXMsgBusClient::changeParameter";
    // An id that a parameter id cannot be is no parameter's (-1 and the large ones among them).
    const std::int32_t parameterId = id <= 0x7FFFu ? static_cast<std::int32_t>(id) : -1;
    // The gate is asked twice: first without a value, so that the type is looked up just for an id
    // it accepts, then with the converted value. An id such as 40000 arrives here as -1; a plain
    // 16-bit cast would have made it -25536.
    ERefusal refusal = PARI::CParamValueGate::check(parameterId, nullptr);
    PARI::VariantPtr value;
    if (refusal == ERefusal::eNone) {
        value = valueOfText(PARI::CParamInfo::getType(static_cast<std::int16_t>(parameterId)), text, refusal);
    }
    if (refusal == ERefusal::eNone) {
        refusal = PARI::CParamValueGate::check(parameterId, value.get());
    }
    if (refusal != ERefusal::eNone) {
        // The trace gets the id as the PC sent it, not the -1 it may have been mapped to; value is
        // null when the text gave none.
        g_trace.line(TCSI::kTraceError,
                     PARI::CParamValueGate::refusalText(static_cast<std::int32_t>(id), refusal, value.get(), kSource));
        return refusal;
    }
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(
        PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(parameterId), value)));
    return ERefusal::eNone;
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
    // This reference keeps the message alive across sendMsg, whatever the receivers do with
    // theirs. After the release below the pointer must not be used.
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
    // The search starts at the temporary layer, and the true lets it fall through to the lower
    // ones.
    if (parameter.isNull() || !PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    // isObserved gives its lock back before the observer is called, so the observer may itself
    // start or stop observing.
    if (!isObserved(parameter->getId())) {
        return;
    }
    m_paramObserver->onParameterValue(parameter);
}

void CADXMsgBusClient::onMsgEBYRunningIsAllowed(EBYI::CMsgEBYRunningIsAllowed* message)
{
    const bool allowed = message->getIsAllowed();
    const std::string text = allowed ? "true" : "false";
    // A permission that comes before the service is set is traced and dropped; it is not kept for
    // later.
    if (m_service == nullptr) {
        g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::onMsgEbyRunningAllowed: NO callback <", text + ">");
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "CADXMsgBusClient::onMsgEbyRunningAllowed: <", text + ">");
    m_service->runningAllowedChanged(allowed);
}

} // namespace ADX
