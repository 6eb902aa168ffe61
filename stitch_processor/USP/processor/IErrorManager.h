#pragma once
// The processor's error manager: every component of the package reports to it, and it forwards
// each report unchanged to the one registered handler, lending it the texts of the codes.
// Thread: the sewing controller's (its text buffers are shared by all calls).
#include "stitch_processor/USP/processor/IErrorHandler.h"

#include <cstdint>
#include <string>

namespace USP {

class IErrorTable;

class IErrorManager : public IErrorHandler {
public:
    // The text of the code from the table, in a buffer shared by all calls: valid until the next
    // call.
    virtual const std::string& getErrorString(std::int32_t code) = 0;
    // May be null.
    virtual IErrorTable* getErrorTable() = 0;
    virtual const std::string& getWarningString(std::int32_t code) = 0;
    // Not owned; a later handler replaces the earlier one; null withdraws it.
    virtual void setErrorHandler(IErrorHandler* handler) = 0;
    // Not owned.
    virtual void setErrorTable(IErrorTable* table) = 0;
};

} // namespace USP
