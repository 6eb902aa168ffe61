/*
 * Runs the sewing controller as a state chart with two modes, single stitches and combinations,
 * each with a default leaf for picking and further states for family patterns, saving, deleting
 * and loading. The state classes hold no data of their own here: a takeEvent maps an event to a
 * controller call, a change of state or both, and passes what it does not handle to its base
 * class. Entry and exit hooks set up and restore what the states share through the controller,
 * chiefly the attached catalog and the entry filter. CUICSewControlStates builds the tree, keeps
 * the addressable states in a table by EControlState, and uses that table to change state and to
 * tell which states are active.
 */
#include "ui/UICSew/CUICSewControlStates.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/UICSewEvents.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

namespace UICSew {

namespace {

// Returned once an event has been handled in this file; an unhandled event returns whatever the
// base class's takeEvent answers.
constexpr std::int32_t kSewStateConsumed = FwReactive::kConsumed;

// Names a parameter but gives it no value. Single mode filters the entries with this form,
// combination mode with the form below that carries true, both for the same id.
PARI::ParameterConstPtr sewStateWithoutValue(std::uint16_t id)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id));
}

PARI::ParameterConstPtr sewStateTrue(std::uint16_t id)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(true))));
}

} // namespace

// ---- bases ----

void CUICSewControlOrState::enterState()
{
    CUIReactiveOrState::enterState();
    // The hook runs after the base class has entered the state, so onEntry may already act on the
    // controller as part of an entered state.
    onEntry();
}

void CUICSewControlOrState::exitState()
{
    // The active substate leaves first.
    CUIReactiveOrState::exitState();
    // An outer state's cleanup thus has the last word: when a leaf under loadOrOverwriteDelete is
    // left together with it, the leaf's onExit comes before the outer one that attaches the
    // category catalog.
    onExit();
}

void CUICSewControlLeafState::enterState()
{
    CUIReactiveLeafState::enterState();
    onEntry();
}

void CUICSewControlLeafState::exitState()
{
    // Mirror image of enterState: the hook runs while the base class still has the state entered,
    // and the base exit follows.
    onExit();
    CUIReactiveLeafState::exitState();
}

void CUICSewControlCatalogLeaf::onExit()
{
    // Leaving any leaf of this kind puts the category catalog back, whichever event caused the
    // change. A subclass may therefore attach another catalog in onEntry without undoing it, but
    // one that overrides onExit has to restore the catalog itself.
    c.attachCatalog(c.getCatalogCategory());
}

// ---- started ----

void CUICSewControl_started::enterDefault()
{
    enterState();
    // The started state gets no fixed default in the tree below; the controller's mode picks the
    // branch at entry. With isCombinationMode() true this enters kCombiMode and, through its
    // default, kSelectOrRemovePattern; otherwise kSingleMode and kSelectPattern.
    c.getControlState(c.isCombinationMode() ? CUICSewControl::kCombiMode : CUICSewControl::kSingleMode)->enterDefault();
}

// ---- single mode ----

void CUICSewControl_singleMode::onEntry()
{
    // Replaces the filter that combination mode sets for the same parameter id, so it has to be
    // set again at every entry into this mode.
    c.setEntryFilter(sewStateWithoutValue(CUICSewControl::kAllowedInCombinationMode));
    const PCC::CatalogNodePtr& selected = c.getSelectedNode();
    // Tries the selected stitch by its persistent id first. If that call returns false, for
    // example because the stitch is not found, the pattern family serves as the second attempt.
    // Without a selected stitch neither is tried, and the selection stays as it is.
    if (!selected.isNull() &&
        !c.selectPatternByParameter(selected->getProperty(CUICSewControl::kPersistentObjectId), false)) {
        c.selectPatternByParameter(c.getPatternFamily(), false);
    }
}

std::int32_t CUICSewControl_singleMode::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICSewCombiMode::kId) {
        c.changeControlState(CUICSewControl::kCombiMode);
        return kSewStateConsumed;
    }
    return CUICSewControlOrState::takeEvent(eventId);
}

