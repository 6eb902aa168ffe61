#include "ui/UICTalix0/EbyWinMainNames.h"

#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUIActionEbySelectHoop.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/CUICEbyWinMain.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelSecuritySelected.h"
#include "ui/UICEby/CUICEbyThreadBrand.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICEby/CUIActionEbyTransformDesign.h"
#include "ui/UICEby/CUICEbyModelDesignStack.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace UICTalix0 {

namespace {

using Win = UICEby::CUICEbyWinMain;
using Ref = UIF::IUIFReferenceCounted*;

// The catalog keeps one device-state model per device-name pointer, so a device named in a screen
// file is mapped onto the controller's own name constants; another name answers null.
const char* ebyNamesDevice(std::string_view written)
{
    if (written == UICEby::CUICEbyControl::kUserDesigns) {
        return UICEby::CUICEbyControl::kUserDesigns;
    }
    if (written == UICEby::CUICEbyControl::kMyDesign) {
        return UICEby::CUICEbyControl::kMyDesign;
    }
    if (written == UICEby::CUICEbyControl::kCardDevice) {
        return UICEby::CUICEbyControl::kCardDevice;
    }
    return nullptr;
}

UICEby::CUICEbyCombinedDesign::CModelStopLayerSelector* ebyNamesStopLayers(Win& w)
{
    UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
    return design != nullptr ? design->getModelStopLayerSelector() : nullptr;
}

UICEby::CUICEbyThreadBrand::CThreadList* ebyNamesThreads(Win& w)
{
    UICEby::CUICEbyThreadBrand* brand = w.getThreadBrand();
    return brand != nullptr ? brand->getThreadList() : nullptr;
}

// The thread list's typed thread number.
UICUtil::CUIModelText* ebyNamesSearch(Win& w)
{
    UICEby::CUICEbyThreadBrand::CThreadList* list = ebyNamesThreads(w);
    return list != nullptr ? list->getCodeEntryModel() : nullptr;
}

// The selection, number, running and check cards' helpers.

// A catalog property written `NAME=v` (a parameter of the dictionary and a whole number, a boolean
// parameter taking v != 0); null for anything else.
PARI::ParameterConstPtr ebyCardsProperty(std::string_view written)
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
    PARI::VariantPtr variant(PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eBool
                                 ? new PARI::CVariant(value != 0)
                                 : new PARI::CVariant(value));
    return PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(id), variant));
}

UIF::IUIFReferenceCounted* ebyCardsNumberText(Win& w)
{
    UICUtil::CUIModelText* text = w.getModelText();
    return text != nullptr ? static_cast<UIF::CUIFPresentationModel*>(text) : nullptr;
}

// The drawer's action entering or leaving the view of the name (the drawer keeps the name).
UIF::IUIFReferenceCounted* ebyCardsView(Win& w, std::string_view name, bool enter)
{
    UICEby::CUICEbyDrawer* drawer = w.getDrawer();
    if (drawer == nullptr) {
        return nullptr;
    }
    const std::string view(name);
    return enter ? drawer->getActionInitView(view.c_str()) : drawer->getActionExitView(view.c_str());
}

// The endless-embroidery cards' helpers.

// One of the endless embroidery's integer value models, null without the endless embroidery.
UIF::IUIFReferenceCounted* ebyEndlessValue(UICEby::CUICEbyEndlessEby* endless,
                                           UICEby::CUICEbyEndlessEby::CValue* (UICEby::CUICEbyEndlessEby::*get)() const)
{
    return endless != nullptr ? static_cast<UIF::CUIFValueModel*>((endless->*get)()) : nullptr;
}

// ---- The design-editing card ----

// The registration of the design stacks' shared edit action, over a design stack of its own that
// it keeps (the end of a stack lets the shared edit action go, so the stack lives as long as the
// registration's widget).
class EbyEditOnReselect : public UIF::IUIFActionCB {
public:
    EbyEditOnReselect(UICEby::CUICEbyModelDesignStack* stack, UIF::IUIFActionCB* edit) : m_stack(stack)
    {
        m_stack->addRef();
        m_register = m_stack->createActionEditDesign(edit);
        m_register->addRef();
    }
    ~EbyEditOnReselect() override
    {
        m_register->release();
        m_stack->release();
    }
    EbyEditOnReselect(const EbyEditOnReselect&) = delete;
    EbyEditOnReselect& operator=(const EbyEditOnReselect&) = delete;

