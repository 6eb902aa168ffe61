#pragma once
// The machine's handler of the processor's errors and warnings: turns each report into a readable
// text ("USP Error - <text of the code>  Param: <name>  Info: <info>"), traces it on "USP" and
// reports it to the exception manager as a KVD_DataNotFound (severity 1 for errors, 0 for
// warnings), so that processor errors reach the machine's exception handling. Registers itself
// with the error manager when made and withdraws itself when destroyed. Owned by the processor
// adaptor. Thread: the reporting component's, the sewing controller's.
#include "stitch_processor/USP/processor/IErrorHandler.h"

#include <cstdint>
#include <string>

namespace EXMI {
class IException;
}

namespace USP {

class CSwcUSPErrorHandler : public IErrorHandler {
public:
    CSwcUSPErrorHandler();
    ~CSwcUSPErrorHandler() override;
    CSwcUSPErrorHandler(const CSwcUSPErrorHandler&) = delete;
    CSwcUSPErrorHandler& operator=(const CSwcUSPErrorHandler&) = delete;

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

protected:
    // Hands the exception to the exception manager, which takes it over; without one the report
    // is traced and dropped.
    virtual void raise(EXMI::IException* exception);

private:
    // The parts after the code's text: "  Param: <name>" and "  Info: <info>", each when given.
    static std::string details(const char* parameterName, const char* info);
    // What tells an error report from a warning report.
    struct Kind {
        bool error;
        const char* prefix;
        const char* leadIn;
        std::int32_t traceLevel;
        std::int32_t severity;
    };
    static const Kind kError;
    static const Kind kWarning;

    // Traces "<lead-in><prefix><text of the code><details>" and raises it.
    void report(const Kind& kind, std::int32_t code, const std::string& details);
};

} // namespace USP