std::int32_t CUICSewControl_selectPattern::takeEvent(std::int32_t eventId)
{
    // An event's data is read through event<T>() strictly under the case of T's own id; a new case
    // has to keep that pairing, because the id is what tells which type the current event has.
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.chooseEntry(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewLoadCombination::kId: {
        const auto& load = event<evUICSewLoadCombination>();
        c.loadEntry(load.getReader(), load.getEntry());
        return kSewStateConsumed;
    }
    // The entry is opened before the change of state. A following evUICSewLoadCombination then
    // meets selectFamilyPattern, which calls loadFamilyEntry, where this state would call
    // loadEntry for the same event.
    case evUICSewSelectFamilyEntry::kId:
        c.openFamilyEntry(event<evUICSewSelectFamilyEntry>().getEntry());
        c.changeControlState(CUICSewControl::kSelectFamilyPattern);
        return kSewStateConsumed;
    case evUICSewAddPatternToHistory::kId:
        c.recordPatternInHistory();
        return kSewStateConsumed;
    case evUICSewRemovePatternFromPersonalProgram::kId:
        c.removeFromPersonalProgram();
        return kSewStateConsumed;
    case evUICSewBeginSave::kId:
        c.changeControlState(CUICSewControl::kSaveSingle);
        return kSewStateConsumed;
    case evUICSewAddPatternToPersonalProgram::kId:
        c.changeControlState(CUICSewControl::kSavePattern);
        return kSewStateConsumed;
    case evUICSewBeginDelete::kId:
        c.changeControlState(CUICSewControl::kDeleteSingle);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_selectFamilyPattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewLoadCombination::kId: {
        const auto& load = event<evUICSewLoadCombination>();
        // Loading comes before the change because leaving this state attaches the category catalog
        // again. An evUICSewError takes the same way back without loading, so a failed opening
        // does not leave the controller stuck here.
        c.loadFamilyEntry(load.getReader(), load.getEntry());
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    }
    case evUICSewError::kId:
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

void CUICSewControl_saveSingle::onEntry()
{
    // The personal catalog is attached for the length of the state; the exit hook of the catalog
    // leaf puts the category catalog back.
    c.attachCatalog(c.getCatalogPersonal());
    c.getCatalogPersonal()->setValue(-1.0f);
    c.setSaveProgress(0.0f);
}

std::int32_t CUICSewControl_saveSingle::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        // Choosing a slot posts the save event instead of saving at once, so a choice and an
        // evUICSewSave sent from elsewhere go through the same case below.
        c.post(new evUICSewSave, __LINE__);
        return kSewStateConsumed;
    case evUICSewSave::kId:
        c.saveIntoSlot();
        return kSewStateConsumed;
    case evUICSewUniqueEntryName::kId:
        c.createNamedEntry(event<evUICSewUniqueEntryName>().getName());
        return kSewStateConsumed;
    case evUICSewSaveCombination::kId:
        c.writeEntry(event<evUICSewSaveCombination>().getWriter());
        // Writing does not end the state: evUICSewEscape does. savePattern differs here, as it
        // returns to kSelectPattern by itself straight after writing.
        return kSewStateConsumed;
    case evUICSewEscape::kId:
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

void CUICSewControl_savePattern::onEntry()
{
    // No slot is chosen in this state: the entry starts with the check for room, and the handler
    // then waits for a unique name, a writer or an error. The error leads back to kSelectPattern
    // with nothing written.
    c.checkPersonalRoom();
}

std::int32_t CUICSewControl_savePattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewUniqueEntryName::kId:
        c.createNamedEntry(event<evUICSewUniqueEntryName>().getName());
        return kSewStateConsumed;
    case evUICSewSaveCombination::kId:
        c.writeEntry(event<evUICSewSaveCombination>().getWriter());
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    case evUICSewError::kId:
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

void CUICSewControl_deleteSingle::onEntry()
{
    c.attachCatalog(c.getCatalogPersonal());
    c.getCatalogPersonal()->setValue(-1.0f);
}

std::int32_t CUICSewControl_deleteSingle::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        // An empty entry pointer is passed, not the entry the event carries; deleteCombination, by
        // contrast, passes the event's own entry to the same controller method.
        c.deleteChosenEntry(PCC::CatalogEntryPtr());
        return kSewStateConsumed;
    case evUICSewEscape::kId:
        c.changeControlState(CUICSewControl::kSelectPattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

// ---- combination mode ----

void CUICSewControl_combiMode::onEntry()
{
    // Here the filter parameter carries the value true, unlike the one of single mode. It is set
    // in the outer state, so it covers the substates of combination mode.
    c.setEntryFilter(sewStateTrue(CUICSewControl::kAllowedInCombinationMode));
    c.getCatalogCategory()->setValue(-1.0f);
}

std::int32_t CUICSewControl_combiMode::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICSewSingleMode::kId) {
        c.changeControlState(CUICSewControl::kSingleMode);
        // The mode is changed first, so what follows works on single mode. With no category
        // chosen, the practical category is selected if needed. Otherwise the selected stitch, if
        // there is one, is asked for again with true as second argument, where the entry of single
        // mode passed false.
        if (!c.isCategoryChosen()) {
            c.selectCategoryIfNeeded(CUICSewControl::kCategoryPractical, false);
        } else if (const PCC::CatalogNodePtr& selected = c.getSelectedNode(); !selected.isNull()) {
            // See NOTE 1.
            c.selectPatternByParameter(selected->getProperty(CUICSewControl::kPersistentObjectId), true);
        }
        return kSewStateConsumed;
    }
    return CUICSewControlOrState::takeEvent(eventId);
}

void CUICSewControl_waitCombinationChanged::onEntry()
{
    // The timeout bounds the wait: if no evUICSewCombinationChanged arrives, the state still ends
    // and the user can go on picking patterns.
    c.FwReactive::getThread()->scheduleTimeout(CUICSewControl::kCombinationChangedTimeoutMs,
                                               CUICSewControl::kCombinationChangedTimeoutId, &c);
}

void CUICSewControl_waitCombinationChanged::onExit()
{
    // Cancels the timeout when the change arrived first. Otherwise it could fire during a later
    // wait and end that one too early, since both use the same id.
    c.FwReactive::getThread()->unscheduleTimeout(CUICSewControl::kCombinationChangedTimeoutId, &c);
}

std::int32_t CUICSewControl_waitCombinationChanged::takeEvent(std::int32_t eventId)
{
    // The event id is tested before the timeout id, so the event is read as an FwTimeoutEvent only
    // when it is one. A timeout with another id does not end the wait and goes to the base class.
    const bool timedOut = eventId == FwEvent::kTimeoutEventId &&
                          event<FwTimeoutEvent>().getTimeoutId() == CUICSewControl::kCombinationChangedTimeoutId;
    if (eventId == evUICSewCombinationChanged::kId || timedOut) {
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    }
    return CUICSewControlLeafState::takeEvent(eventId);
}

std::int32_t CUICSewControl_selectOrRemovePattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.chooseEntryForInsert(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewLoadCombination::kId: {
        const auto& load = event<evUICSewLoadCombination>();
        c.insertEntry(load.getReader(), load.getEntry());
        // After an insertion or the removal of one pattern the chart waits until the combination
        // has changed. A further pick in that time is not handled by this state, so it cannot act
        // on the combination as it was before.
        c.changeControlState(CUICSewControl::kWaitCombinationChanged);
        return kSewStateConsumed;
    }
    // This case and the next open the entry in the same way; the target state decides what the
    // loaded pattern does. kInsertFamilyPattern inserts it, kCombiModeSelectFamilyPattern replaces
    // with it.
    case evUICSewInsertFamilyEntry::kId:
        c.openFamilyEntry(event<evUICSewInsertFamilyEntry>().getEntry());
        c.changeControlState(CUICSewControl::kInsertFamilyPattern);
        return kSewStateConsumed;
    case evUICSewSelectFamilyEntry::kId:
        c.openFamilyEntry(event<evUICSewSelectFamilyEntry>().getEntry());
        c.changeControlState(CUICSewControl::kCombiModeSelectFamilyPattern);
        return kSewStateConsumed;
    case evUICSewSelectUtilityEntry::kId:
        c.openUtilityEntry(event<evUICSewSelectUtilityEntry>().getParameter());
        c.changeControlState(CUICSewControl::kSelectUtilityPattern);
        return kSewStateConsumed;
    case evUICSewRemovePattern::kId:
        c.removeSelectedPattern();
        c.changeControlState(CUICSewControl::kWaitCombinationChanged);
        return kSewStateConsumed;
    case evUICSewRemoveAllPatterns::kId:
        // Clearing stays in this state, unlike the removal of a single pattern, which goes through
        // kWaitCombinationChanged.
        c.clearCombination();
        return kSewStateConsumed;
    case evUICSewBeginSave::kId:
        c.changeControlState(CUICSewControl::kSaveCombi);
        return kSewStateConsumed;
    case evUICSewBeginDelete::kId:
        c.changeControlState(CUICSewControl::kDeleteCombi);
        return kSewStateConsumed;
    case evUICSewModeLoadNewCombination::kId:
        c.changeControlState(CUICSewControl::kLoadNewCombination);
        return kSewStateConsumed;
    case evUICSewModeOverwriteCombination::kId:
        c.changeControlState(CUICSewControl::kOverwriteCombination);
        return kSewStateConsumed;
    case evUICSewModeDeleteCombination::kId:
        c.changeControlState(CUICSewControl::kEmptyCombination);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_selectUtilityPattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewLoadCombination::kId:
        // Unlike the family states, this one takes just the reader from the event; the entry is
        // not passed on.
        c.insertUtilityEntry(event<evUICSewLoadCombination>().getReader());
        c.changeControlState(CUICSewControl::kWaitCombinationChanged);
        return kSewStateConsumed;
    case evUICSewError::kId:
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_combiMode_selectFamilyPattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewLoadCombination::kId: {
        const auto& load = event<evUICSewLoadCombination>();
        c.replaceWithFamilyEntry(load.getReader(), load.getEntry());
        c.changeControlState(CUICSewControl::kWaitCombinationChanged);
        return kSewStateConsumed;
    }
    case evUICSewError::kId:
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_insertFamilyPattern::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewLoadCombination::kId: {
        const auto& load = event<evUICSewLoadCombination>();
        c.insertFamilyEntry(load.getReader(), load.getEntry());
        c.changeControlState(CUICSewControl::kWaitCombinationChanged);
        return kSewStateConsumed;
    }
    case evUICSewError::kId:
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

void CUICSewControl_saveCombi::onEntry()
{
    c.attachCatalog(c.getCatalogMyCombination());
    c.getCatalogMyCombination()->setValue(-1.0f);
    c.setSaveProgress(0.0f);
    c.getModelCombinationSaveFlag()->setValue(0.0f);
}

void CUICSewControl_saveCombi::onExit()
{
    // The flag sits on the combination catalog itself, which the delete and load states attach
    // too. Clearing it on exit keeps the empty-first order from carrying over into their lists.
    c.getCatalogMyCombination()->setListFlag(UICUtil::CUIStorageDeviceCatalog::kListEmptyFirst, false);
    // This state overrides onExit, so it attaches the category catalog itself.
    c.attachCatalog(c.getCatalogCategory());
}

std::int32_t CUICSewControl_saveCombi::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.post(new evUICSewSave, __LINE__);
        return kSewStateConsumed;
    case evUICSewSave::kId:
        c.saveIntoSlot();
        return kSewStateConsumed;
    case evUICSewUniqueEntryName::kId:
        c.createNamedEntry(event<evUICSewUniqueEntryName>().getName());
        return kSewStateConsumed;
    case evUICSewSaveCombination::kId:
        c.writeEntry(event<evUICSewSaveCombination>().getWriter());
        return kSewStateConsumed;
    case evUICSewEscape::kId:
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

void CUICSewControl_deleteCombi::onEntry()
{
    c.attachCatalog(c.getCatalogMyCombination());
    c.getCatalogMyCombination()->setValue(-1.0f);
}

std::int32_t CUICSewControl_deleteCombi::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.deleteChosenEntry(PCC::CatalogEntryPtr());
        return kSewStateConsumed;
    case evUICSewEscape::kId:
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    default:
        return CUICSewControlCatalogLeaf::takeEvent(eventId);
    }
}

