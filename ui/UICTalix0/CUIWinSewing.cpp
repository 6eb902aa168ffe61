#include "ui/UICTalix0/CUIWinSewing.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUIActionSewModeLoadNewCombination.h"
#include "ui/UICSew/CUIActionSewRemoveAllPatterns.h"
#include "ui/UICSew/CUIActionSewRemovePattern.h"
#include "ui/UICSew/CUIActionSewResetStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewSaveStitchSettings.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewModelBalanceFFYFFXUFY.h"
#include "ui/UICSew/CUICSewModelAttributesChanged.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsDarningStitch.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICSew/CUICSewModelSecuritySelected.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/GeneratedWindow.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <charconv>
#include <string>
#include <string_view>

namespace UICTalix0 {

namespace {

// The controller's objects are null while the sub-application has no controller.
UICSew::CUICSewStitchSnapshotCombination* sewWinSnapshot(CUIWinSewing& w)
{
    return w.getStitchSnapshotCombination();
}

// A catalog filter parameter written `NAME=v` (a parameter of the dictionary and a whole number);
// null for `none` and anything else, which clears the filter.
PARI::ParameterConstPtr sewWinFilter(std::string_view written)
{
    const std::size_t equals = written.find('=');
    if (equals == std::string_view::npos) {
        return PARI::ParameterConstPtr();
    }
    const std::string name(written.substr(0, equals));
    const std::int32_t id = PARI::CParamInfo::getId(name.c_str());
    std::int32_t value = 0;
    const std::string_view text = written.substr(equals + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (id < 0 || id > PARI::CParameter::kMaxId || error != std::errc() || end != text.data() + text.size()) {
        return PARI::ParameterConstPtr();
    }
    const auto parameterId = static_cast<std::uint16_t>(id);
    PARI::VariantPtr variant(PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eBool
                                 ? new PARI::CVariant(value != 0)
                                 : new PARI::CVariant(value));
    return PARI::ParameterConstPtr(new PARI::CParameter(parameterId, variant));
}

UICUtil::CUIStorageDeviceCatalog* sewWinStitchCatalog(CUIWinSewing& w)
{
    return w.getCatalogCategory();
}

UIF::IUIFReferenceCounted* sewWinNumberText(CUIWinSewing& w)
{
    UICSew::CUICSewControl* control = w.getControl();
    return control != nullptr ? static_cast<UIF::CUIFPresentationModel*>(control->getModelText()) : nullptr;
}

// The screens' names, each bound to the accessor that owns the object.
constexpr CScreenName<CUIWinSewing> kSewingNames[] = {
    // The sub-application's inactive flag (getModelValue): the root deck's model.
    {"busy", CScreenNameKind::model, [](auto& w, Args) { return w.getModelValue(); }},
    // The controller's getModelTutorialIsActive: the help deck's model.
    {"tutorialActive", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->getModelTutorialIsActive() : nullptr;
     }},
    // The sub-application's models.
    {"hasLengthControl", CScreenNameKind::model, [](auto& w, Args) { return w.getModelHasLengthControlFeature(); }},
    {"manualSegmentActive", CScreenNameKind::model,
     [](auto& w, Args) { return w.getModelIsManualSegmentFeatureActive(); }},
    {"stitchLength", CScreenNameKind::model, [](auto& w, Args) { return w.getModelStitchLength(); }},
    {"stitchWidth", CScreenNameKind::model, [](auto& w, Args) { return w.getModelStitchWidth(); }},
    {"atCombiBegin", CScreenNameKind::model, [](auto& w, Args) { return w.getModelPositionAtCombiBegin(); }},
    // The stitch-width model's width class (getScaleModel).
    {"scaleX", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewModelStitchWidth* width = w.getModelStitchWidth();
         return width != nullptr ? width->getScaleModel() : nullptr;
     }},
    // The single instances of the sewing UI.
    {"isDarningStitch", CScreenNameKind::model,
     [](auto&, Args) { return UICSew::CUICSewModelIsDarningStitch::getInstance(); }},
    {"attributesChanged", CScreenNameKind::model,
     [](auto&, Args) { return UICSew::CUICSewModelAttributesChanged::getInstance(); }},
    // The controller's models (getModelPatternSelectionType, getModelStitchCategory).
    {"patternSelectionType", CScreenNameKind::model, [](auto& w, Args) { return w.getModelPatternSelectionType(); }},
    {"stitchCategory", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->getModelStitchCategory() : nullptr;
     }},
    // The combination preview (getStitchSnapshotCombination) and its models and pen actions.
    {"snapshot", CScreenNameKind::model, [](auto& w, Args) { return sewWinSnapshot(w); }},
    {"patternPosition", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewStitchSnapshotCombination* snapshot = sewWinSnapshot(w);
         return snapshot != nullptr ? snapshot->getModelPatternPosition() : nullptr;
     }},
    {"selectPattern", CScreenNameKind::action,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewStitchSnapshotCombination* snapshot = sewWinSnapshot(w);
         return snapshot != nullptr ? snapshot->createActionSelectPattern() : nullptr;
     }},
    {"moveCombi", CScreenNameKind::action,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewStitchSnapshotCombination* snapshot = sewWinSnapshot(w);
         return snapshot != nullptr ? snapshot->createActionMoveCombi() : nullptr;
     }},
    // The segment of the sewing position, whose parameter the preview follows (see NOTE 1).
    {"segment", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         return w.getParamAdapter(UICSew::CUICSewStitchSnapshotCombination::kElementSegmentIndex);
     }},
    // The pattern-type icon of the preview (createSetPatternTypeIconAction) with the named picture.
    {"setTypeIcon", CScreenNameKind::action,
     [](auto&, Args a) -> UIF::IUIFReferenceCounted* {
         const std::string picture(a.text(1));
         return UICSew::CUICSewStitchSnapshot::createSetPatternTypeIconAction(
             a.integer(0), UIF::CUIFLoadableBitmapProvider::getProvider(picture.c_str()));
     },
     2},
    // The sub-application's actions.
    {"rewindToStart", CScreenNameKind::action, [](auto& w, Args) { return w.getActionRewindToStart(); }},
    {"removePattern", CScreenNameKind::action, [](auto& w, Args) { return w.getActionRemovePattern(); }},
    // The stitch catalog's (getCatalogCategory) go-to-parent model, filter results and filter action.
    {"folderUp", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICUtil::CUIStorageDeviceCatalog* catalog = sewWinStitchCatalog(w);
         return catalog != nullptr ? catalog->getGoToParentModel() : nullptr;
     }},
    {"filterResult", CScreenNameKind::model,
     [](auto& w, Args a) -> UIF::IUIFReferenceCounted* {
         UICUtil::CUIStorageDeviceCatalog* catalog = sewWinStitchCatalog(w);
         return catalog != nullptr ? catalog->getFilterResultModel(sewWinFilter(a.text(0))) : nullptr;
     },
     1},
    {"setFilter", CScreenNameKind::action,
     [](auto& w, Args a) -> UIF::IUIFReferenceCounted* {
         UICUtil::CUIStorageDeviceCatalog* catalog = sewWinStitchCatalog(w);
         return catalog != nullptr ? catalog->createActionSetFilterProperty(sewWinFilter(a.text(0))) : nullptr;
     },
     1},
    // The combination page, the stored-combination lists and the store and delete lists of the
    // personal program (screens 2 to 4 and 17 to 19).
    {"removeAllPatterns", CScreenNameKind::action, [](auto& w, Args) { return w.getActionRemoveAllPatterns(); }},
    {"loadNewCombinationMode", CScreenNameKind::action,
     [](auto& w, Args) { return w.getActionModeLoadNewCombination(); }},
    {"escape", CScreenNameKind::action, [](auto& w, Args) { return w.getActionEscape(); }},
    {"combinationCatalog", CScreenNameKind::model, [](auto& w, Args) { return w.getCatalogMyCombination(); }},
    {"personalCatalog", CScreenNameKind::model, [](auto& w, Args) { return w.getCatalogPersonal(); }},
    // The controller's event action (createFileAction), a new one per binding, and its save-state
    // and delete-offered models.
    {"ctl", CScreenNameKind::action,
     [](auto& w, Args a) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->createFileAction(a.integer(0)) : nullptr;
     },
     1},
    {"saveState", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->getModelSaveProgress() : nullptr;
     }},
    {"deleteOffered", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->getModelCombinationSaveFlag() : nullptr;
     }},
    // Stitch catalogue: the lists show the catalog of the selected category; the number keypad's
    // display and keys act on the controller's text model (the keys find it as the window's
    // text-entry model).
    {"stitchCatalog", CScreenNameKind::model, [](auto& w, Args) { return sewWinStitchCatalog(w); }},
    {"numberText", CScreenNameKind::model, [](auto& w, Args) { return sewWinNumberText(w); }},
    {"textModel", CScreenNameKind::model, [](auto& w, Args) { return sewWinNumberText(w); }},
    // The setting pages (screens 9 to 16 and 20): the utility patterns of the combination
    // functions, the balance page's reset of the kept balanced segments and its preview of the
    // selected pattern (the snapshot's selected-entry model).
    {"selectUtility", CScreenNameKind::action,
     [](auto& w, Args a) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewControl* control = w.getControl();
         return control != nullptr ? control->createSelectUtilityPatternAction(a.integer(0)) : nullptr;
     },
     1},
    {"keepBalancedSegments", CScreenNameKind::action,
     [](auto& w, Args a) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewStitchSnapshotCombination* snapshot = sewWinSnapshot(w);
         return snapshot != nullptr ? snapshot->createActionKeepRecentBalancedSegments(a.integer(0) != 0) : nullptr;
     },
     1},
    {"selectedPattern", CScreenNameKind::model,
     [](auto& w, Args) -> UIF::IUIFReferenceCounted* {
         UICSew::CUICSewStitchSnapshotCombination* snapshot = sewWinSnapshot(w);
         return snapshot != nullptr ? snapshot->getModelSelectedPattern() : nullptr;
     }},
    // The function area of the functions dialog: the security model (createModelSecuritySelected),
    // a new one per button, and the reset and save stitch-settings actions.
    {"securitySelected", CScreenNameKind::model, [](auto& w, Args) { return w.createModelSecuritySelected(); }},
    {"resetStitchSettings", CScreenNameKind::action, [](auto& w, Args) { return w.getActionResetStitchSettings(); }},
    {"saveStitchSettings", CScreenNameKind::action, [](auto& w, Args) { return w.getActionSaveStitchSettings(); }},
    // Screens 5 to 8, the needle-position, thread-tension, needle and stitch-plate and presser-foot
    // pages: the debug box's list of the named observable (the back tab's security icon takes
    // securitySelected above).
    {"CUIModelObservables", CScreenNameKind::model,
     [](auto&, Args a) -> UIF::IUIFReferenceCounted* {
         const std::string filter(a.text(0));
         return new UICUtil::CUIModelObservables(filter.c_str());
     },
     1},
    // The feed balance over its three parameters, a new model per button; the argument is the
    // table's and changes nothing.
    {"CUICSewModelBalanceFFYFFXUFY", CScreenNameKind::model,
     [](auto&, Args) { return new UICSew::CUICSewModelBalanceFFYFFXUFY(); }, 1},
};

