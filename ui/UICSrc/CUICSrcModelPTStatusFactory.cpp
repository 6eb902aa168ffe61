/*
 * Routes each production-test status message to the lamp model of its test id. Screens and
 * messages both go through getModel, so whichever comes first makes the model and the other finds
 * the same one. The map's references are given back at de-initialisation or, at the latest, in the
 * destructor.
 */
#include "ui/UICSrc/CUICSrcModelPTStatusFactory.h"

#include "messaging/MSBI/CMsgPTStatus.h"

namespace UICSrc {

void CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus::take(bool visible, std::int32_t state)
{
    // A repeated status tells nobody. For a new lamp (invisible, state 0), a message with visible
    // and state 2 notifies once, and the same message again does nothing.
    if (visible != m_visible || state != m_state) {
        m_visible = visible;
        m_state = state;
        notifyObservers();
    }
}

CUICSrcModelPTStatusFactory::CUICSrcModelPTStatusFactory(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

CUICSrcModelPTStatusFactory::~CUICSrcModelPTStatusFactory()
{
    releaseModels();
}

CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* CUICSrcModelPTStatusFactory::getModel(std::int32_t testId)
{
    auto found = m_models.find(testId);
    if (found != m_models.end()) {
        return found->second;
    }
    // The added reference belongs to the map. The caller gets a plain pointer and needs a
    // reference of its own to keep the model beyond releaseModels.
    auto* model = new CUICSrcModelPTStatus(testId);
    model->addRef();
    m_models.emplace(testId, model);
    return model;
}

void CUICSrcModelPTStatusFactory::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(MSBI::CMsgPTStatus::kId, true);
    handle.reset();
}

void CUICSrcModelPTStatusFactory::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    releaseModels();
    handle.reset();
}

void CUICSrcModelPTStatusFactory::onMsgPTStatus(const MSBI::CMsgPTStatus& message)
{
    getModel(message.getTest())->take(message.isEnabled(), message.getStatus());
}

void CUICSrcModelPTStatusFactory::releaseModels()
{
    for (auto& entry : m_models) {
        entry.second->release();
    }
    // Emptying the map keeps a second call, such as the destructor's after a de-initialisation,
    // from releasing the same models twice.
    m_models.clear();
}

} // namespace UICSrc
