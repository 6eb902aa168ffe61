/*
 * Keeps one record of parameters, which the save and restore actions share through a plain pointer
 * to their owner. Each save replaces the whole record, so a restore sends what the latest save
 * found, and a second restore sends the same again. A restore before any save sends nothing.
 */
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParameters.h"

#include <utility>

namespace UICUtil {

CUIActionSaveRestoreParams::CUIActionSaveRestoreParams(UICI::CUIParameters* parameters) : m_parameters(parameters)
{
    TCSI_ASSERT_AT(parameters != nullptr, 37);
}

void CUIActionSaveRestoreParams::terminate()
{
    m_record.clear();
    UICI::IUIThing::terminate();
    delete this;
}

UICI::IUIAction* CUIActionSaveRestoreParams::createSaveAction(std::int32_t id)
{
    return new CActionSave({id}, this);
}

UICI::IUIAction* CUIActionSaveRestoreParams::createSaveAction(std::int32_t id1, std::int32_t id2)
{
    return new CActionSave({id1, id2}, this);
}

UICI::IUIAction* CUIActionSaveRestoreParams::createSaveAction(std::int32_t id1, std::int32_t id2, std::int32_t id3)
{
    return new CActionSave({id1, id2, id3}, this);
}

UICI::IUIAction* CUIActionSaveRestoreParams::createRestoreAction()
{
    return new CActionRestore(this);
}

void CUIActionSaveRestoreParams::save(const std::vector<std::int32_t>& ids)
{
    // Emptied first so that two saves never mix: saving ids 5 and 6, then id 7, leaves one entry.
    m_record.clear();
    for (std::int32_t id : ids) {
        // Ids must fit in 16 bits: 65537 would be looked up as 1. A null result is still stored,
        // so entries keep the order of the ids.
        m_record.push_back(m_parameters->getLastParameter(static_cast<std::uint16_t>(id)));
    }
}

void CUIActionSaveRestoreParams::restore()
{
    for (const PARI::ParameterConstPtr& parameter : m_record) {
        if (!parameter.isNull()) {
            send(parameter);
        }
    }
}

CUIActionSaveRestoreParams::CActionSave::CActionSave(std::vector<std::int32_t> ids, CUIActionSaveRestoreParams* owner)
    : m_ids(std::move(ids)), m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 136);
}

void CUIActionSaveRestoreParams::CActionSave::execute(float)
{
    m_owner->save(m_ids);
}

CUIActionSaveRestoreParams::CActionRestore::CActionRestore(CUIActionSaveRestoreParams* owner) : m_owner(owner)
{
    TCSI_ASSERT_AT(owner != nullptr, 161);
}

void CUIActionSaveRestoreParams::CActionRestore::execute(float)
{
    m_owner->restore();
}

} // namespace UICUtil
