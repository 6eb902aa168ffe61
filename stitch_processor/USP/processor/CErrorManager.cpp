/*
 * Routes error and warning reports to one exchangeable handler and looks up their texts in an
 * exchangeable table. The public onError and onWarning overloads end in forwardError or
 * forwardWarning, which call the handler's overload for the same argument types or fall back to
 * traceUnhandled. That fallback uses the same text lookup as outside callers and so writes the
 * same shared buffers.
 */
#include "stitch_processor/USP/processor/CErrorManager.h"

#include "stitch_processor/USP/processor/IErrorTable.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

namespace {

constexpr const char* kNoHandler = "   itsErrorHandler is NULL !!!!!!";

// Shared by every call: a text stays valid until the next query of its kind.
std::string& errorBuffer()
{
    static std::string buffer("unknown error");
    return buffer;
}

std::string& warningBuffer()
{
    static std::string buffer("unknown warning");
    return buffer;
}

} // namespace

// The comparison protects a successor: if another handler was registered in the meantime, the
// departing one must not remove it.
void CErrorManager::clearErrorHandlerIf(const IErrorHandler* handler)
{
    CErrorManager* manager = existingInstance();
    if (manager != nullptr && manager->m_errorHandler == handler) {
        manager->m_errorHandler = nullptr;
    }
}

// The reference points to the shared buffer, so a caller that needs two texts must copy the first:
// after queries for codes 1 and 2, both references read the text of 2. Warnings have a buffer of
// their own and do not disturb it.
const std::string& CErrorManager::getErrorString(std::int32_t code)
{
    if (m_errorTable != nullptr) {
        errorBuffer() = m_errorTable->getErrorString(code);
    }
    return errorBuffer();
}

const std::string& CErrorManager::getWarningString(std::int32_t code)
{
    if (m_errorTable != nullptr) {
        warningBuffer() = m_errorTable->getWarningString(code);
    }
    return warningBuffer();
}

void CErrorManager::traceUnhandled(bool error, std::int32_t code)
{
    const std::int32_t level = error ? TCSI::kTraceError : TCSI::kTraceWarning;
    // The text is looked up only when the level is enabled, so the shared buffer changes only
    // then.
    if (g_trace.isEnabled(level)) {
        g_trace.line(level, (error ? getErrorString(code) : getWarningString(code)).c_str(), kNoHandler);
    }
}

// Defined in this source file, which is enough because the callers below are the ones that
// instantiate it.
template <class... Arguments>
void CErrorManager::forwardError(std::int32_t code, Arguments... arguments)
{
    if (m_errorHandler == nullptr) {
        traceUnhandled(true, code);
        return;
    }
    m_errorHandler->onError(code, arguments...);
}

template <class... Arguments>
void CErrorManager::forwardWarning(std::int32_t code, Arguments... arguments)
{
    if (m_errorHandler == nullptr) {
        traceUnhandled(false, code);
        return;
    }
    m_errorHandler->onWarning(code, arguments...);
}

void CErrorManager::onError(std::int32_t code, const char* info)
{
    forwardError(code, info);
}

void CErrorManager::onError(std::int32_t code, std::int32_t parameterId, const char* info)
{
    forwardError(code, parameterId, info);
}

void CErrorManager::onError(std::int32_t code, std::int32_t parameterId)
{
    forwardError(code, parameterId);
}

void CErrorManager::onError(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    // The explicit template argument passes the pointer on by reference; deduction would pick the
    // plain type and copy it.
    forwardError<const PARI::ParameterConstPtr&>(code, parameter);
}

void CErrorManager::onError(std::int32_t code)
{
    forwardError(code);
}

void CErrorManager::onWarning(std::int32_t code, const char* info)
{
    forwardWarning(code, info);
}

void CErrorManager::onWarning(std::int32_t code, std::int32_t parameterId, const char* info)
{
    forwardWarning(code, parameterId, info);
}

void CErrorManager::onWarning(std::int32_t code, std::int32_t parameterId)
{
    forwardWarning(code, parameterId);
}

void CErrorManager::onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    // Named explicitly for the same reason as in the onError overload for parameters.
    forwardWarning<const PARI::ParameterConstPtr&>(code, parameter);
}

void CErrorManager::onWarning(std::int32_t code)
{
    forwardWarning(code);
}

} // namespace USP
