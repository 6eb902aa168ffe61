/*
 * Ties the life of a held mode change to the nested command: listening starts first,
 * onPrepareModeChange() keeps or refuses the token, and the nested outcome or a termination lets
 * it go. The time-out acts on the held change only and never ends the command.
 */
#include "machine/MACI/CCmdMACDelayModeChange.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace MACI {

void CCmdMACDelayModeChange::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMACDelayModeChange>);
}

CCmdMACDelayModeChange::CCmdMACDelayModeChange() = default;

CCmdMACDelayModeChange::~CCmdMACDelayModeChange() = default;

void CCmdMACDelayModeChange::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "TimeoutMs", m_timeoutMs);
    SERI::addOptional(context, "RefuseOnFail", m_refuseOnFail, false);
    addNestedCommand(context, "NestedCommands", m_nested);
}

std::vector<CMDI::ICmd*> CCmdMACDelayModeChange::getNestedCommands() const
{
    return presentOf({m_nested.get()});
}

void CCmdMACDelayModeChange::doExecute()
{
    // Listening comes before the nested command starts, so a change prepared by its very first
    // step is caught too.
    listen();
    if (m_nested == nullptr) {
        notifyFailed("no NestedCommands");
        return;
    }
    m_nested->execute(this);
}

void CCmdMACDelayModeChange::onPrepareModeChange(std::int32_t, std::int32_t, SYMI::CConfirmationTokenPtr token)
{
    if (!isRunning()) {
        return;
    }
    if (m_timeoutMs == 0) {
        refuse(token);
        return;
    }
    hold(std::move(token));
    // The time counts from the preparation, not from the start of the run: with 500, a change
    // prepared 2000 ms into the run is refused at about 2500 ms.
    if (m_timeoutMs > 0) {
        startTimeout(m_timeoutMs);
    }
}

void CCmdMACDelayModeChange::onTimeout()
{
    if (isHolding()) {
        refuseHeld();
    }
}

void CCmdMACDelayModeChange::onCmdFailed()
{
    // The refusal must precede the release, which would otherwise let the change go ahead.
    if (m_refuseOnFail) {
        refuseHeld();
    }
    releaseHeld();
    notifyFailed();
}

void CCmdMACDelayModeChange::onCmdSuccessful()
{
    releaseHeld();
    notifySuccessful();
}

void CCmdMACDelayModeChange::onTerminate()
{
    // The nested command is terminated first, so the change is not let through while it still
    // works.
    CMDI::ICmdParent::onTerminate();
    releaseHeld();
}

} // namespace MACI
