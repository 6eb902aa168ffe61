#include "ui/UICTalix0/GeneratedWindow.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

void requestWindowDraw()
{
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    GkMessageQueue* queue = GkThing::GetMessageQueue();
    if (manager != nullptr && queue != nullptr) {
        manager->Invalidate(manager->RealRect());
        queue->Push(GkMessage(manager, GkMessage::kDraw));
    }
}

void buildWindowScreens(CScreenLibrary* library, const char* windowClass, const CScreenNames& names,
                        UICI::IUIWinAdapter& adapter, GkThing* parent, UIF::CUIFWidget*& root)
{
    if (root != nullptr || parent == nullptr) {
        return;
    }
    CScreenLibrary& screens = library != nullptr ? *library : CScreenLibrary::instance();
    screens.buildInPlace(windowClass, names, adapter, *parent, root);
}

void closeWindowScreens(UIF::CUIFWidget*& root, bool atOnce)
{
    if (root == nullptr) {
        return;
    }
    if (atOnce) {
        UIF::CUIFWidget* gone = root;
        root = nullptr;
        gone->destroyAtOnce();
    } else {
        root->destroyLater();
        root = nullptr;
    }
    requestWindowDraw();
}

} // namespace UICTalix0
