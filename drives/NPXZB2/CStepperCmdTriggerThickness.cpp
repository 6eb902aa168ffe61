/*
 * Reads a thickness range with its window name and, on activation, writes that name into the
 * trigger the items share, so the item activated last decides the window.
 */
#include "drives/NPXZB2/CStepperCmdTriggerThickness.h"

#include "io/UHD/CStepperCmdTriggerUMSRestricted.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"

namespace NPXZB2 {

void CStepperCmdTriggerThickness::registerClass()
{
    // The handler's item collection uses this same factory, so register before its configuration
    // is read.
    SERI::CGlobalFactory::instance().registerClassCreator(kClassName, &SERI::creatorOf<CStepperCmdTriggerThickness>);
}

void CStepperCmdTriggerThickness::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "UMSWindow", m_umsWindow);
    SERI::addSimple(context, "FabricThicknessMin", m_fabricThicknessMin);
    SERI::addSimple(context, "FabricThicknessMax", m_fabricThicknessMax);
}

void CStepperCmdTriggerThickness::activate()
{
    if (m_umsTrigger != nullptr) {
        m_umsTrigger->setWindow(m_umsWindow);
    }
}

} // namespace NPXZB2
