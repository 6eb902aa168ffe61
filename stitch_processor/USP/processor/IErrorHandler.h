#pragma once
// Receiver of the stitch-pattern processor's coded errors and warnings, each with an optional
// parameter (id or pointer) and info text. Error and warning codes are separate number spaces.
// Called on the reporting component's thread, the sewing controller's.
#include "parameters/PARI/CParameter.h"

#include <cstdint>

namespace USP {

class IErrorHandler {
public:
    virtual ~IErrorHandler() = default;

    virtual void onError(std::int32_t code, const char* info) = 0;
    virtual void onError(std::int32_t code, std::int32_t parameterId, const char* info) = 0;
    virtual void onError(std::int32_t code, std::int32_t parameterId) = 0;
    virtual void onError(std::int32_t code, const PARI::ParameterConstPtr& parameter) = 0;
    virtual void onError(std::int32_t code) = 0;
    virtual void onWarning(std::int32_t code, const char* info) = 0;
    virtual void onWarning(std::int32_t code, std::int32_t parameterId, const char* info) = 0;
    virtual void onWarning(std::int32_t code, std::int32_t parameterId) = 0;
    virtual void onWarning(std::int32_t code, const PARI::ParameterConstPtr& parameter) = 0;
    virtual void onWarning(std::int32_t code) = 0;
};

} // namespace USP
