#pragma once
// The default properties of the four element levels and the descriptions of all properties, as
// clients ask for them. Thread: the sewing controller's; no locks (setDefaultProperties must not
// overlap a query).
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/elements/IPropertyDescriptionTable.h"

#include <cstdint>

namespace PARI {
class IParameterSet;
}

namespace USP {

class IElementDefaultFactory : public IPropertyDescriptionTable {
public:
    // A clone of the level's default of the id, which the caller may change; null when the level
    // has none (other levels are not asked).
    virtual PARI::ParameterPtr getDefaultActionProperty(std::int32_t parameterId) = 0;
    virtual PARI::ParameterPtr getDefaultCombinationProperty(std::int32_t parameterId) = 0;
    virtual PARI::ParameterPtr getDefaultPatternProperty(std::int32_t parameterId) = 0;
    virtual PARI::ParameterPtr getDefaultSegmentProperty(std::int32_t parameterId) = 0;
    // The ids the level's defaults hold.
    virtual PARI::CParamIdKeySet getActionPropertyIds() = 0;
    virtual PARI::CParamIdKeySet getCombinationPropertyIds() = 0;
    virtual PARI::CParamIdKeySet getPatternPropertyIds() = 0;
    virtual PARI::CParamIdKeySet getSegmentPropertyIds() = 0;
    // Replaces the four sets by the given ones' parameters, shared; note the order of the
    // arguments.
    virtual void setDefaultProperties(const PARI::IParameterSet& combination, const PARI::IParameterSet& segment,
                                      const PARI::IParameterSet& pattern, const PARI::IParameterSet& action) = 0;
    // The built-in defaults in place of the present ones.
    virtual void setUpDefaultProperties() = 0;
};

} // namespace USP