// The sub-application is checked before the base keeps it, so that a null one is reported here.
UICSew::CUICSewApp* sewWinRequireApp(UICSew::CUICSewApp* app)
{
    TCSI_ASSERT_AT(app != nullptr, 130);
    return app;
}

} // namespace

CUIWinSewing::CUIWinSewing(UICSew::CUICSewApp* app, CScreenLibrary* library)
    : UICSew::CUICSewWin(sewWinRequireApp(app)), m_subApp(app), m_library(library)
{
}

CUIWinSewing::~CUIWinSewing()
{
    closeAtOnce();
}

CScreenNames CUIWinSewing::screenNames()
{
    return CScreenNames(kSewingNames, *this);
}

void CUIWinSewing::preloadScreens()
{
    CScreenLibrary::instance().preload(kScreenClass, CScreenNames(kSewingNames));
}

void CUIWinSewing::open(GkThing* parent)
{
    if (m_root != nullptr) {
        requestWindowDraw();
        return;
    }
    buildWindowScreens(m_library, kScreenClass, screenNames(), *this, parent, m_root);
}

void CUIWinSewing::rehearseBuild()
{
    if (m_root != nullptr) {
        return;
    }
    CScreenLibrary& screens = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    screens.build(kScreenClass, screenNames(), *this)->destroyAtOnce();
}

void CUIWinSewing::close()
{
    closeWindowScreens(m_root, false);
}

void CUIWinSewing::closeAtOnce()
{
    closeWindowScreens(m_root, true);
}

} // namespace UICTalix0

// NOTE 1: the screens step "the segment" of a manual buttonhole; the sewing UI has no value model
// of its own for it, so the screens bind the parameter of the sewing position's segment, which the
// preview follows as its current segment.
