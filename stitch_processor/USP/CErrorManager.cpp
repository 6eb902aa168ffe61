#include "stitch_processor/USP/CErrorManager.h"

#include "stitch_processor/USP/IErrorTable.h"
#include "stitch_processor/USP/UspTrace.h"

namespace USP {

namespace {

constexpr const char* kNoHandler = "   itsErrorHandler is NULL !!!!!!";

CErrorManager* g_errorManager = nullptr;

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

void CErrorManager::createInstance()
{
    if (g_errorManager == nullptr) {
        g_errorManager = new CErrorManager;
    }
}

CErrorManager* CErrorManager::getInstance()
{
    createInstance();
    return g_errorManager;
}

void CErrorManager::destroyInstance()
{
    delete g_errorManager;
    g_errorManager = nullptr;
}

void CErrorManager::clearErrorHandlerIf(const IErrorHandler* handler)
{
    if (g_errorManager != nullptr && g_errorManager->m_errorHandler == handler) {
        g_errorManager->m_errorHandler = nullptr;
    }
}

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

void CErrorManager::traceUnhandledError(std::int32_t code)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        traceText(TCSI::kTraceError, getErrorString(code).c_str(), kNoHandler);
    }
}

void CErrorManager::traceUnhandledWarning(std::int32_t code)
{
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        traceText(TCSI::kTraceWarning, getWarningString(code).c_str(), kNoHandler);
    }
}

void CErrorManager::onError(std::int32_t code, const char* info)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledError(code);
        return;
    }
    m_errorHandler->onError(code, info);
}

void CErrorManager::onError(std::int32_t code, std::int32_t parameterId, const char* info)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledError(code);
        return;
    }
    m_errorHandler->onError(code, parameterId, info);
}

void CErrorManager::onError(std::int32_t code, std::int32_t parameterId)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledError(code);
        return;
    }
    m_errorHandler->onError(code, parameterId);
}

void CErrorManager::onError(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledError(code);
        return;
    }
    m_errorHandler->onError(code, parameter);
}

void CErrorManager::onError(std::int32_t code)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledError(code);
        return;
    }
    m_errorHandler->onError(code);
}

void CErrorManager::onWarning(std::int32_t code, const char* info)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledWarning(code);
        return;
    }
    m_errorHandler->onWarning(code, info);
}

void CErrorManager::onWarning(std::int32_t code, std::int32_t parameterId, const char* info)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledWarning(code);
        return;
    }
    m_errorHandler->onWarning(code, parameterId, info);
}

void CErrorManager::onWarning(std::int32_t code, std::int32_t parameterId)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledWarning(code);
        return;
    }
    m_errorHandler->onWarning(code, parameterId);
}

void CErrorManager::onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledWarning(code);
        return;
    }
    m_errorHandler->onWarning(code, parameter);
}

void CErrorManager::onWarning(std::int32_t code)
{
    if (m_errorHandler == nullptr) {
        traceUnhandledWarning(code);
        return;
    }
    m_errorHandler->onWarning(code);
}

} // namespace USP
