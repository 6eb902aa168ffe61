#include "ui/UICTalix0/CUIWinMsgBox.h"

#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <string>

namespace UICTalix0 {

namespace {

constexpr CScreenName<CUIWinMsgBox> kMsgBoxNames[] = {
    {"typeModel", CScreenNameKind::model, [](auto& w, Args) { return w.getTypeModel(); }},
    // A call per message panel: the base decides at each call what the panel shows.
    {"messageModel", CScreenNameKind::model, [](auto& w, Args) { return w.getMessageModel(); }},
    {"textModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFPresentationModel*>(w.getTextModel()); }},
    {"confirm", CScreenNameKind::action, [](auto& w, Args a) { return w.createConfirmationAction(a.integer(0)); },
     1},
};

} // namespace

// FIXME: still the stand-in that answers every box with its confirmation; the real run follows.
std::int32_t CUIWinMsgBox::CFactory::create(std::int32_t type, const char* text, const PARI::ParameterPtr&,
                                            IUIWinMsgBox** box)
{
    if (box != nullptr) {
        *box = nullptr;
    }
    trace(TCSI::kTraceInfo, "Message box type " + std::to_string(type) + " \"" + (text != nullptr ? text : "") +
                                "\" answered with its default result " + std::to_string(kResultConfirmed));
    return kResultConfirmed;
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
