#pragma once
// Asks every public parameter set to reset to factory values the parameters whose dictionary
// flags share a bit with the scope mask ("AppScope"; see IAppScope): TEMP and USER are cleared,
// the set stores itself and announces what changed. The mask is carried unchanged.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace PARI {

class CMsgPARResetParameterToFactory : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgPARResetParameterToFactory, onMsgPARResetParameterToFactory)

    CMsgPARResetParameterToFactory() = default;
    explicit CMsgPARResetParameterToFactory(std::int32_t appScope) : m_appScope(appScope) {}

    std::int32_t getAppScope() const { return m_appScope; }

private:
    std::int32_t m_appScope = 0;
};

} // namespace PARI
