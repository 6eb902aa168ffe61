/*
 * Turns error and warning reports into text lines that a test can compare. Constructing the log
 * registers it through a static setter, so no element has to be handed it; each report overload
 * passes its arguments to one formatter, which appends to the public list in order of arrival.
 * Texts, table and handler are stubs: the setters ignore their argument, and the lookups return a
 * fixed member string or null.
 */
#pragma once
// For the element tests: an error manager that notes every report as "warning|error code id
// info" (id -1 where the report has none) and is the element base's error manager while it
// lives.
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/IErrorManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace usptest {

class ErrorReportLog : public USP::IErrorManager {
public:
    ErrorReportLog() { USP::AElement::setErrorManager(this); }
    // Sets null rather than the previous manager, so two logs must not overlap: the end of one
    // would unregister the other.
    ~ErrorReportLog() override { USP::AElement::setErrorManager(nullptr); }
    ErrorReportLog(const ErrorReportLog&) = delete;
    ErrorReportLog& operator=(const ErrorReportLog&) = delete;

    void onError(std::int32_t code, const char* info) override { note("error", code, -1, info); }
    void onError(std::int32_t code, std::int32_t id, const char* info) override { note("error", code, id, info); }
    void onError(std::int32_t code, std::int32_t id) override { note("error", code, id, ""); }
    void onError(std::int32_t code, const PARI::ParameterConstPtr&) override { note("error", code, -1, ""); }
    void onError(std::int32_t code) override { note("error", code, -1, ""); }
    void onWarning(std::int32_t code, const char* info) override { note("warning", code, -1, info); }
    void onWarning(std::int32_t code, std::int32_t id, const char* info) override { note("warning", code, id, info); }
    void onWarning(std::int32_t code, std::int32_t id) override { note("warning", code, id, ""); }
    void onWarning(std::int32_t code, const PARI::ParameterConstPtr&) override { note("warning", code, -1, ""); }
    void onWarning(std::int32_t code) override { note("warning", code, -1, ""); }
    const std::string& getErrorString(std::int32_t) override { return m_text; }
    USP::IErrorTable* getErrorTable() override { return nullptr; }
    const std::string& getWarningString(std::int32_t) override { return m_text; }
    void setErrorHandler(USP::IErrorHandler*) override {}
    void setErrorTable(USP::IErrorTable*) override {}

    std::vector<std::string> reports;

private:
    // The info is appended after a space even when it is empty, so onError(9, 305) becomes "error
    // 9 305 " with a trailing blank. A null info is not allowed here.
    void note(const char* kind, std::int32_t code, std::int32_t id, const char* info)
    {
        reports.push_back(std::string(kind) + " " + std::to_string(code) + " " + std::to_string(id) + " " + info);
    }

    std::string m_text;
};

} // namespace usptest
