/*
 * Asks for the parent on each call, so a window manager installed later is used from then on.
 */
#include "ui/UICUtil/UICUtilPopupParent.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UUII/IUUIMGR.h"

namespace UICUtil {

GkThing* popupParent()
{
    if (UUII::IUUIMGR* manager = UUII::IUUIMGR::getInstance(); manager != nullptr) {
        return manager->getWindowManager()->getScreenParent();
    }
    return GkThing::GetPresentationManager();
}

} // namespace UICUtil
