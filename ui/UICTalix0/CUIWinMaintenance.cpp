/*
 * Builds the maintenance reminder's widget tree from a screen library, binding its names to the
 * window's maintenance model.
 */
#include "ui/UICTalix0/CUIWinMaintenance.h"

#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UICTalix0 {

namespace {

// Both entries reach the same model, so confirming acts on the reminder being shown; the model
// must not be null when confirmMaintenance is resolved.
constexpr CScreenName<CUIWinMaintenance> kMaintenanceNames[] = {
    {"reminder", CScreenNameKind::model, [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getModel()); }},
    {"confirmMaintenance", CScreenNameKind::action, [](auto& w, Args) { return w.getModel()->getConfirmAction(); }},
};

} // namespace

CScreenNames CUIWinMaintenance::screenNames()
{
    return CScreenNames(kMaintenanceNames, *this);
}

UIF::CUIFWidget* CUIWinMaintenance::buildContent()
{
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

} // namespace UICTalix0
