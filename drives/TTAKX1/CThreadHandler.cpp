#include "drives/TTAKX1/CThreadHandler.h"

#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <optional>

namespace TTAKX1 {

namespace {

// The text of a parameter's TEMP layer with fall-through, when it holds one.
std::optional<std::string> threadNameOf(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isString()) {
        return std::nullopt;
    }
    return value->getString();
}

} // namespace

CThreadHandler::CThreadHandler()
{
    registerParameter(kCurrentThreadId, true);
}

CThreadHandler::~CThreadHandler() = default;

void CThreadHandler::calibrate(SYMI::ISubSystemMGR::Token)
{
    if (const auto name = threadNameOf(PARI::CMsgPARParameterChanged::getParameter(kCurrentThreadId))) {
        loadThread(*name);
    }
}

void CThreadHandler::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const auto name = threadNameOf(message->getParameter());
    if (!name || !loadThread(*name)) {
        return;
    }
    PARI::ParameterPtr current(new PARI::CParameter(kCurrentThreadId, PARI::VariantPtr(new PARI::CVariant(*name))));
    send(PARI::ParameterConstPtr(current));
}

bool CThreadHandler::loadThread(const std::string& name)
{
    // See NOTE 1.
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const std::string setName = kSetPrefix + name;
    if (persistence == nullptr || !persistence->hasClass(setName.c_str())) {
        return false;
    }
    auto set = std::make_unique<PARI::CPublicParamSetPacker>(setName);
    set->load(); // announces every parameter of the set
    PARI::IParameterSet::Iterator at;
    set->getParameterSet().begin(at);
    if (!set->getParameterSet().hasNext(at)) {
        return false;
    }
    m_current = std::move(set);
    m_threadName = name;
    return true;
}

} // namespace TTAKX1

// NOTE 1: a thread's set is a public parameter set: loaded through the persistence manager, it
// starts from its factory definitions when nothing was stored under its name yet, announces every
// parameter it holds, and answers change requests of its parameters while it is the current
// thread's. A name whose set the class catalog does not know, or that holds nothing, loads nothing.
