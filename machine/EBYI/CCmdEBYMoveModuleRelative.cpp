/*
 * Turns a relative move into an absolute one. beginRun adds the script's offsets to the last
 * reported position and stores the target, which sendRequest then sends, so beginRun has to come
 * first.
 */
#include "machine/EBYI/CCmdEBYMoveModuleRelative.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>

namespace EBYI {

namespace {
// A 32-bit sum that wraps instead of overflowing: a script's offsets are outside input.
std::int32_t wrappingSum(std::int32_t position, std::int32_t offset)
{
    // Unsigned addition wraps by definition where signed overflow would be undefined: 2147483647
    // plus 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(position) + static_cast<std::uint32_t>(offset));
}
} // namespace

void CCmdEBYMoveModuleRelative::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdEBYMoveModuleRelative>);
}

CCmdEBYMoveModuleRelative::CCmdEBYMoveModuleRelative() : AEbyHoopStatusCmd(2500) {}

CCmdEBYMoveModuleRelative::~CCmdEBYMoveModuleRelative() = default;

void CCmdEBYMoveModuleRelative::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "OffsetX", m_offsetX);
    SERI::addSimple(context, "OffsetY", m_offsetY);
}

bool CCmdEBYMoveModuleRelative::beginRun()
{
    // Both coordinates are read from this one message, so they belong to the same report even if a
    // newer status is delivered meanwhile.
    MMU::CRcPtr<CMsgEBYHoopStatus> last = CMsgEBYHoopStatus::getLastMessage();
    if (last.isNull()) {
        notifyFailed();
        return false;
    }
    // With a last X of 120 and an offset of -50 the target is 70.
    m_targetX = wrappingSum(last->getPosInHoopX(), m_offsetX);
    m_targetY = wrappingSum(last->getPosInHoopY(), m_offsetY);
    return true;
}

void CCmdEBYMoveModuleRelative::sendRequest()
{
    send(m_targetX, m_targetY);
}

bool CCmdEBYMoveModuleRelative::isSuccess(const CMsgEBYHoopStatus&) const
{
    return true;
}

} // namespace EBYI
