#include "ui/UICTalix0/CUIWinMsgBox.h"

#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UICTalix0 {

namespace {

constexpr CScreenName<CUIWinMsgBox> kMsgBoxNames[] = {
    {"typeModel", CScreenNameKind::model, [](auto& w, Args) { return w.getTypeModel(); }},
    // A call per message panel: the base decides at each call what the panel shows.
    {"messageModel", CScreenNameKind::model, [](auto& w, Args) { return w.getMessageModel(); }},
    {"textModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getTextModel()); }},
    {"confirm", CScreenNameKind::action, [](auto& w, Args a) { return w.createConfirmationAction(a.integer(0)); }, 1},
};

} // namespace

std::int32_t CUIWinMsgBox::CFactory::create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                                            IUIWinMsgBox** box)
{
    CUIWinMsgBox shown(type, text, parameter);
    if (box != nullptr) {
        *box = &shown;
    }
    const std::int32_t result = shown.open();
    // The box ends with this call: its holder must not reach it afterwards.
    if (box != nullptr) {
        *box = nullptr;
    }
    return result;
}

CUIWinMsgBox::CUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter)
    : IUIWinMsgBox(type, text, parameter)
{
}

CScreenNames CUIWinMsgBox::screenNames()
{
    return CScreenNames(kMsgBoxNames, *this);
}

UIF::CUIFWidget* CUIWinMsgBox::build()
{
    return CScreenLibrary::instance().build(kScreenClass, screenNames(), *this);
}

} // namespace UICTalix0
