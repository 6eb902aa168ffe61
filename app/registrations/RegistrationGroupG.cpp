// Registration group G: the classes registered last, after the embroidery-design manager and the
// emulator's control window.
#include "app/registrations/RegistrationGroups.h"
#include "ui/UICI/CCmdUICInput.h"
#include "ui/UICI/CCmdUICMessageBox.h"
#include "ui/UICI/CMsgUICInput.h"
#include "ui/UICI/CMsgUICMessageBoxClose.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UUII/CCmdUUICopyScreen.h"

namespace APP {

namespace {

using enum RegistrationKind;

constexpr ClassRegistration kGroupG[] = {
    // UIC: message boxes and input.
    {"CMsgUICMessageBoxShow", eMessage, &UICI::CMsgUICMessageBoxShow::registerClass},
    {"CMsgUICMessageBoxClose", eMessage, &UICI::CMsgUICMessageBoxClose::registerClass},
    {"CMsgUICMessageBoxResult", eMessage, &UICI::CMsgUICMessageBoxResult::registerClass},
    {"CMsgUICInput", eMessage, &UICI::CMsgUICInput::registerClass},
    {"CCmdUICMessageBox", eCommand, &UICI::CCmdUICMessageBox::registerClass},
    {"CCmdUICInput", eCommand, &UICI::CCmdUICInput::registerClass},
    // UUI: the scripted copy of the machine screen to a PNG, the project's screenshot command.
    {"CCmdUUICopyScreen", eCommand, &UUII::CCmdUUICopyScreen::registerClass},
    // UIC: the actions the screen files name (the UI action factory, not a class factory).
    {"UI actions by name (SendMsg, ExecuteCmd, EnterRunMode, EnterPreviousMode, EnterPreviousRunMode, SelectValue, "
     "ChangeParameter, IncrementParameter, EditParameter)",
     eStep, &UICUtil::registerUIActions},
};

} // namespace

std::span<const ClassRegistration> registrationGroupG()
{
    return kGroupG;
}

} // namespace APP
