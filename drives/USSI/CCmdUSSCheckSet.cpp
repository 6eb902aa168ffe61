/*
 * Fits the common check command to CMsgUSSSet: the table below supplies the channel, the attribute
 * and the value readers, and CUssCheckCmd compares and waits.
 */
#include "drives/USSI/CCmdUSSCheckSet.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/USSI/CMsgUSSSet.h"

namespace USSI {

namespace {
// Must outlive the commands: the base keeps a reference, not a copy.
const CUssCheckCmd::Checked kUSSSetChecked = {
    &CMsgUSSSet::getClassChannel,
    "Activate",
    &CMsgUSSSet::getLastActivate,
    [](const MSGI::IMessage& message) { return static_cast<const CMsgUSSSet&>(message).getActivate(); },
};
} // namespace

void CCmdUSSCheckSet::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUSSCheckSet>);
}

CCmdUSSCheckSet::CCmdUSSCheckSet() : CUssCheckCmd(kUSSSetChecked) {}

} // namespace USSI
