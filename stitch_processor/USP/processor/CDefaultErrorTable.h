#pragma once
// The texts of the processor's 56 error and 10 warning codes. One instance per process, made and
// filled on first use; the stitch-pattern manager makes it before the error manager. Thread: filled
// at start-up, then only read.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/processor/IErrorTable.h"

#include <cstdint>
#include <map>
#include <string>

namespace USP {

class CDefaultErrorTable : public IErrorTable, public CUspService<CDefaultErrorTable> {
public:
    // "unknown error" or "unknown warning" for a code without a text.
    const std::string& getErrorString(std::int32_t code) const override;
    const std::string& getWarningString(std::int32_t code) const override;

    // A code that has a text keeps it: the new text is ignored.
    void addError(std::int32_t code, const char* text);
    void addWarning(std::int32_t code, const char* text);

private:
    friend class CUspService<CDefaultErrorTable>;
    // Filled when made.
    CDefaultErrorTable();
    void setUpTexts();
    void setUpErrors();
    void setUpWarnings();

    std::map<std::int32_t, std::string> m_errors;
    std::map<std::int32_t, std::string> m_warnings;
};

} // namespace USP
