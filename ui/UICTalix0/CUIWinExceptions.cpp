/*
 * Supplies the exception pop-up's screen with two sources, the exception model and the trace log,
 * through a table of names resolved against this window.
 */
#include "ui/UICTalix0/CUIWinExceptions.h"

#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UICTalix0 {

namespace {

// A list and its button share one source: confirmOK acts on the model behind exceptions,
// doSnapshot on the log behind traceLog. Both actions dereference that source without a check, so
// it must exist by then.
constexpr CScreenName<CUIWinExceptions> kExceptionsNames[] = {
    // The list's model is the exception model's value-model part.
    {"exceptions", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getModel()); }},
    {"confirmOK", CScreenNameKind::action, [](auto& w, Args) { return w.getModel()->getConfirmOKAction(); }},
    {"traceLog", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getTraceLog()); }},
    {"doSnapshot", CScreenNameKind::action, [](auto& w, Args) { return w.getTraceLog()->getDoSnapshotAction(); }},
};

} // namespace

CScreenNames CUIWinExceptions::screenNames()
{
    return CScreenNames(kExceptionsNames, *this);
}

UIF::CUIFWidget* CUIWinExceptions::buildContent()
{
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

} // namespace UICTalix0
