/*
 * Stores each foot value and sends it as a parameter notice in one step, so that field and notice
 * agree; clearing takes the same path.
 */
#include "machine/ASL/CZrlVersions.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace ASL {

void CZrlVersions::clear()
{
    setSerialNumber("");
    setChassisNumber("");
    setProductionDate("");
    setBootloaderVersion("");
    setApplicationVersion("");
    setSensorResolutionX(0.0f);
    setSensorResolutionY(0.0f);
    setHardwareRevision("");
}

void CZrlVersions::publish(std::string& field, const char* text, std::uint16_t id)
{
    // A null text is stored and published as an empty one, since a std::string must not be
    // assigned from null.
    field = text != nullptr ? text : "";
    send(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(field)))));
}

void CZrlVersions::publish(float& field, float value, std::uint16_t id)
{
    field = value;
    send(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
}

} // namespace ASL
