#include "host_link/QDL/CQDL_SP.h"

#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/USSI/CMsgUSSState.h"
#include "host_link/QDL/CQDL_SP_ChangeParam.h"
#include "host_link/QDL/QdlTrace.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <atomic>
#include <vector>

namespace QDL {

namespace {

TCSI::CTraceObservable g_spTrace("QDL_SP");

constexpr std::uint16_t kPresserFootIsUp = 54;
constexpr std::uint16_t kFeedDogIsUp = 55;

// The most writes that wait for the parameter store at once, and the most scripts that run at once
// for the peer: a burst beyond them is answered as failed, so that the peer never decides how many
// of the process's message timers and command executers are taken.
constexpr std::size_t kMaxWaitingWrites = 16;
constexpr std::int32_t kMaxRunningScripts = 4;

// The scripts started for requests that have not ended yet (counted by their callbacks).
std::atomic<std::int32_t> g_runningScripts{0};

// The writes that wait for the parameter store, and the finished ones until the next sweep.
std::vector<std::unique_ptr<CQDL_SP_ChangeParam>>& pendingWrites()
{
    static std::vector<std::unique_ptr<CQDL_SP_ChangeParam>> writes;
    return writes;
}

std::int32_t sessionOf(const QDLI::CQDLPackage& package)
{
    return package.getPayloadByte(0) * 128 + package.getPayloadByte(1);
}

// Data byte i of a request is payload byte i + 3.
std::int32_t parameterIdOf(const QDLI::CQDLPackage& package)
{
    return package.getPayloadByte(3) * 128 + package.getPayloadByte(4);
}

// Whether the last known TEMP value (with fall-through) of the parameter is true; false without one.
bool isParameterSet(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull()) {
        return false;
    }
    if (value->isBool()) {
        return value->getBool();
    }
    return value->isLong() && value->getLong() != 0;
}

bool isItemFulfilled(CCVI::EConditionItem item)
{
    return CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(item);
}

} // namespace

// ---- the handler -------------------------------------------------------------------------------

void CQDL_SP::handle(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    if (package.isNull() || !package->isValid()) {
        g_trace.line(TCSI::kTraceError, "SP Protocol is not valid");
        return;
    }
    switch (package->getPayloadByte(2)) {
    case kRead:
        readParameter(package);
        break;
    case kWrite:
        writeParameter(package);
        break;
    case kExecute:
        executeScript(package);
        break;
    default:
        break;
    }
}

std::string CQDL_SP::replyPayload(const QDLI::CQDLPackage& request, bool success, const std::string* text)
{
    std::string payload;
    payload += static_cast<char>(request.getPayloadByte(0));
    payload += static_cast<char>(request.getPayloadByte(1));
    payload += static_cast<char>(request.getPayloadByte(2) | 0x40);
    payload += static_cast<char>(success ? 0 : 1);
    if (text != nullptr) {
        payload += *text;
        payload += '\0';
    }
    return payload;
}

std::int32_t CQDL_SP::readStatusFlags(std::int32_t session)
{
    g_trace.line(TCSI::kTraceWarning, "SP:readParameter: StatusFlags SessionID: " + std::to_string(session));
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    const bool bits[8] = {
        isItemFulfilled(CCVI::eNeedleZPositionTop),
        isParameterSet(kPresserFootIsUp),
        isItemFulfilled(CCVI::eUpperThreadInserted),
        isItemFulfilled(CCVI::eLowerThreadInserted),
        subMode != kSubModeInterfaceSerial,
        USSI::CMsgUSSState::getLastActive(),
        UMSI::CMsgUMSDriveState::getLastState() == UMSI::eUMSDrive_Positioning,
        isParameterSet(kFeedDogIsUp),
    };
    static const char* const kNames[8] = {"Needle ", " Foot ",          " UThread ", " LThread ",
                                          " Busy ",  " SafetyCircuit ", " Drive ",   " FeedDog "};
    std::string line = "SP:Value ";
    std::int32_t flags = 0;
    for (int bit = 0; bit < 8; ++bit) {
        line += kNames[bit];
        line += bits[bit] ? "1" : "0";
        flags |= bits[bit] ? 1 << bit : 0;
    }
    g_trace.line(TCSI::kTraceWarning, line);
    return flags;
}

void CQDL_SP::readParameter(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    const std::int32_t id = parameterIdOf(*package);
    const std::int32_t session = sessionOf(*package);
    std::string text;
    if (id == 0) {
        text = std::to_string(readStatusFlags(session));
    } else {
        // See NOTE 1.
        const bool known = id <= PARI::CParameter::kMaxId;
        const char* name = known ? PARI::CParamInfo::getName(static_cast<std::int16_t>(id)) : "Undefined ParamID";
        g_trace.line(TCSI::kTraceInfo, std::string("SP:readParameter: ") + (name != nullptr ? name : "") +
                                           " SessionId: " + std::to_string(session));
        const PARI::ParameterConstPtr parameter =
            known ? PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id))
                  : PARI::ParameterConstPtr();
        const PARI::VariantConstPtr value =
            parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (!value.isNull() && !value->isNull()) {
            value->toString(text);
            if (!text.empty() && text.front() == '"') {
                text.erase(0, 1);
            }
            if (!text.empty() && text.back() == '"') {
                text.pop_back();
            }
        }
        if (text.size() > kMaxValueText) {
            g_trace.line(TCSI::kTraceError, "CQDL_SP: value text too long for a reply: " + std::to_string(text.size()));
            text.clear();
        }
        g_trace.line(TCSI::kTraceInfo, "SP:Value " + text);
    }
    sendPackage(QDLI::CQDLPackage::kProtocolSP, package->getSourceAddress(), replyPayload(*package, true, &text));
}

