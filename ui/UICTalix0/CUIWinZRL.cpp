#include "ui/UICTalix0/CUIWinZRL.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewModelAttributesChanged.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelSecuritySelected.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICTalix0/CUISubAppZRL.h"
#include "ui/UICTalix0/GeneratedWindow.h"
#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

// The names of the sewing window's table that the stitch-regulator screens bind, with the same
// accessors (each answers the stitch-regulator sub-application's object, as the base holds it),
// and the run mode and sub-mode that the sub-mode switch and the securing button follow.
constexpr CScreenName<UICSew::CUICSewWin> kRegulatorNames[] = {
    // The sub-application's busy flag (getModelValue): the window deck's model.
    {"busy", CScreenNameKind::model, [](auto& w, Args) { return w.getModelValue(); }},
    // The controller's tutorial flag: the tutorial deck's model.
    {"tutorialActive", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->getModelTutorialIsActive() : nullptr;
     }},
    {"snapshot", CScreenNameKind::model, [](auto& w, Args) { return w.getStitchSnapshotCombination(); }},
    {"stitchWidth", CScreenNameKind::model, [](auto& w, Args) { return w.getModelStitchWidth(); }},
    {"stitchLength", CScreenNameKind::model, [](auto& w, Args) { return w.getModelStitchLength(); }},
    // The stitch-width model's width class (getScaleModel).
    {"scaleX", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewModelStitchWidth* width = w.getModelStitchWidth();
         return width != nullptr ? width->getScaleModel() : nullptr;
     }},
    // The one process-wide model.
    {"attributesChanged", CScreenNameKind::model,
     [](auto&, Args) { return UICSew::CUICSewModelAttributesChanged::getInstance(); }},
    {"stitchCatalog", CScreenNameKind::model, [](auto& w, Args) { return w.getCatalogCategory(); }},
    {"runMode", CScreenNameKind::model, [](auto& w, Args) { return w.getModelSYMRunMode(); }},
    {"subMode", CScreenNameKind::model, [](auto& w, Args) { return w.getModelSYMSubMode(); }},
    {"patternSelectionType", CScreenNameKind::model, [](auto& w, Args) { return w.getModelPatternSelectionType(); }},
    // A new needle-safety model per use.
    {"securitySelected", CScreenNameKind::model, [](auto& w, Args) { return w.createModelSecuritySelected(); }},
    {"hasLengthControl", CScreenNameKind::model, [](auto& w, Args) { return w.getModelHasLengthControlFeature(); }},
};

// The sub-application is checked before the base keeps it, so that a null one is reported here.
CUISubAppZRL* zrlRequireApp(CUISubAppZRL* app)
{
    TCSI_ASSERT_AT(app != nullptr, 130);
    return app;
}

} // namespace

CUIWinZRL::CUIWinZRL(CUISubAppZRL* app, CScreenLibrary* library)
    : UICSew::CUICSewWin(zrlRequireApp(app)), m_subApp(app), m_library(library)
{
}

CUIWinZRL::~CUIWinZRL()
{
    closeAtOnce();
}

CScreenNames CUIWinZRL::screenNames()
{
    return CScreenNames(kRegulatorNames, static_cast<UICSew::CUICSewWin&>(*this));
}

void CUIWinZRL::open(GkThing* parent)
{
    if (m_root != nullptr) {
        requestWindowDraw();
        return;
    }
    buildWindowScreens(m_library, kScreenClass, screenNames(), *this, parent, m_root);
}

void CUIWinZRL::close()
{
    closeWindowScreens(m_root, false);
}

void CUIWinZRL::closeAtOnce()
{
    closeWindowScreens(m_root, true);
}

} // namespace UICTalix0
