/*
 * Turns error and warning codes into a trace line and an exception for the exception manager. The
 * onError and onWarning overloads only reduce their arguments to a detail text; reportError and
 * reportWarning put the error manager's text for the code in front, trace the result and pass it
 * to raise. The object registers itself with the error manager on construction and withdraws on
 * destruction.
 */
#include "stitch_processor/USP/CSwcUSPErrorHandler.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/IExmMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/CErrorManager.h"
#include "stitch_processor/USP/CUspManager.h"
#include "stitch_processor/USP/UspTrace.h"

namespace USP {

namespace {

// Errors and warnings raise the same exception class, so the severity and the text prefix tell
// them apart.
constexpr std::int32_t kErrorSeverity = 1;
constexpr std::int32_t kWarningSeverity = 0;

const char* parameterName(std::int32_t parameterId)
{
    // The id is narrowed to 16 bits for the lookup, so it has to fit: 65537 would be looked up as
    // 1.
    return PARI::CParamInfo::getName(static_cast<std::int16_t>(parameterId));
}

} // namespace

CSwcUSPErrorHandler::CSwcUSPErrorHandler()
{
    CUspManager::instance()->getErrorManager()->setErrorHandler(this);
}

CSwcUSPErrorHandler::~CSwcUSPErrorHandler()
{
    // The manager keeps a plain pointer: no report may reach a handler that is gone.
    CErrorManager::clearErrorHandlerIf(this);
}

// A null argument leaves out its label as well, and two nulls give an empty text. Name "A" with
// info "b" gives "  Param: A  Info: b".
std::string CSwcUSPErrorHandler::details(const char* name, const char* info)
{
    std::string text;
    if (name != nullptr) {
        text.append("  Param: ").append(name);
    }
    if (info != nullptr) {
        text.append("  Info: ").append(info);
    }
    return text;
}

void CSwcUSPErrorHandler::reportError(std::int32_t code, const std::string& details)
{
    const std::string text =
        "USP Error - " + CUspManager::instance()->getErrorManager()->getErrorString(code) + details;
    // Traced before raising, so the text is on record even when no exception manager takes the
    // exception.
    traceText(TCSI::kTraceError, " USP-Error: ", text.c_str());
    raise(new EXMI::CKVD_DataNotFound(text, kErrorSeverity, 0));
}

void CSwcUSPErrorHandler::reportWarning(std::int32_t code, const std::string& details)
{
    const std::string text =
        "USP Warning - " + CUspManager::instance()->getErrorManager()->getWarningString(code) + details;
    traceText(TCSI::kTraceWarning, " USP-Warning: ", text.c_str());
    raise(new EXMI::CKVD_DataNotFound(text, kWarningSeverity, 0));
}

// Takes over the heap-allocated exception: it goes to the manager if there is one, otherwise it is
// deleted here.
void CSwcUSPErrorHandler::raise(EXMI::IException* exception)
{
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(exception);
        // Leaves before the delete below, because the manager now holds the pointer.
        return;
    }
    // The info text belongs to the exception, so it is traced before the delete.
    traceText(TCSI::kTraceError, "CSwcUSPErrorHandler: no exception manager, dropped: ", exception->getInfo().c_str());
    delete exception;
}

void CSwcUSPErrorHandler::onError(std::int32_t code, const char* info)
{
    reportError(code, details(nullptr, info));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, std::int32_t parameterId, const char* info)
{
    reportError(code, details(parameterName(parameterId), info));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, std::int32_t parameterId)
{
    reportError(code, details(parameterName(parameterId), nullptr));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    // A null parameter only costs the name; the code is still reported.
    reportError(code, details(parameter.isNull() ? nullptr : parameterName(parameter->getId()), nullptr));
}

void CSwcUSPErrorHandler::onError(std::int32_t code)
{
    reportError(code, std::string());
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, const char* info)
{
    reportWarning(code, details(nullptr, info));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, std::int32_t parameterId, const char* info)
{
    reportWarning(code, details(parameterName(parameterId), info));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, std::int32_t parameterId)
{
    reportWarning(code, details(parameterName(parameterId), nullptr));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    // As with errors, the null test comes before getId, and the warning goes out without a name.
    reportWarning(code, details(parameter.isNull() ? nullptr : parameterName(parameter->getId()), nullptr));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code)
{
    reportWarning(code, std::string());
}

} // namespace USP
