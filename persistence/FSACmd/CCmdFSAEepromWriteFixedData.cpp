#include "persistence/FSACmd/CCmdFSAEepromWriteFixedData.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "persistence/FSACmd/EepromCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace FSACmd {

void CCmdFSAEepromWriteFixedData::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFSAEepromWriteFixedData>);
}

CCmdFSAEepromWriteFixedData::CCmdFSAEepromWriteFixedData() : m_address(kNoFixedDataAddress) {}

void CCmdFSAEepromWriteFixedData::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Address", m_address);
    SERI::addSimple(context, "Data", m_data);
}

void CCmdFSAEepromWriteFixedData::doExecute()
{
    if (m_address == kLayoutVersionAddress) {
        notifyFailed("address 0 holds the EEPROM's layout version, which scripts do not write");
        return;
    }
    const bool written = isFixedDataAddress(m_address) && onEeprom([this](FSAI::IEepromDevice& eeprom) {
                             return eeprom.writeFixedData(m_address, m_data);
                         });
    if (written) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace FSACmd
