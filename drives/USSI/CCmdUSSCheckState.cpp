/*
 * Fits the common check command to CMsgUSSState: CUssCheckCmd reads the last value through the
 * table below and waits for a message if needed.
 */
#include "drives/USSI/CCmdUSSCheckState.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/USSI/CMsgUSSState.h"

namespace USSI {

namespace {
// The cast in the last entry holds because the command listens to this class's channel alone.
const CUssCheckCmd::Checked kUSSStateChecked = {
    &CMsgUSSState::getClassChannel,
    "Active",
    &CMsgUSSState::getLastActive,
    [](const MSGI::IMessage& message) { return static_cast<const CMsgUSSState&>(message).getActive(); },
};
} // namespace

void CCmdUSSCheckState::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUSSCheckState>);
}

CCmdUSSCheckState::CCmdUSSCheckState() : CUssCheckCmd(kUSSStateChecked) {}

} // namespace USSI
