/*
 * Turns the simulation window's screen data into live widgets and ties them to the emulator. The
 * platform gets the window through installWindowManager and later calls createUserInterface, which
 * has the library build the tree. While building, names in the data are looked up in a table whose
 * entries create models and actions on this window. Afterwards panels are found by id, to host the
 * machine's screens or to follow an item's value by scrolling.
 */
#include "ui/UICSimTalix1/CUIWinSimulation.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "ui/UICSim/CUICSimModelPFEItem.h"
#include "ui/UICSim/CUISimActionEncoder.h"
#include "ui/UICSim/CUISimActionKey.h"
#include "ui/UICSim/CUISimActionSavePFEItemValues.h"
#include "ui/UICSim/CUISimActionTerminate.h"
#include "ui/UICSim/CUISimModelContextHelp.h"
#include "ui/UICSim/CUISimModelKeyLED.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UIF/models/CUIFMultipliedValueModel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/IUUIMGR.h"

#include <string>

namespace UICSimTalix1 {

namespace {

using UICTalix0::Args;
using UICTalix0::CScreenName;
using UICTalix0::CScreenNameKind;

// A new model of the emulator item named by the first argument. With four arguments the model
// takes default, minimum and maximum from the other three, before the item announces itself: a
// range other than 0 to 1 is kept then.
UICSim::CUICSimModelPFEItem* simWinItemModel(CUIWinSimulation& window, Args arguments)
{
    UICSim::CUICSimModelPFEItem* model = window.createModelPFEItem(std::string(arguments.text(0)), 0);
    // With fewer than four arguments the range is left alone, so a second or third argument on its
    // own has no effect.
    if (arguments.size() >= 4) {
        model->setDefaultValue(arguments.number(1));
        model->setMinimum(arguments.number(2));
        model->setMaximum(arguments.number(3));
    }
    return model;
}

// Where a row ends in a positive number, it equals the count of arguments its lambda reads, so
// change both together; "item" reads one or four and has -1. The casts to 16 bits keep only the
// low bits: 70000 would become 4464.
constexpr CScreenName<CUIWinSimulation> kSimulationNames[] = {
    {"item", CScreenNameKind::model, [](auto& w, Args a) { return simWinItemModel(w, a); }, -1},
    {"keyLED", CScreenNameKind::model, [](auto& w, Args a) { return w.createModelKeyLED(a.integer(0)); }, 1},
    {"contextHelp", CScreenNameKind::model, [](auto& w, Args) { return w.createModelContextHelp(); }},
    {"fabric", CScreenNameKind::model, [](auto& w, Args) { return w.getModelFabric(); }},
    {"key", CScreenNameKind::action,
     [](auto& w, Args a) { return w.createActionKey(static_cast<std::uint16_t>(a.integer(0)), a.integer(1) != 0); }, 2},
    {"encoder", CScreenNameKind::action,
     [](auto& w, Args a) { return w.createActionEncoder(static_cast<std::uint16_t>(a.integer(0)), a.integer(1)); }, 2},
    {"savePFEItemValues", CScreenNameKind::action, [](auto& w, Args) { return w.createActionSavePFEItemValues(); }},
    {"terminate", CScreenNameKind::action, [](auto& w, Args) { return w.createActionTerminate(); }},
};

// The child of the parent with the id, searched depth first; null when there is none.
GkThing* simWinFindById(GkThing* parent, std::uint16_t id)
{
    // A null parent gives an empty loop. The parent's own id is not tested, only those of its
    // descendants.
    for (GkThing* child = parent != nullptr ? parent->FirstChild() : nullptr; child != nullptr;
         child = child->NextSibling()) {
        if (child->Id() == id) {
            return child;
        }
        // A child's whole subtree is searched before its next sibling, so with duplicate ids the
        // first in that order wins.
        if (GkThing* found = simWinFindById(child, id)) {
            return found;
        }
    }
    return nullptr;
}

// Binds the panel's scroll model to the item's value times the factor: the picture moves by that
// many pixels per unit of the item.
void simWinBindScroll(CUIWinSimulation& window, GkThing* root, std::uint16_t id, const char* item, float factor)
{
    // The cast yields null both for a missing id and for a widget that is not a panel. Returning
    // here happens before any model is created.
    auto* panel = dynamic_cast<UIF::CUIFPanel*>(simWinFindById(root, id));
    if (panel == nullptr) {
        return;
    }
    UICSim::CUICSimModelPFEItem* source = window.createModelPFEItem(item, 0);
    // For example, a needle bar value of 0.5 times 55 gives a scroll of 27.5 pixels.
    panel->setScrollModel(new UIF::CUIFMultipliedValueModel(source, factor));
}

} // namespace

CUIWinSimulation::CUIWinSimulation(UICSim::CUISimulation* simulation, UICTalix0::CScreenLibrary* library)
    : UICSim::CUISimWin(simulation), m_library(library)
{
}

// The members are plain pointers, so nothing they point to is deleted here.
CUIWinSimulation::~CUIWinSimulation() = default;

bool CUIWinSimulation::installWindowManager()
{
    // doResolveRelations checks for the UI manager before calling this, so on that path the window
    // does get installed.
    if (UUII::IUUIMGR* manager = UUII::IUUIMGR::getInstance()) {
        manager->setWindowManager(this);
    }
    return true;
}

void CUIWinSimulation::getSize(int& width, int& height)
{
    width = kWidth;
    height = kHeight;
}

GkThing* CUIWinSimulation::getScreenParent()
{
    // The answer changes once createUserInterface has run, so an earlier result should not be
    // kept. The fallback also applies when the tree has no widget with the panel's id.
    return m_screenPanel != nullptr ? m_screenPanel : GkThing::GetPresentationManager();
}

UICTalix0::CScreenNames CUIWinSimulation::screenNames()
{
    return UICTalix0::CScreenNames(kSimulationNames, *this);
}

void CUIWinSimulation::createUserInterface()
{
    // The process's library is fetched only now, not at construction.
    UICTalix0::CScreenLibrary& library = m_library != nullptr ? *m_library : UICTalix0::CScreenLibrary::instance();
    UIF::CUIFWidget* root = library.build(kScreenClass, screenNames(), *this);
    m_screenPanel = simWinFindById(root, kScreenPanelId);
    simWinBindScroll(*this, root, kPresserFootPanelId, "PresserFootPosition", kPresserFootScale);
    simWinBindScroll(*this, root, kNeedleBarPanelId, "NeedleBar", kNeedleBarScale);
    m_rootPanel = root;
    if (GkThing* presentation = GkThing::GetPresentationManager()) {
        // The root is added last, when the screen panel is known and both scroll models are bound.
        // Without a presentation manager the tree is built but not shown.
        presentation->Add(root, true);
    }
}

void CUIWinSimulation::onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* /*message*/) {}

} // namespace UICSimTalix1
