#include "ui/UICTalix0/tests/SewingWindowFixture.h"

namespace sewwindowtest {

std::uint16_t sewWinParam(const char* name)
{
    return static_cast<std::uint16_t>(PARI::CParamInfo::getId(name));
}

// The machine's sideways range (a number whose limits are the needle's reach) and the presser
// foot's (a vector from, to).
PARI::ParameterConstPtr sewWinMachineRange(double width)
{
    const auto half = static_cast<float>(width / 2);
    PARI::ParameterPtr parameter(new PARI::CParameter(UICSew::CUICSewModelStitchWidth::kMachineRangeX,
                                                      PARI::VariantPtr(), PARI::VariantPtr(new PARI::CVariant(-half)),
                                                      PARI::VariantPtr(new PARI::CVariant(half))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(0.0F)));
    return PARI::ParameterConstPtr(parameter);
}

// A parameter with a TEMP value and limits, as the parameter service reports it.
PARI::ParameterConstPtr sewWinLimited(std::uint16_t id, float value, float minimum, float maximum)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id, PARI::VariantPtr(),
                                                      PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                      PARI::VariantPtr(new PARI::CVariant(maximum))));
    parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
    return PARI::ParameterConstPtr(parameter);
}

PARI::ParameterConstPtr sewWinFootRange(double width)
{
    return tempParameter(UICSew::CUICSewModelStitchWidth::kPresserFootWidthRange,
                         std::vector<double>{-width / 2, width / 2});
}

} // namespace sewwindowtest
