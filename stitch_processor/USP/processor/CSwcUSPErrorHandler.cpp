/*
 * Turns a processor error or warning into one line of text, traces it and passes it on as an
 * exception object. Each onError and onWarning overload differs only in how it finds the parameter
 * name and info; details() joins them, and report() adds the prefix and the text of the code. The
 * Kind constants carry what differs between errors and warnings, so both share one path. report()
 * creates the exception and raise() settles who owns it: the exception manager, or nobody, in
 * which case it is deleted.
 */
#include "stitch_processor/USP/processor/CSwcUSPErrorHandler.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/IExmMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "stitch_processor/USP/processor/CErrorManager.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/UspTrace.h"

namespace USP {

namespace {

const char* parameterName(std::int32_t parameterId)
{
    // The name lookup takes a 16-bit id, so the 32-bit id is narrowed here; ids must lie within
    // -32768..32767 to keep their value.
    return PARI::CParamInfo::getName(static_cast<std::int16_t>(parameterId));
}

} // namespace

// Severity 1 is an error, 0 a warning to the exception manager.
const CSwcUSPErrorHandler::Kind CSwcUSPErrorHandler::kError{true, "USP Error - ", " USP-Error: ", TCSI::kTraceError, 1};
const CSwcUSPErrorHandler::Kind CSwcUSPErrorHandler::kWarning{false, "USP Warning - ",
                                                              " USP-Warning: ", TCSI::kTraceWarning, 0};

CSwcUSPErrorHandler::CSwcUSPErrorHandler()
{
    // From here on the error manager can call this object, which is why the destructor has to
    // withdraw it.
    CUspManager::instance()->getErrorManager()->setErrorHandler(this);
}

CSwcUSPErrorHandler::~CSwcUSPErrorHandler()
{
    // The manager keeps a plain pointer: no report may reach a handler that is gone.
    CErrorManager::clearErrorHandlerIf(this);
}

std::string CSwcUSPErrorHandler::details(const char* name, const char* info)
{
    std::string text;
    // Only a null pointer leaves a part out; a non-null text of zero length still adds its label.
    if (name != nullptr) {
        text.append("  Param: ").append(name);
    }
    if (info != nullptr) {
        text.append("  Info: ").append(info);
    }
    return text;
}

void CSwcUSPErrorHandler::report(const Kind& kind, std::int32_t code, const std::string& details)
{
    CErrorManager* manager = CUspManager::instance()->getErrorManager();
    // Errors and warnings have separate text tables, so the same code can stand for different
    // texts; kind.error picks the table.
    const std::string& codeText = kind.error ? manager->getErrorString(code) : manager->getWarningString(code);
    const std::string text = kind.prefix + codeText + details;
    g_trace.line(kind.traceLevel, kind.leadIn, text.c_str());
    // Ownership of the new exception passes to raise(), so an override of raise() must hand it on
    // or delete it.
    raise(new EXMI::CKVD_DataNotFound(text, kind.severity, 0));
}

void CSwcUSPErrorHandler::raise(EXMI::IException* exception)
{
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(exception);
        // The exception now belongs to the manager, so it must not be touched or deleted after
        // this call.
        return;
    }
    g_trace.line(TCSI::kTraceError,
                 "CSwcUSPErrorHandler: no exception manager, dropped: ", exception->getInfo().c_str());
    // Deleted only after the trace above has read its text through getInfo().
    delete exception;
}

void CSwcUSPErrorHandler::onError(std::int32_t code, const char* info)
{
    report(kError, code, details(nullptr, info));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, std::int32_t parameterId, const char* info)
{
    report(kError, code, details(parameterName(parameterId), info));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, std::int32_t parameterId)
{
    report(kError, code, details(parameterName(parameterId), nullptr));
}

void CSwcUSPErrorHandler::onError(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    // A null parameter still gives a report, only without the "Param" part; the test must come
    // before getId().
    report(kError, code, details(parameter.isNull() ? nullptr : parameterName(parameter->getId()), nullptr));
}

void CSwcUSPErrorHandler::onError(std::int32_t code)
{
    report(kError, code, std::string());
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, const char* info)
{
    report(kWarning, code, details(nullptr, info));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, std::int32_t parameterId, const char* info)
{
    report(kWarning, code, details(parameterName(parameterId), info));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, std::int32_t parameterId)
{
    report(kWarning, code, details(parameterName(parameterId), nullptr));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter)
{
    report(kWarning, code, details(parameter.isNull() ? nullptr : parameterName(parameter->getId()), nullptr));
}

void CSwcUSPErrorHandler::onWarning(std::int32_t code)
{
    report(kWarning, code, std::string());
}

} // namespace USP
