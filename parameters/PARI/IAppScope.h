#pragma once
// The application scope of a reset to factory values: a bit mask compared with the dictionary
// flags of each parameter. Implementers keep a mask of their own and store it in setScope (the UI's
// reset action takes it at construction and sends it as the reset message's "AppScope").
#include <cstdint>

namespace PARI {

class IAppScope {
public:
    // The scope that an implementer starts with when nothing else is given.
    static constexpr std::int32_t kDefaultScope = 12;

    virtual ~IAppScope() = default;

    virtual std::int32_t getDefaultScope() const { return kDefaultScope; }
    // The interface itself keeps no mask.
    virtual void setScope(std::int32_t /*mask*/) {}
};

} // namespace PARI
