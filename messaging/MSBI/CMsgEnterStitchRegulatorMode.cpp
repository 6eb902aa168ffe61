/*
 * Brings a sub-mode number, SYMI::eDefault unless the sender chooses one, to the stitch regulator
 * mode's handler operation. The constructor keeps the number as given; writeDetails looks up its
 * name for the text output.
 */
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"

#include "framework/BTI/ITypedWriter.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSBI/IMsgHandler.h"

namespace MSBI {

CMsgEnterStitchRegulatorMode::CMsgEnterStitchRegulatorMode() : m_subMode(SYMI::eDefault) {}

CMsgEnterStitchRegulatorMode::CMsgEnterStitchRegulatorMode(std::int32_t subMode) : m_subMode(subMode) {}

void CMsgEnterStitchRegulatorMode::accept(IMsgHandler& handler) const
{
    handler.onMsgEnterStitchRegulatorMode(*this);
}

BTI::ITypedWriter& CMsgEnterStitchRegulatorMode::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer.writeCString(" SubMode: ").writeCString(SYMI::getSubModeName(m_subMode));
}

} // namespace MSBI
