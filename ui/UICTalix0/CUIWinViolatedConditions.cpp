/*
 * Connects the screen file's names to the violated-conditions list model and builds the pop-up's
 * widgets from a screen library. The base holds the model, and the names reach it through
 * getModel() when they are resolved.
 */
#include "ui/UICTalix0/CUIWinViolatedConditions.h"

#include "ui/UICTalix0/CScreenLibrary.h"

namespace UICTalix0 {

namespace {

// The list model's own accessors.
constexpr CScreenName<CUIWinViolatedConditions> kViolatedConditionsNames[] = {
    {"getModel", CScreenNameKind::model, [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getModel()); }},
    {"getNeedsUserConfirmationModel", CScreenNameKind::model,
     [](auto& w, Args) { return w.getModel()->getNeedsUserConfirmationModel(); }},
    {"getConfirmOKAction", CScreenNameKind::action, [](auto& w, Args) { return w.getModel()->getConfirmOKAction(); }},
    {"getConfirmCancelAction", CScreenNameKind::action,
     [](auto& w, Args) { return w.getModel()->getConfirmCancelAction(); }},
};

} // namespace

// Only the library pointer is kept here, and it may be null; the choice of library waits until
// buildContent().
CUIWinViolatedConditions::CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model, CScreenLibrary* library)
    : UICUtil::IUIWinViolatedConditions(model), m_library(library)
{
}

CScreenNames CUIWinViolatedConditions::screenNames()
{
    return CScreenNames(kViolatedConditionsNames, *this);
}

UIF::CUIFWidget* CUIWinViolatedConditions::buildContent()
{
    // The library is chosen anew at each build, so one passed to the constructor must still exist
    // whenever the window opens.
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

} // namespace UICTalix0
