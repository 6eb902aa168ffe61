#include "ui/UICUtil/CUIVFMActionDelegator.h"

#include "io/VFM/CKeyCodeHandler.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace UICUtil {

// ---- CVirtualFunctionAdapter ----

CUIVFMActionDelegator::CVirtualFunctionAdapter::CVirtualFunctionAdapter(int code, VFM::CKeyCodeHandler* handler)
    : m_code(code), m_handler(handler)
{
    TCSI_ASSERT_AT(m_handler != nullptr, 307);
    m_handler->registerVirtualFunctionCB(m_code, this);
}

CUIVFMActionDelegator::CVirtualFunctionAdapter::~CVirtualFunctionAdapter()
{
    m_handler->unregisterVirtualFunctionCB(this);
}

void CUIVFMActionDelegator::CVirtualFunctionAdapter::onVirtualFunction()
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    if (subMode == kMachineLockedSubMode && m_code != kUnlockCode) {
        return;
    }
    // An action may add or delete bindings of this code: each binding is asked for only while it
    // still listens.
    const std::vector<CActionDelegator*> listening = m_bindings;
    for (CActionDelegator* binding : listening) {
        if (has(binding)) {
            binding->onVirtualFunction(m_code);
        }
    }
}

void CUIVFMActionDelegator::CVirtualFunctionAdapter::add(CActionDelegator* binding)
{
    TCSI_ASSERT_AT(binding != nullptr, 308);
    m_bindings.push_back(binding);
}

void CUIVFMActionDelegator::CVirtualFunctionAdapter::remove(CActionDelegator* binding)
{
    std::erase(m_bindings, binding);
}

bool CUIVFMActionDelegator::CVirtualFunctionAdapter::has(const CActionDelegator* binding) const
{
    return std::find(m_bindings.begin(), m_bindings.end(), binding) != m_bindings.end();
}

// ---- CActionDelegator ----

CUIVFMActionDelegator::CActionDelegator::CActionDelegator(CUIVFMActionDelegator& owner, VFM::CKeyCodeHandler* handler,
                                                          int code, UICI::IUIAction* action)
    : m_startCode(code), m_owner(owner), m_action(action)
{
    TCSI_ASSERT_AT(handler != nullptr, 363);
    TCSI_ASSERT_AT(m_action != nullptr, 364);
    m_action->addRef();
    m_owner.listen(m_startCode, this);
}

CUIVFMActionDelegator::CActionDelegator::CActionDelegator(CUIVFMActionDelegator& owner, VFM::CKeyCodeHandler* handler,
                                                          int startCode, int stopCode, std::uint32_t intervalMs,
                                                          UICI::IUIAction* action)
    : m_repeatInterval(intervalMs), m_startCode(startCode), m_stopCode(stopCode), m_owner(owner), m_action(action)
{
    TCSI_ASSERT_AT(handler != nullptr, 383);
    TCSI_ASSERT_AT(m_action != nullptr, 384);
    TCSI_ASSERT_AT(m_repeatInterval > 0, 385);
    m_action->addRef();
    m_owner.listen(m_startCode, this);
    if (m_stopCode != m_startCode) {
        m_owner.listen(m_stopCode, this);
    }
}

CUIVFMActionDelegator::CActionDelegator::~CActionDelegator()
{
    m_owner.unlisten(m_startCode, this);
    if (m_repeatInterval > 0 && m_stopCode != m_startCode) {
        m_owner.unlisten(m_stopCode, this);
    }
    m_action->release();
}

void CUIVFMActionDelegator::CActionDelegator::run()
{
    // The action may delete this binding (a pop action): it keeps itself alive while it runs, and
    // nothing of the binding is touched after.
    UICI::IUIAction* action = m_action;
    action->addRef();
    action->execute(0.0f);
    action->release();
}

void CUIVFMActionDelegator::CActionDelegator::onVirtualFunction(int code)
{
    if (m_repeatInterval == 0) {
        if (m_enabled) {
            TCSI_ASSERT_AT(code == m_startCode, 485);
            run();
        }
        return;
    }
    if (code == m_stopCode) {
        m_remaining = 0;
        return;
    }
    if (!m_enabled) {
        return;
    }
    TCSI_ASSERT_AT(code == m_startCode, 469);
    // A start code while the repetition runs (its stop code was shut out while the machine was
    // locked) starts it anew, as a new press does.
    m_remaining = m_repeatInterval + kTickMs;
    run();
}

