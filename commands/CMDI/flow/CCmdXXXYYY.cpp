#include "commands/CMDI/flow/CCmdXXXYYY.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace CMDI {

void CCmdXXXYYY::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdXXXYYY>);
}

CCmdXXXYYY::CCmdXXXYYY() = default;

CCmdXXXYYY::~CCmdXXXYYY() = default;

void CCmdXXXYYY::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "MyArgument", m_myArgument);
}

void CCmdXXXYYY::doExecute()
{
    notifySuccessful();
}

} // namespace CMDI