    void run(UIF::CUIFWidget* sender) override { m_register->run(sender); }

private:
    UICEby::CUICEbyModelDesignStack* m_stack;
    UIF::IUIFActionCB* m_register = nullptr;
};

// The drawer's view of the name written as the first argument (the drawer makes it at the first
// use of the name); null without a drawer.
UICEby::CUICEbyDrawer* ebyEditDrawer(Win& w, Args a, std::string& view)
{
    view = std::string(a.text(0));
    return view.empty() ? nullptr : w.getDrawer();
}

// The names, as the screens' tables call the objects they bind.
constexpr CScreenName<Win> kEbyWinMainNames[] = {
    // The frame: the setup-overlay model (getSetupOpenModel), the controller's screen number (its
    // value-model part) and its tutorial flag.
    {"getModelSetupOverlay", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.getSetupOpenModel()); }},
    {"getControl", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getValueModel() : nullptr;
     }},
    {"getModelTutorialIsActive", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelTutorialIsActive() : nullptr;
     }},
    // The controller's actions of the design overview.
    {"getActionEditDesign", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionEditDesign(); }},
    {"getActionStitchOut", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionStitchOut(); }},
    {"getActionNewDesign", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionNewDesign(); }},
    {"getActionSaveDesign", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionSaveDesign(); }},
    {"getActionDeleteDesign", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionDeleteDesign(); }},
    {"getActionEscape", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionEscape(); }},
    // The combined design's stop layers: the mode, the selector and the kind of the current one.
    {"getModelStopLayerMode", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelStopLayerMode() : nullptr;
     }},
    {"getModelStopLayerSelector", CScreenNameKind::model, [](Win& w, Args) -> Ref { return ebyNamesStopLayers(w); }},
    {"createModelStopLayerType", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign::CModelStopLayerSelector* layers = ebyNamesStopLayers(w);
         return layers != nullptr ? layers->getModelStopLayerType() : nullptr;
     }},
    // The drawer: its presentation-model part shows the design drawing (drawer views); its
    // positional select-stitch action, a new one per binding.
    {"drawer", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFDefaultPresentationModel*>(w.getDrawer()); }},
    {"selectStitch", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyDrawer* drawer = w.getDrawer();
         return drawer != nullptr ? drawer->createActionSelectStitch() : nullptr;
     }},
    // The storage-device catalog (getStorageDeviceCatalog): its folder entries, folder up, the
    // devices' states and open actions ("MyDesign", "EBY_PC_CARD") and the free space.
    {"getCatalog", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getStorageDeviceCatalog()); }},
    {"getModelGoToParentFolder", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         return catalog != nullptr ? catalog->getGoToParentModel() : nullptr;
     }},
    {"createModelDeviceState", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         const char* device = ebyNamesDevice(a.text(0));
         return catalog != nullptr && device != nullptr ? catalog->getDeviceStateModel(device) : nullptr;
     },
     1},
    {"createActionOpenDevice", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         const char* device = ebyNamesDevice(a.text(0));
         return catalog != nullptr && device != nullptr
                    ? catalog->createActionOpenDevice(device, PARI::ParameterConstPtr())
                    : nullptr;
     },
     1},
    {"getModelDeviceFreeSpacePercentage", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         return catalog != nullptr ? catalog->getFreeSpaceModel() : nullptr;
     }},
    // ---- The selection, number, running and check cards ----
    // The selection card: the read-only filter's result (a property written NAME=v), whether the
    // open folder has entries, and the way to the design-number card.
    {"createModelFilterResult", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         const PARI::ParameterConstPtr property = ebyCardsProperty(a.text(0));
         return catalog != nullptr && !property.isNull() ? catalog->getFilterResultModel(property) : nullptr;
     },
     1},
    {"getModelHasEntries", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         return catalog != nullptr ? catalog->getHasEntriesModel() : nullptr;
     }},
    {"getActionSelectDesignByNumber", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionSelectDesignByNumber(); }},
    // The design-number card: the controller's number text (getModelText), which the keypad's keys
    // act on as the window's text-entry model, and the catalog's selected entry.
    {"getModelNumberText", CScreenNameKind::model, [](Win& w, Args) -> Ref { return ebyCardsNumberText(w); }},
    {"textModel", CScreenNameKind::model, [](Win& w, Args) -> Ref { return ebyCardsNumberText(w); }},
    {"getSelectedNodePresentationModel", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIStorageDeviceCatalog* catalog = w.getStorageDeviceCatalog();
         return catalog != nullptr ? catalog->getSelectedNodeModel() : nullptr;
     }},
    // The running card: the controller's progress models, the combined design's several-colours
    // model, the hoop in use and the thread-tension action.
    {"getModelTotalRemainingStitches", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelTotalRemainingStitches() : nullptr;
     }},
    {"getModelLayerRemainingStitches", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelLayerRemainingStitches() : nullptr;
     }},
    {"getModelTotalRemainingStitchingTime", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelTotalRemainingStitchingTime() : nullptr;
     }},
    {"getModelLayerRemainingStitchingTime", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelLayerRemainingStitchingTime() : nullptr;
     }},
    {"getModelHasMultipleStopLayers", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelHasMultipleStopLayers() : nullptr;
     }},
    {"getModelHoop", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getModelHoop()); }},
    {"getActionAdjustThreadTension", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionAdjustThreadTension(); }},
    // The check card: the drawer's views by name, the five check actions, the knobs' design moves
    // (a new transformation per binding) and the designs of the combined design (a new list model).
    {"initView", CScreenNameKind::action, [](Win& w, Args a) -> Ref { return ebyCardsView(w, a.text(0), true); }, 1},
    {"exitView", CScreenNameKind::action, [](Win& w, Args a) -> Ref { return ebyCardsView(w, a.text(0), false); }, 1},
    {"getActionCheckDesignTopLeft", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionCheckDesignTopLeft(); }},
    {"getActionCheckDesignTopRight", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionCheckDesignTopRight(); }},
    {"getActionCheckDesignBottomLeft", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionCheckDesignBottomLeft(); }},
    {"getActionCheckDesignBottomRight", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionCheckDesignBottomRight(); }},
    {"getActionCheckDesignCenter", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionCheckDesignCenter(); }},
    {"createActionTransformDesign", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref { return w.createActionTransformDesign(a.integer(0)); }, 1},
    {"createModelDesignStack", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.createModelDesignStack()); }},
    // ---- The stitch-out card, its panels and the cards around the stitch-out ----
    // The controller's actions: start (OK), skipping by an amount (the knobs), taking the offset
    // back, and the stitch number asked for in the keypad box.
    {"getActionOK", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionOK(); }},
    {"getActionSkipStitches", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionSkipStitches(); }},
    {"getActionUndoSkipStitches", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionUndoSkipStitches(); }},
    {"goToUserStitch", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionGoToUserStitch(); }},
    // The control's models of the stitch offset, the basting stitches and the recalculation.
    {"getModelSkipStitches", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelSkipStitches() : nullptr;
     }},
    {"getModelAddBastingStitches", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelAddBastingStitches() : nullptr;
     }},
    {"getModelRecalculateStitchesProgress", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyControl* control = w.getControl();
         return control != nullptr ? control->getModelRecalculateStitchesProgress() : nullptr;
     }},
    // Whether the stitch plate and needle do not suit embroidery (a new model per binding).
    {"securitySelected", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.createModelSecuritySelected()); }},
    // A new transformation model of the combined design for kind k (0 .. 24): flag 1 applies each
    // value at once, flag 0 keeps it pending until applyTransforms; a kind outside answers null.
    {"designTransform", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         const std::int32_t kind = a.integer(0, -1);
         if (design == nullptr || kind < 0 ||
             kind >= UICEby::CUICEbyCombinedDesign::CModelDesignTransformation::kPendingCount) {
             return nullptr;
         }
         return static_cast<UIF::CUIFValueModel*>(design->createModelDesignTransformation(kind, a.integer(1) != 0));
     },
     2},
    // Applies (1) or discards (0) the pending transformation values.
    {"applyTransforms", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         return w.getCombinedDesign() != nullptr
                    ? UICEby::CUICEbyCombinedDesign::CModelDesignTransformation::createActionApply(a.integer(0) != 0)
                    : nullptr;
     },
     1},
    // ---- The design-editing card ----
    // The design stack (a new one per use) and the registration of the stacks' shared edit action:
    // the action given runs when the selected design is chosen again.
    {"designStack", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.createModelDesignStack()); }},
    {"editDesignOnReselect", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         auto* edit = dynamic_cast<UIF::IUIFActionCB*>(a.object(0));
         UICEby::CUICEbyModelDesignStack* stack = w.createModelDesignStack();
         if (edit == nullptr || stack == nullptr) {
             delete stack;
             return nullptr;
         }
         return new EbyEditOnReselect(stack, edit);
     },
     1},
    // The tool panels' knob-action model: the open tool (-1 none, 0 move, 1 scale, 2 rotate).
    {"knobActions", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getModelIncrementKnobActions()); }},
    // The drawer's views by name: zoom (0 .. 5) and panning (0, 1) models, the same per view; the
    // pointer actions of a view, and the drag of the selected design.
    {"zoomIn", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         std::string view;
         UICEby::CUICEbyDrawer* drawer = ebyEditDrawer(w, a, view);
         return drawer != nullptr ? drawer->getModelZoomIn(view.c_str()) : nullptr;
     },
     1},
    {"isPanning", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         std::string view;
         UICEby::CUICEbyDrawer* drawer = ebyEditDrawer(w, a, view);
         return drawer != nullptr ? drawer->getModelIsPanning(view.c_str()) : nullptr;
     },
     1},
    {"moveOrPan", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         std::string view;
         UICEby::CUICEbyDrawer* drawer = ebyEditDrawer(w, a, view);
         return drawer != nullptr ? drawer->getActionMoveOrPan(view.c_str()) : nullptr;
     },
     1},
    {"zoomAtPoint", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         std::string view;
         UICEby::CUICEbyDrawer* drawer = ebyEditDrawer(w, a, view);
         return drawer != nullptr ? drawer->getActionZoomAtPoint(view.c_str(), a.number(1)) : nullptr;
     },
     2},
    {"moveDesign", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyDrawer* drawer = w.getDrawer();
         return drawer != nullptr ? drawer->createActionMoveDesign() : nullptr;
     }},
    // The combined design: the hoop-positioning mode, the size and stitching time of the designs,
    // and the deletion of the selected design with whether it can be deleted.
    {"hoopPosMode", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelHoopPosMode() : nullptr;
     }},
    {"designWidth", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelDesignWidth() : nullptr;
     }},
    {"designHeight", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelDesignHeight() : nullptr;
     }},
    {"stitchingTime", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelStitchingTime() : nullptr;
     }},
    {"canDeleteSelectedDesign", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getModelCanDeleteSelectedDesign() : nullptr;
     }},
    {"deleteSelectedDesign", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyCombinedDesign* design = w.getCombinedDesign();
         return design != nullptr ? design->getActionDeleteSelectedDesign() : nullptr;
     }},
    // The thread brand: the chart files (the chosen chart), the chosen chart's name, its threads,
    // the chart given to every stop layer, and the typed thread number with its keys.
    {"threadCharts", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyThreadBrand* brand = w.getThreadBrand();
         return brand != nullptr ? static_cast<UIF::CUIFValueModel*>(brand->getChartFileList()) : nullptr;
     }},
    {"chartName", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyThreadBrand* brand = w.getThreadBrand();
         return brand != nullptr && brand->getChartFileList() != nullptr
                    ? new UICUtil::CUIModelFileContainer::CModelSelectedFile(brand->getChartFileList())
                    : nullptr;
     }},
    {"threadList", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyThreadBrand* brand = w.getThreadBrand();
         return brand != nullptr ? static_cast<UIF::CUIFValueModel*>(brand->getThreadList()) : nullptr;
     }},
    {"mapAllStopLayers", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyThreadBrand::CThreadList* list = ebyNamesThreads(w);
         return list != nullptr ? list->createActionMapAllDesignStopLayers() : nullptr;
     }},
    {"searchText", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIModelText* text = ebyNamesSearch(w);
         return text != nullptr ? static_cast<UIF::CUIFPresentationModel*>(text) : nullptr;
     }},
    {"searchAddText", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         // The action keeps the text's pointer: the screen file's own text, which the library
         // keeps (a whole string, so it ends with its terminator).
         UICUtil::CUIModelText* text = ebyNamesSearch(w);
         return text != nullptr ? text->createActionAddText(a.text(0).data()) : nullptr;
     },
     1},
    {"searchBackSpace", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIModelText* text = ebyNamesSearch(w);
         return text != nullptr ? text->createActionBackSpace() : nullptr;
     }},
    {"searchClear", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICUtil::CUIModelText* text = ebyNamesSearch(w);
         return text != nullptr ? text->createActionClear() : nullptr;
     }},
    // The observables of the name given, as a list (a new model per binding).
    {"observables", CScreenNameKind::model,
     [](Win&, Args a) -> Ref {
         const std::string name(a.text(0));
         return static_cast<UIF::CUIFValueModel*>(new UICUtil::CUIModelObservables(name.c_str()));
     },
     1},
    // ---- The endless-embroidery, fabric-move, border-reference, saving and loading cards ----
    // The endless embroidery's step actions (a new one per binding): the showing of its first card
    // (markers off, gap and fit cleared, the fitting count proposed) and the building of the repeats.
    {"endlessInitFillHoop", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         return endless != nullptr ? endless->createActionInitFillHoop() : nullptr;
     }},
    {"endlessApplyFillHoop", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         return endless != nullptr ? endless->createActionApplyFillHoop() : nullptr;
     }},
    // Its settings: the repeat count, the gap in tenths and the scale-to-fit switch, and the
    // preview of the filled hoop.
    {"endlessRepeatCount", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return ebyEndlessValue(w.getEndlessEby(), &UICEby::CUICEbyEndlessEby::getModelRepeatCount); }},
    {"endlessGapY", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return ebyEndlessValue(w.getEndlessEby(), &UICEby::CUICEbyEndlessEby::getModelGap); }},
    {"endlessFitToHoop", CScreenNameKind::model,
     [](Win& w, Args) -> Ref { return ebyEndlessValue(w.getEndlessEby(), &UICEby::CUICEbyEndlessEby::getModelScaleToFit); }},
    {"endlessFillHoop", CScreenNameKind::model,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         return endless != nullptr ? static_cast<UIF::CUIFPresentationModel*>(endless->getModelFillHoop()) : nullptr;
     }},
    // The link point n (1 .. 8) around the design that joins one repeat to the next: the endless
    // embroidery's marker of that position; another n answers null.
    {"endlessLinkPoint", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         const std::int32_t n = a.integer(0, -1);
         return endless != nullptr && n >= 1 && n < UICEby::CUICEbyEndlessEby::kPositions
                    ? static_cast<UIF::CUIFValueModel*>(endless->getModelMarker(n))
                    : nullptr;
     },
     1},
    // The reference point n (0 .. 8, 0 the automatic one) of the next repeat, and the action that
    // chooses it (a new one per binding); another n answers null.
    {"endlessReferencePoint", CScreenNameKind::model,
     [](Win& w, Args a) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         const std::int32_t n = a.integer(0, -1);
         return endless != nullptr && n >= 0 && n < UICEby::CUICEbyEndlessEby::kPositions
                    ? static_cast<UIF::CUIFValueModel*>(endless->getModelLinkPoint(n))
                    : nullptr;
     },
     1},
    {"endlessSelectReferencePoint", CScreenNameKind::action,
     [](Win& w, Args a) -> Ref {
         UICEby::CUICEbyEndlessEby* endless = w.getEndlessEby();
         const std::int32_t n = a.integer(0, -1);
         return endless != nullptr && n >= 0 && n < UICEby::CUICEbyEndlessEby::kPositions
                    ? endless->createActionSelectReferenceLinkPoint(n)
                    : nullptr;
     },
     1},
    // The controller's fill-hoop event, the hoop selection, and the drawer's positional action that
    // takes a touched point as the border reference's end point.
    {"getActionEndlessFillHoop", CScreenNameKind::action,
     [](Win& w, Args) -> Ref { return w.getActionEndlessFillHoop(); }},
    {"getActionSelectHoop", CScreenNameKind::action, [](Win& w, Args) -> Ref { return w.getActionSelectHoop(); }},
    {"selectBorderRefEndPoint", CScreenNameKind::action,
     [](Win& w, Args) -> Ref {
         UICEby::CUICEbyDrawer* drawer = w.getDrawer();
         return drawer != nullptr ? drawer->getActionSelectBorderRefEndPoint() : nullptr;
     }},
};

} // namespace

CScreenNames ebyWinMainNames(UICEby::CUICEbyWinMain& window)
{
    return CScreenNames(kEbyWinMainNames, window);
}

} // namespace UICTalix0