void CUIVFMActionDelegator::CActionDelegator::tick(std::uint32_t elapsedMs)
{
    if (!m_enabled || m_repeatInterval == 0 || m_remaining == 0) {
        return;
    }
    if (m_remaining <= elapsedMs) {
        m_remaining = m_repeatInterval;
        run();
    } else {
        m_remaining -= elapsedMs;
    }
}

// ---- CActionDelegatorStack ----

CUIVFMActionDelegator::CActionDelegatorStack::CActionDelegatorStack(int code, VFM::CKeyCodeHandler* handler)
    : m_code(code)
{
    TCSI_ASSERT_AT(handler != nullptr, 511);
}

void CUIVFMActionDelegator::CActionDelegatorStack::push(std::unique_ptr<CActionDelegator> binding)
{
    if (CActionDelegator* current = top()) {
        current->setEnabled(false);
    }
    m_bindings.push_back(std::move(binding));
}

void CUIVFMActionDelegator::CActionDelegatorStack::pop()
{
    if (m_bindings.empty()) {
        return;
    }
    m_bindings.pop_back();
    if (CActionDelegator* current = top()) {
        current->setEnabled(true);
    }
}

// ---- the actions ----

CUIVFMActionDelegator::CActionPushAction::CActionPushAction(int code, CUIVFMActionDelegator* delegator,
                                                            UICI::IUIAction* action)
    : m_code(code), m_delegator(delegator), m_action(action)
{
    TCSI_ASSERT_AT(m_delegator != nullptr, 596);
    TCSI_ASSERT_AT(m_action != nullptr, 597);
    m_action->addRef();
}

CUIVFMActionDelegator::CActionPushAction::~CActionPushAction()
{
    m_action->release();
}

void CUIVFMActionDelegator::CActionPushAction::execute(float)
{
    m_delegator->pushAction(m_code, m_action);
}

CUIVFMActionDelegator::CActionPushRepeatableAction::CActionPushRepeatableAction(std::uint32_t intervalMs, int startCode,
                                                                                int stopCode,
                                                                                CUIVFMActionDelegator* delegator,
                                                                                UICI::IUIAction* action)
    : m_intervalMs(intervalMs), m_startCode(startCode), m_stopCode(stopCode), m_delegator(delegator), m_action(action)
{
    TCSI_ASSERT_AT(m_delegator != nullptr, 630);
    TCSI_ASSERT_AT(m_action != nullptr, 631);
    m_action->addRef();
}

CUIVFMActionDelegator::CActionPushRepeatableAction::~CActionPushRepeatableAction()
{
    m_action->release();
}

void CUIVFMActionDelegator::CActionPushRepeatableAction::execute(float)
{
    m_delegator->pushRepeatableAction(m_startCode, m_stopCode, m_intervalMs, m_action);
}

CUIVFMActionDelegator::CActionPopAction::CActionPopAction(int code, CUIVFMActionDelegator* delegator)
    : m_code(code), m_delegator(delegator)
{
    TCSI_ASSERT_AT(m_delegator != nullptr, 666);
}

void CUIVFMActionDelegator::CActionPopAction::execute(float)
{
    m_delegator->popAction(m_code);
}

// ---- the delegator ----

CUIVFMActionDelegator::CUIVFMActionDelegator(FwThread* thread) : UICI::IUIReactive(thread) {}

CUIVFMActionDelegator::~CUIVFMActionDelegator()
{
    // What terminateThings did not let go (a delegator destroyed without its terminate step).
    terminateThings();
}

bool CUIVFMActionDelegator::create()
{
    m_keyCodeHandler = new VFM::CKeyCodeHandler(nullptr);
    return m_keyCodeHandler != nullptr;
}

bool CUIVFMActionDelegator::resolveRelations()
{
    return VFM::CKeyCodeHandler::isKeyInputControlAvailable();
}

bool CUIVFMActionDelegator::startOnThread(FwThread* thread)
{
    if (!UICI::IUIReactive::startOnThread(thread)) {
        return false;
    }
    if (m_keyCodeHandler == nullptr) {
        return true;
    }
    m_keyCodeHandler->setThread(thread, false);
    return m_keyCodeHandler->startBehavior();
}

void CUIVFMActionDelegator::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    startCyclicTimer(kTickMs);
    handle.reset();
}

void CUIVFMActionDelegator::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    stopTimer();
    deleteBindings();
    handle.reset();
}

void CUIVFMActionDelegator::terminateThings()
{
    // The bindings' registrations go before the handler they stand in.
    deleteBindings();
    delete m_keyCodeHandler;
    m_keyCodeHandler = nullptr;
}

void CUIVFMActionDelegator::deleteBindings()
{
    m_bindings.clear();
    m_stacks.clear();
    m_adapters.clear();
}

