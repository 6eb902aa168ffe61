#include "persistence/FSACmd/CCmdFSAEepromReadFixedData.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "persistence/FSACmd/EepromCommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace FSACmd {

void CCmdFSAEepromReadFixedData::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFSAEepromReadFixedData>);
}

CCmdFSAEepromReadFixedData::CCmdFSAEepromReadFixedData() : m_address(kNoFixedDataAddress) {}

void CCmdFSAEepromReadFixedData::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Address", m_address);
    SERI::addSimple(context, "Variable", m_variable);
}

void CCmdFSAEepromReadFixedData::doExecute()
{
    std::int32_t value = 0;
    const bool read = isFixedDataAddress(m_address) && onEeprom([this, &value](FSAI::IEepromDevice& eeprom) {
                          return eeprom.readFixedData(m_address, value);
                      });
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    if (!read || variables == nullptr) {
        notifyFailed();
        return;
    }
    variables->setVariable(m_variable, value);
    notifySuccessful();
}

} // namespace FSACmd
