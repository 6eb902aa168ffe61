/*
 * Converts the millimetre target to steps with the last reported mapping, then leaves the
 * comparing, sending and waiting to ANPXMoveCmd::moveTo(). The step value serves only to recognise
 * arrival; the message that goes out carries the original millimetres.
 */
#include "drives/NPXI/CCmdNPXMoveToPositionMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/NPXI/CMsgNPXStateChanged.h"
#include "serialisation/SERI/AddSimple.h"

namespace NPXI {

void CCmdNPXMoveToPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXMoveToPositionMm>);
}

CCmdNPXMoveToPositionMm::CCmdNPXMoveToPositionMm() = default;

CCmdNPXMoveToPositionMm::CCmdNPXMoveToPositionMm(float mm, std::int32_t behavior) : ANPXMoveCmd(behavior), m_mm(mm) {}

CCmdNPXMoveToPositionMm::~CCmdNPXMoveToPositionMm() = default;

void CCmdNPXMoveToPositionMm::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Mm", m_mm, 0.0F);
    SERI::addOptional(context, "Behavior", m_behavior, 0);
}

void CCmdNPXMoveToPositionMm::doExecute()
{
    const PARI::CNullableValue<std::int32_t> target = CMsgNPXStateChanged::mmToSteps(m_mm);
    if (target.isNull()) {
        notifyFailed("NPX not yet initialized. Missing CMsgNPXStateChanged");
        return;
    }
    moveTo(target.getValue());
}

// Called from moveTo() once the state receiver is listening. The step target stays unnamed because
// the message takes m_mm; arrival is still judged in whole steps, so a conversion that differs by
// one step would keep the command waiting.
void CCmdNPXMoveToPositionMm::sendMove(std::int32_t)
{
    // The axis converts the millimetres itself, with the same mapping.
    m_sender.send(m_mm, m_behavior);
}

} // namespace NPXI
