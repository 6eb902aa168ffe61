/*
 * Fits the shared pop command to this axis: the constructor hands it the push command's name, and
 * makeMove() turns one stored millimetre value into the nested move.
 */
#include "drives/NPXI/CCmdNPXPopPositionMm.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace NPXI {

void CCmdNPXPopPositionMm::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdNPXPopPositionMm>);
}

CCmdNPXPopPositionMm::CCmdNPXPopPositionMm() : APopPositionCmd(CCmdNPXPushPositionMm::kClassName) {}

CCmdNPXPopPositionMm::~CCmdNPXPopPositionMm() = default;

void CCmdNPXPopPositionMm::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "Behavior", m_behavior, 0);
}

// The nested move gets the Behavior read by serialize(); the returned pointer passes its ownership
// to the caller.
std::unique_ptr<CCmdNPXMoveToPositionMm> CCmdNPXPopPositionMm::makeMove(const float& mm)
{
    return std::make_unique<CCmdNPXMoveToPositionMm>(mm, m_behavior);
}

} // namespace NPXI
