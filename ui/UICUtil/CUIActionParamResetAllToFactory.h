#pragma once
// Asks the parameter sets to reset the parameters of a scope (a mask of dictionary flags: 4
// general settings, 8 sewing settings, 16 thread tension) to their factory values; for the scopes
// 8 and 12 it also tells the sewing controller to reset the stitch settings it keeps itself.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/IAppScope.h"
#include "ui/UICUtil/CUIActionParamSettings.h"

#include <cstdint>

namespace UICUtil {

class CUIActionParamResetAllToFactory
    : public CUIActionParamSettings,
      public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender,
      public PARI::IAppScope {
public:
    explicit CUIActionParamResetAllToFactory(std::int32_t scope) : m_scope(scope) {}

    void execute(float argument) override;
    // Replaces the scope.
    void setScope(std::int32_t mask) override { m_scope = mask; }
    std::int32_t getScope() const { return m_scope; }

private:
    std::int32_t m_scope;
};

} // namespace UICUtil
