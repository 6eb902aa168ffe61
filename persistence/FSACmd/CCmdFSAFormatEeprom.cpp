#include "persistence/FSACmd/CCmdFSAFormatEeprom.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "persistence/FSACmd/EepromCommandSupport.h"

namespace FSACmd {

void CCmdFSAFormatEeprom::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFSAFormatEeprom>);
}

void CCmdFSAFormatEeprom::serialize(SERI::ISerContext&) {}

void CCmdFSAFormatEeprom::doExecute()
{
    if (onEeprom([](FSAI::IEepromDevice& eeprom) { return eeprom.formatAndInitialise(); })) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace FSACmd
