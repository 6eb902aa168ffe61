#include "machine/MACI/CCmdMACPrepareModeChange.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/MACI/MaciModeNames.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACPrepareModeChange::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACPrepareModeChange>);
}

CCmdMACPrepareModeChange::CCmdMACPrepareModeChange() = default;

CCmdMACPrepareModeChange::~CCmdMACPrepareModeChange() = default;

void CCmdMACPrepareModeChange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addSimple(context, "RunMode", m_runMode);
    SERI::addSimple(context, "SubMode", m_subMode);
    SERI::addSimple(context, "NotSystemMode", m_notSystemMode);
    addNestedCommand(context, "NestedCommands", m_nested);
}

std::vector<CMDI::ICmd*> CCmdMACPrepareModeChange::getNestedCommands() const
{
    return presentOf({m_nested.get()});
}

bool CCmdMACPrepareModeChange::matches(std::int32_t runMode, std::int32_t subMode) const
{
    return matchesModeLists(*this, m_runMode, m_subMode, runMode, subMode) != m_notSystemMode;
}

void CCmdMACPrepareModeChange::doExecute()
{
    m_holding = false;
    if (m_timeoutMs == 0) {
        notifyFailed("TimeoutMs 0");
        return;
    }
    if (m_nested == nullptr) {
        notifyFailed("no NestedCommands");
        return;
    }
    listen();
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

// One change at a time: one that comes while the nested command runs for another passes.
void CCmdMACPrepareModeChange::onPrepareModeChange(std::int32_t runMode, std::int32_t subMode,
                                                   SYMI::CConfirmationTokenPtr token)
{
    if (!isRunning() || m_holding || !matches(runMode, subMode)) {
        return;
    }
    m_holding = true;
    hold(std::move(token));
    m_nested->execute(this);
}

void CCmdMACPrepareModeChange::onTimeout()
{
    if (m_holding) {
        return;
    }
    stopListening();
    notifyFailed("no matching mode change was prepared in time");
}

void CCmdMACPrepareModeChange::onCmdFailed()
{
    refuseHeld();
    nestedEnded();
    notifyFailed();
}

void CCmdMACPrepareModeChange::onCmdSuccessful()
{
    nestedEnded();
    notifySuccessful();
}

void CCmdMACPrepareModeChange::nestedEnded()
{
    m_holding = false;
    releaseHeld();
    stopListening();
}

void CCmdMACPrepareModeChange::onTerminate()
{
    CMDI::ICmdParent::onTerminate();
    nestedEnded();
}

} // namespace MACI

// NOTE 1: a command terminated while it waits would otherwise keep its receiver until it is
// destroyed with its script, and a matching change prepared in between would be taken by a
// command that no longer runs. Taking the receiver off at termination lets every such change pass.
