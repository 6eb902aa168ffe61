/*
 * Carries out the personal-program part of a factory reset: create and terminate bracket the
 * action's life with one reference, and execute works on the two borrowed catalogs only if the
 * scope set beforehand allows it.
 */
#include "ui/UICStp/CUIActionStpDeletePersonalSewingProgram.h"

#include "ui/UICStp/UICStpSetupState.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"

namespace UICStp {

CUIActionStpDeletePersonalSewingProgram::CUIActionStpDeletePersonalSewingProgram(
    UICUtil::CUIStorageDeviceCatalog* personal, UICUtil::CUIStorageDeviceCatalog* combination)
    : m_combination(combination), m_personal(personal)
{
}

bool CUIActionStpDeletePersonalSewingProgram::create()
{
    UICI::IUIAction::addRef();
    return true;
}

void CUIActionStpDeletePersonalSewingProgram::terminate()
{
    // The release comes last because it may drop the final reference, after which the object must
    // not be touched.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionStpDeletePersonalSewingProgram::execute(float /*argument*/)
{
    if (m_scope != kScopeSewing && m_scope != kScopeBoth) {
        return;
    }
    if (m_combination != nullptr) {
        if (isSetupInitialized()) {
            m_combination->deleteAllCatalogEntriesRecursively();
        } else {
            m_combination->emptyAllCatalogEntries();
        }
    }
    if (m_personal != nullptr) {
        m_personal->deleteAllCatalogEntriesRecursively();
    }
}

} // namespace UICStp
