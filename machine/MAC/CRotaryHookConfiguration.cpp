#include "machine/MAC/CRotaryHookConfiguration.h"

#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace MAC {

void CRotaryHookConfiguration::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "RotaryHookSelect", m_rotaryHookSelect);
}

void CRotaryHookConfiguration::readAndApply(PLAI::IPersistenceMGR* persistence, IOPI::IIOPointMGR* points)
{
    if (persistence == nullptr) {
        return;
    }
    if (persistence->hasClass(kClassName) && !persistence->loadObject(*this, kClassName)) {
        m_rotaryHookSelect = false; // a damaged object keeps the default
    }
    // Only a registered output is asked for: the registry warns of a request for an unknown one.
    IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(
        points != nullptr && points->isRegistered(kOutputName) ? points->getIOPoint(kOutputName) : nullptr);
    if (output == nullptr) {
        return;
    }
    output->check();
    output->open();
    output->setValue(m_rotaryHookSelect ? 1 : 0);
    output->close();
}

} // namespace MAC
