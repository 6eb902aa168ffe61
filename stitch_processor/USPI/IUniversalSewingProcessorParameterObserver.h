#pragma once
// An observer of the processor's control inputs or of its state outputs (the sewing controller
// registers one of each through the facade). The processor calls it synchronously on the sewing
// controller's thread with the parameter id; every operation does nothing unless overridden. An
// observer stays alive until it is withdrawn.
#include <cstdint>

namespace USPI {

class IUniversalSewingProcessorParameterObserver {
public:
    virtual ~IUniversalSewingProcessorParameterObserver() = default;

    // The minimum or maximum of a control link changed.
    virtual void onChangeRange(std::int32_t /*parameterId*/) {}
    // The control link in force for the id changed because the sewing position moved.
    virtual void onChangeScope(std::int32_t /*parameterId*/) {}
    // The value of a control link changed.
    virtual void onChangeValue(std::int32_t /*parameterId*/) {}
    // A control link came into force.
    virtual void onEnterScope(std::int32_t /*parameterId*/) {}
    // A control link went out of force.
    virtual void onExitScope(std::int32_t /*parameterId*/) {}
};

} // namespace USPI