void CQDL_SP::writeParameter(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    auto& writes = pendingWrites();
    writes.erase(std::remove_if(writes.begin(), writes.end(), [](const auto& write) { return write->isFinished(); }),
                 writes.end());
    const std::int32_t id = parameterIdOf(*package);
    for (const auto& write : writes) {
        if (write->getParameterId() == id) {
            const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
            g_trace.line(TCSI::kTraceWarning,
                         std::string("SP:writeParameter: ") + (name != nullptr ? name : "") + " already pending");
            return;
        }
    }
    if (writes.size() >= kMaxWaitingWrites) {
        g_trace.line(TCSI::kTraceError, "SP:writeParameter: " + std::to_string(writes.size()) +
                                            " writes wait already, refused: ID " + std::to_string(id));
        sendPackage(QDLI::CQDLPackage::kProtocolSP, package->getSourceAddress(),
                    replyPayload(*package, false, nullptr));
        return;
    }
    writes.push_back(std::make_unique<CQDL_SP_ChangeParam>(package));
}

std::string CQDL_SP::scriptPath(const std::string& name)
{
    std::string path = name;
    if (path.find(".xml") == std::string::npos) {
        path += ".xml";
    }
    const std::size_t colon = path.find(':');
    if (colon != std::string::npos) {
        path = path.substr(0, colon) + "scripts.zip" + "|" + path.substr(colon + 1);
    }
    return path;
}

void CQDL_SP::executeScript(const MMU::CRcPtr<QDLI::CQDLPackage>& package)
{
    std::string name;
    const std::int32_t length = package->getPayloadLength();
    for (std::int32_t i = 3; i < length; ++i) {
        const std::uint8_t byte = package->getPayloadByte(i);
        if (byte == 0) {
            break;
        }
        name += static_cast<char>(byte);
    }
    const std::string path = scriptPath(name);
    if (g_runningScripts.load() >= kMaxRunningScripts) {
        g_trace.line(TCSI::kTraceError, "SP: execute script: " + std::to_string(kMaxRunningScripts) +
                                            " scripts run already, refused: " + path);
        sendPackage(QDLI::CQDLPackage::kProtocolSP, package->getSourceAddress(),
                    replyPayload(*package, false, nullptr));
        return;
    }
    g_trace.line(TCSI::kTraceInfo, "SP: execute script: " + path);
    // See NOTE 2.
    auto* executer = new CMDI::CCmdExecuter();
    if (executer->loadScriptFile(path)) {
        executer->execute(new CScriptCB(package, path), true);
        return;
    }
    CMsgUICMessageBoxShowSender::send(1, "Failed to load script: " + path);
    executer->terminate();
    CScriptCB failed(package, path);
    failed.replyScript(false);
}

void CQDL_SP::clearPendingWrites()
{
    pendingWrites().clear();
}

std::size_t CQDL_SP::getPendingWriteCount()
{
    return pendingWrites().size();
}

TCSI::CTraceObservable& CQDL_SP::scriptTrace()
{
    return g_spTrace;
}

// ---- script callback ---------------------------------------------------------------------------

CQDL_SP::CScriptCB::CScriptCB(MMU::CRcPtr<QDLI::CQDLPackage> package, std::string path)
    : m_package(std::move(package)), m_path(std::move(path))
{
    ++g_runningScripts;
}

CQDL_SP::CScriptCB::~CScriptCB()
{
    --g_runningScripts;
}

std::int32_t CQDL_SP::getRunningScriptCount()
{
    return g_runningScripts.load();
}

void CQDL_SP::CScriptCB::onCmdExecuterFailed()
{
    replyScript(false);
    delete this;
}

void CQDL_SP::CScriptCB::onCmdExecuterSuccessful()
{
    replyScript(true);
    delete this;
}

void CQDL_SP::CScriptCB::replyScript(bool success)
{
    send(MMU::CRcPtr<QDLI::CQDLPackage>(new QDLI::CQDLPackage(QDLI::CQDLPackage::makeBytes(
        QDLI::CQDLPackage::kProtocolSP, m_package->getSourceAddress(), replyPayload(*m_package, success, nullptr)))));
    if (success) {
        g_spTrace.line(TCSI::kTraceInfo, "Script: " + m_path + " finished successfully");
    } else {
        g_spTrace.line(TCSI::kTraceError, "Script: " + m_path + " failed");
    }
}

} // namespace QDL

// NOTE 1: the parameter-changed cache holds the ids 0 to 615 only. A read of a larger id is traced
// with the name "Undefined ParamID" and answered with status 0 and an empty text, without a look
// into the cache.
//
// NOTE 2: the script name comes from the peer. The executer reads it through the machine's path
// layer, which keeps every path below the machine root: a name that steps out ("..", a host path)
// does not load and is answered like any script that cannot be loaded.
