#pragma once
// The processor's error manager (see IErrorManager): forwards every report to the registered
// handler, and without one traces the code's text followed by "   itsErrorHandler is NULL !!!!!!"
// and drops the report. One instance per process, made on first use by the stitch-pattern
// manager. Thread: the sewing controller's. Neither the handler nor the table is owned.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/processor/IErrorManager.h"

#include <cstdint>
#include <string>

namespace USP {

class CErrorManager : public IErrorManager, public CUspService<CErrorManager> {
public:
    // Withdraws the handler when it is the registered one, without making a manager: for a
    // handler that goes away.
    static void clearErrorHandlerIf(const IErrorHandler* handler);

    void onError(std::int32_t code, const char* info) override;
    void onError(std::int32_t code, std::int32_t parameterId, const char* info) override;
    void onError(std::int32_t code, std::int32_t parameterId) override;
    void onError(std::int32_t code, const PARI::ParameterConstPtr& parameter) override;
    void onError(std::int32_t code) override;
    void onWarning(std::int32_t code, const char* info) override;
    void onWarning(std::int32_t code, std::int32_t parameterId, const char* info) override;
    void onWarning(std::int32_t code, std::int32_t parameterId) override;
    void onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter) override;
    void onWarning(std::int32_t code) override;

    // Without a table the buffer is returned as it is ("unknown error" until a table delivered a
    // text).
    const std::string& getErrorString(std::int32_t code) override;
    IErrorTable* getErrorTable() override { return m_errorTable; }
    const std::string& getWarningString(std::int32_t code) override;
    void setErrorHandler(IErrorHandler* handler) override { m_errorHandler = handler; }
    void setErrorTable(IErrorTable* table) override { m_errorTable = table; }

    IErrorHandler* getErrorHandler() const { return m_errorHandler; }

private:
    friend class CUspService<CErrorManager>;
    CErrorManager() = default;
    // The trace of a report that no handler takes.
    void traceUnhandled(bool error, std::int32_t code);
    // The handler's operation of the same form, or the trace without a handler.
    template <class... Arguments>
    void forwardError(std::int32_t code, Arguments... arguments);
    template <class... Arguments>
    void forwardWarning(std::int32_t code, Arguments... arguments);

    IErrorHandler* m_errorHandler = nullptr;
    IErrorTable* m_errorTable = nullptr;
};

} // namespace USP