void CUICSewControl_loadOrOverwriteDelete::onEntry()
{
    c.attachCatalog(c.getCatalogMyCombination());
    // Presets the file action from the state of the combination: 1 if it has been modified, 0 if
    // not. This belongs to the outer state's entry, so the load, overwrite and empty states need
    // not set it.
    c.getModelFileAction()->set(c.isCombinationModified() ? 1 : 0);
}

void CUICSewControl_loadOrOverwriteDelete::onExit()
{
    c.attachCatalog(c.getCatalogCategory());
}

std::int32_t CUICSewControl_loadOrOverwriteDelete::takeEvent(std::int32_t eventId)
{
    // The way out for the whole group: the substates leave escape and error to this handler, which
    // returns to picking patterns and, through onExit, to the category catalog.
    if (eventId == evUICSewEscape::kId || eventId == evUICSewError::kId) {
        c.changeControlState(CUICSewControl::kSelectOrRemovePattern);
        return kSewStateConsumed;
    }
    return CUICSewControlOrState::takeEvent(eventId);
}

std::int32_t CUICSewControl_overwriteCombination::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.overwriteChosenCombination(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewAddPatternToPersonalProgram::kId:
        c.saveCombinationAsNew();
        return kSewStateConsumed;
    case evUICSewUniqueEntryName::kId:
        c.createNamedEntry(event<evUICSewUniqueEntryName>().getName());
        return kSewStateConsumed;
    case evUICSewSaveCombination::kId:
        c.writeEntry(event<evUICSewSaveCombination>().getWriter());
        // This state has no case for the escape event; loadOrOverwriteDelete, its parent, handles
        // it. Writing thus closes the whole group, whereas loadNewCombination writes and stays
        // open.
        c.post(new evUICSewEscape, __LINE__);
        return kSewStateConsumed;
    case evUICSewModeLoadNewCombination::kId:
        c.changeControlState(CUICSewControl::kLoadNewCombination);
        return kSewStateConsumed;
    case evUICSewModeDeleteCombination::kId:
        c.changeControlState(CUICSewControl::kEmptyCombination);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_loadNewCombination::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.openCatalogEntryReader(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewLoadCombination::kId:
        c.loadCombination(event<evUICSewLoadCombination>().getReader());
        return kSewStateConsumed;
    case evUICSewAddPatternToPersonalProgram::kId:
        // A name is made only if the storage check succeeds. The event counts as consumed either
        // way, so a refused check starts no save and offers the event to no other state.
        if (c.checkStorage(c.getCatalog())) {
            c.makeUniqueEntryName();
        }
        return kSewStateConsumed;
    case evUICSewUniqueEntryName::kId:
        c.createNamedEntry(event<evUICSewUniqueEntryName>().getName());
        return kSewStateConsumed;
    case evUICSewSaveCombination::kId:
        c.writeEntry(event<evUICSewSaveCombination>().getWriter());
        return kSewStateConsumed;
    case evUICSewModeOverwriteCombination::kId:
        c.changeControlState(CUICSewControl::kOverwriteCombination);
        return kSewStateConsumed;
    case evUICSewModeDeleteCombination::kId:
        c.changeControlState(CUICSewControl::kEmptyCombination);
        return kSewStateConsumed;
    default:
        return CUICSewControlOrState::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_loadSave::takeEvent(std::int32_t eventId)
{
    if (eventId == evUICSewRemovePatternFromPersonalProgram::kId) {
        // loadSave and deleteCombination are the two leaves of loadNewCombination. This event
        // switches from loading to deleting; evUICSewModeLoadNewCombination switches back.
        c.changeControlState(CUICSewControl::kDeleteCombination);
        return kSewStateConsumed;
    }
    return CUICSewControlLeafState::takeEvent(eventId);
}

std::int32_t CUICSewControl_deleteCombination::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        // In this leaf a chosen entry is deleted. In loadSave the same event is left to the
        // parent, loadNewCombination, which opens a reader for the entry.
        c.deleteChosenEntry(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewModeLoadNewCombination::kId:
        c.changeControlState(CUICSewControl::kLoadSave);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

std::int32_t CUICSewControl_emptyCombination::takeEvent(std::int32_t eventId)
{
    switch (eventId) {
    case evUICSewSelectCatalogEntry::kId:
        c.emptyChosenEntry(event<evUICSewSelectCatalogEntry>().getEntry());
        return kSewStateConsumed;
    case evUICSewModeOverwriteCombination::kId:
        c.changeControlState(CUICSewControl::kOverwriteCombination);
        return kSewStateConsumed;
    case evUICSewModeLoadNewCombination::kId:
        c.changeControlState(CUICSewControl::kLoadNewCombination);
        return kSewStateConsumed;
    default:
        return CUICSewControlLeafState::takeEvent(eventId);
    }
}

// ---- the tree ----

CUICSewControlStates::CUICSewControlStates(CUICSewControl& control) : m_control(control)
{
    using C = CUICSewControl;
    // Parents are created before their children, because each constructor takes its parent. The
    // leaves also receive the root.
    auto* root = new CUICSewControl_ROOT;
    auto* top = new CUICSewControl_UIApp(control, root);
    auto* ready = new CUICSewControl_ready(control, top);
    auto* started = new CUICSewControl_started(control, ready);

    auto* single = new CUICSewControl_singleMode(control, started);
    auto* selectPattern = new CUICSewControl_selectPattern(control, single, root);
    single->setDefault(selectPattern);
    m_states[C::kSingleMode] = single;
    m_states[C::kSelectPattern] = selectPattern;
    m_states[C::kSelectFamilyPattern] = new CUICSewControl_selectFamilyPattern(control, single, root);
    m_states[C::kSaveSingle] = new CUICSewControl_saveSingle(control, single, root);
    m_states[C::kSavePattern] = new CUICSewControl_savePattern(control, single, root);
    m_states[C::kDeleteSingle] = new CUICSewControl_deleteSingle(control, single, root);

    auto* combi = new CUICSewControl_combiMode(control, started);
    auto* selectOrRemove = new CUICSewControl_selectOrRemovePattern(control, combi, root);
    combi->setDefault(selectOrRemove);
    m_states[C::kCombiMode] = combi;
    m_states[C::kWaitCombinationChanged] = new CUICSewControl_waitCombinationChanged(control, combi, root);
    m_states[C::kSelectUtilityPattern] = new CUICSewControl_selectUtilityPattern(control, combi, root);
    m_states[C::kSelectOrRemovePattern] = selectOrRemove;
    m_states[C::kCombiModeSelectFamilyPattern] = new CUICSewControl_combiMode_selectFamilyPattern(control, combi, root);
    m_states[C::kSaveCombi] = new CUICSewControl_saveCombi(control, combi, root);
    auto* loadOrOverwrite = new CUICSewControl_loadOrOverwriteDelete(control, combi);
    auto* loadNew = new CUICSewControl_loadNewCombination(control, loadOrOverwrite);
    auto* loadSave = new CUICSewControl_loadSave(control, loadNew, root);
    // The defaults are chained: entering kLoadOrOverwriteDelete or kLoadNewCombination without
    // naming a leaf ends in kLoadSave.
    loadOrOverwrite->setDefault(loadNew);
    loadNew->setDefault(loadSave);
    m_states[C::kLoadOrOverwriteDelete] = loadOrOverwrite;
    m_states[C::kOverwriteCombination] = new CUICSewControl_overwriteCombination(control, loadOrOverwrite, root);
    m_states[C::kLoadNewCombination] = loadNew;
    m_states[C::kLoadSave] = loadSave;
    m_states[C::kDeleteCombination] = new CUICSewControl_deleteCombination(control, loadNew, root);
    m_states[C::kEmptyCombination] = new CUICSewControl_emptyCombination(control, loadOrOverwrite, root);
    m_states[C::kInsertFamilyPattern] = new CUICSewControl_insertFamilyPattern(control, combi, root);
    m_states[C::kDeleteCombi] = new CUICSewControl_deleteCombi(control, combi, root);

    // These nine framework states go to the controller and are not in m_states, so changeTo and
    // isActive cannot address them, and the destructor below deletes only the states of the table.
    control.replaceStates({root, top, new CUICSewControl_uninitialized(control, top, root),
                           new CUICSewControl_initializing(control, top, root), ready,
                           new CUICSewControl_initialized(control, ready, root), started,
                           new CUICSewControl_uninitializing(control, top, root),
                           new UICI::CUIReactiveFinalState(control, top, root)});
}

CUICSewControlStates::~CUICSewControlStates()
{
    // Leaves first, then the or-states that held them.
    for (auto it = m_states.rbegin(); it != m_states.rend(); ++it) {
        delete *it;
    }
}

// Climbs from the active leaf through its parents, so an or-state counts as active while one of
// its substates is. With kDeleteCombination as the leaf, kLoadNewCombination,
// kLoadOrOverwriteDelete and kCombiMode are active too, but kLoadSave is not. Without a root
// state, an active leaf or a table entry the answer is false.
bool CUICSewControlStates::isActive(CUICSewControl::EControlState state) const
{
    const FwState* wanted = m_states[state];
    if (wanted == nullptr || m_control.getRootState() == nullptr) {
        return false;
    }
    for (const FwState* active = m_control.getRootState()->getActiveLeaf(); active != nullptr;
         active = active->getParent()) {
        if (active == wanted) {
            return true;
        }
    }
    return false;
}

// The transition starts from the controller's root state, not from the state that asked for it, so
// a handler can name any target in the table, including one in the other mode.
void CUICSewControlStates::changeTo(CUICSewControl::EControlState state)
{
    FWK::changeState(m_control.getRootState(), m_states[state]);
}

} // namespace UICSew

// NOTE 1: leaving combination mode, the stitch selected before is loaded again, not only shown
// selected in its list. The sewing side starts Sewing with its combination's supplier, through
// which the single stitches then go; leaving a combination makes its single-stitch supplier the
// active one, which has loaded no stitch, and the screen would show no stitch, width or length
// until the next touch on a stitch.