void CUIVFMActionDelegator::onTimeout(MSGI::CMsgTimer*)
{
    // An action may add or delete permanent bindings: each is ticked only while it is still one.
    std::vector<CActionDelegator*> bindings;
    bindings.reserve(m_bindings.size());
    for (const std::unique_ptr<CActionDelegator>& binding : m_bindings) {
        bindings.push_back(binding.get());
    }
    for (CActionDelegator* binding : bindings) {
        if (isPermanent(binding)) {
            binding->tick(kTickMs);
        }
    }
}

bool CUIVFMActionDelegator::isPermanent(const CActionDelegator* binding) const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(),
                       [binding](const std::unique_ptr<CActionDelegator>& own) { return own.get() == binding; });
}

void CUIVFMActionDelegator::setAction(int code, UICI::IUIAction* action)
{
    m_bindings.push_back(std::make_unique<CActionDelegator>(*this, m_keyCodeHandler, code, action));
}

void CUIVFMActionDelegator::setRepeatableAction(int startCode, int stopCode, std::uint32_t intervalMs,
                                                UICI::IUIAction* action)
{
    m_bindings.push_back(
        std::make_unique<CActionDelegator>(*this, m_keyCodeHandler, startCode, stopCode, intervalMs, action));
}

CUIVFMActionDelegator::CActionDelegator* CUIVFMActionDelegator::findBinding(int startCode) const
{
    for (const std::unique_ptr<CActionDelegator>& binding : m_bindings) {
        if (binding->getStartCode() == startCode) {
            return binding.get();
        }
    }
    return nullptr;
}

void CUIVFMActionDelegator::removeAction(int code)
{
    std::erase_if(m_bindings,
                  [code](const std::unique_ptr<CActionDelegator>& binding) { return binding->getStartCode() == code; });
}

void CUIVFMActionDelegator::setEnabled(bool enabled)
{
    for (const std::unique_ptr<CActionDelegator>& binding : m_bindings) {
        binding->setEnabled(enabled);
    }
    for (const auto& [code, stack] : m_stacks) {
        if (CActionDelegator* top = stack->top()) {
            top->setEnabled(enabled);
        }
    }
}

CUIVFMActionDelegator::CActionDelegatorStack& CUIVFMActionDelegator::stackOf(int code)
{
    std::unique_ptr<CActionDelegatorStack>& stack = m_stacks[code];
    if (stack == nullptr) {
        stack = std::make_unique<CActionDelegatorStack>(code, m_keyCodeHandler);
    }
    return *stack;
}

void CUIVFMActionDelegator::pushAction(int code, UICI::IUIAction* action)
{
    CActionDelegatorStack& stack = stackOf(code);
    stack.push(std::make_unique<CActionDelegator>(*this, m_keyCodeHandler, code, action));
}

void CUIVFMActionDelegator::pushRepeatableAction(int startCode, int stopCode, std::uint32_t intervalMs,
                                                 UICI::IUIAction* action)
{
    CActionDelegatorStack& stack = stackOf(startCode);
    stack.push(std::make_unique<CActionDelegator>(*this, m_keyCodeHandler, startCode, stopCode, intervalMs, action));
}

void CUIVFMActionDelegator::popAction(int code)
{
    const auto found = m_stacks.find(code);
    if (found != m_stacks.end()) {
        found->second->pop();
    }
}

UICI::IUIAction* CUIVFMActionDelegator::createPushAction(int code, UICI::IUIAction* action)
{
    return new CActionPushAction(code, this, action);
}

UICI::IUIAction* CUIVFMActionDelegator::createPushRepeatableAction(int startCode, int stopCode,
                                                                   std::uint32_t intervalMs, UICI::IUIAction* action)
{
    return new CActionPushRepeatableAction(intervalMs, startCode, stopCode, this, action);
}

UICI::IUIAction* CUIVFMActionDelegator::createPopAction(int code)
{
    return new CActionPopAction(code, this);
}

void CUIVFMActionDelegator::listen(int code, CActionDelegator* binding)
{
    std::unique_ptr<CVirtualFunctionAdapter>& adapter = m_adapters[code];
    if (adapter == nullptr) {
        adapter = std::make_unique<CVirtualFunctionAdapter>(code, m_keyCodeHandler);
    }
    adapter->add(binding);
}

void CUIVFMActionDelegator::unlisten(int code, CActionDelegator* binding)
{
    // An adapter without bindings stays registered until the bindings are all deleted: one may be
    // telling its bindings right now.
    const auto found = m_adapters.find(code);
    if (found != m_adapters.end()) {
        found->second->remove(binding);
    }
}

} // namespace UICUtil
