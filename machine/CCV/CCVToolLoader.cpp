#include "machine/CCV/CCVToolLoader.h"

#include "machine/CCV/CcvParameters.h"
#include "machine/CCV/CcvTrace.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "persistence/PLAI/IPersistenceMGR.h"

namespace CCV {

CCVToolLoader::CCVToolLoader(std::uint16_t nameParameterId, std::string prefix, std::string errorText)
    : m_nameParameterId(nameParameterId), m_prefix(std::move(prefix)), m_errorText(std::move(errorText))
{
    registerParameter(m_nameParameterId, true);
}

CCVToolLoader::~CCVToolLoader() = default;

void CCVToolLoader::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    PARI::ParameterConstPtr parameter = message->getParameter();
    PARI::VariantConstPtr value = ccvparam::valueOf(*message);
    if (parameter.get() == nullptr || parameter->getId() != m_nameParameterId || value.get() == nullptr ||
        !value->isString()) {
        return;
    }
    load(value->getString());
}

void CCVToolLoader::load(const std::string& toolName)
{
    const std::string setName = m_prefix + toolName;
    m_packer = std::make_unique<PARI::CParamSetPacker>(setName);
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // Only a set the class catalog knows is asked for: the persistence traces a request for an
    // unknown class on its own. A set the user never changed is not stored: its factory
    // definitions stand for it.
    if (persistence == nullptr || !persistence->hasClass(setName.c_str()) ||
        !PARI::CPublicParamSetPacker::loadPacked(*persistence, *m_packer)) {
        g_trace.line(TCSI::kTraceError, m_errorText + setName);
        return;
    }
    CMsgPARParameterChangedSender::send(m_packer->getParameterSet());
}

} // namespace CCV
