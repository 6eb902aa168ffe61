/*
 * Turns requests from the sewing screens, parameter messages and catalog callbacks into stitch
 * selections, or into statechart events whose effects are carried out by the control states.
 * Selections by number or parameter go through setStitchCategory, which opens the category's
 * device in the category catalog; the catalog then reports back through the visit, folder, reader
 * and writer callbacks. Catalogs, models and callbacks are made in create, connected in
 * onInitialize, filled in startThings, disconnected in onDeInitialize and given up in
 * terminateThings. The selected node, the stitch category, the selection type and the
 * selection-allowed flag are the state shared along these paths.
 */
#include "ui/UICSew/CUICSewControl.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUICSewControlDelayer.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewControlStates.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/UICSewEvents.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UICSew/UICSewTrace.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <cstddef>
#include <iterator>
#include <strings.h>

namespace UICSew {

namespace {

// The devices a pattern number is looked up in, in this order, with their categories.
struct SewCtlSearchDevice {
    const char* device;
    std::int32_t category;
};
// Personal and SewAlphabets are left out on purpose of the number search: selectPatternByParameter
// and findPatternByParameter add those two after this list. The order decides which category opens
// when two devices hold a match, as the loops stop at the first one.
constexpr SewCtlSearchDevice kSewCtlNumberDevices[] = {{"Practical", CUICSewControl::kCategoryPractical},
                                                       {"Buttonhole", CUICSewControl::kCategoryButtonhole},
                                                       {"Quilt", CUICSewControl::kCategoryQuilt},
                                                       {"Decorative", CUICSewControl::kCategoryDecorative}};

// The folders shown as banner stitches.
constexpr const char* kSewCtlBannerFolders[] = {"23_BannerStitches", "23_BannerStitches large"};

// Wraps a number as a parameter of the given id, the form in which catalogs take search keys and
// filters.
PARI::ParameterConstPtr sewCtlLong(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

PARI::ParameterConstPtr sewCtlBool(std::uint16_t id, bool value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// A parameter of the id that holds no value: as a filter it drops the filter on that id.
PARI::ParameterConstPtr sewCtlWithoutValue(std::uint16_t id)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id));
}

// The first entry below the device's root whose property equals the key; empty when none.
PCC::CatalogNodePtr sewCtlFindOnDevice(const char* device, const PARI::ParameterConstPtr& key)
{
    // The catalog lives for this call alone, so each search opens the device anew and leaves the
    // selection of the controller's own catalogs untouched. A search that misses on the four
    // number devices has opened four of these.
    SDDI::CSynchronousStorageDeviceCatalog catalog(device);
    if (catalog.getRootFolder().isNull()) {
        return PCC::CatalogNodePtr();
    }
    return catalog.findNode(catalog.getRootFolder(), key);
}

} // namespace

// Maps a category to the name openDevice expects. A category without a device, such as 8, gives
// null, and setStitchCategory then records the category but leaves the opened device as it is.
const char* CUICSewControl::deviceOfCategory(std::int32_t category)
{
    switch (category) {
    case 1:
        return "Practical";
    case 2:
        return "Decorative";
    case 3:
        return "SewAlphabets";
    case 4:
        return "Buttonhole";
    case 5:
        return "Quilt";
    case 6:
        return "Personal";
    case 7:
        return "MyCombination";
    case 9:
        return "ZRL";
    case 10:
        return "SrcFeedDogBalanceStitches";
    case 11:
        return "SrcDurationRunStitches";
    case 12:
        return "PTFeedDogBalanceStitches";
    case 13:
        return "PTButtonhole";
    default:
        return nullptr;
    }
}

// The base is constructed without a thread, which is then set here, before the states that work on
// this controller are made. The catalogs and models stay null until create, which is why many
// methods test them first.
CUICSewControl::CUICSewControl(FwThread* thread)
    : UICI::IUIReactiveAndMsgHandler(nullptr), m_patternSizeHelper(std::make_unique<CPatternSizeHelper>())
{
    FwReactive::setThread(thread, false);
    m_controlStates = std::make_unique<CUICSewControlStates>(*this);
    // The drive state is heard only between onInitialize and onDeInitialize.
    UMSI::CMsgUMSDriveState::getClassChannel().removeReceiver(
        static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this));
}

CUICSewControl::~CUICSewControl()
{
    // Off the bus before the members its handler uses go.
    leaveBusOnDestruction();
    // A combination-changed timeout still scheduled would come due on a deleted object, so it is
    // withdrawn while the thread is known.
    if (FwReactive::getThread() != nullptr) {
        FwReactive::getThread()->unscheduleTimeout(kCombinationChangedTimeoutId, this);
    }
    m_driveStartDelayer.reset();
    // A controller deleted before its terminate step ran (its owner goes first: the UI manager is
    // deleted shortly after its terminate request, see NOTE 2) ends its things here.
    if (m_modelText != nullptr) {
        terminateThings();
    }
    // The combination preview ends its statechart when terminated but stays its owner's to
    // delete; by now its terminate step has run.
    delete m_combination;
    // The states go before the members their exits would use.
    setRootState(nullptr);
}

// ---- UI statechart framework ----

bool CUICSewControl::startBehavior()
{
    return UICI::IUIReactiveAndMsgHandler::startBehavior();
}

// Makes the objects and adds the things to the container first; the container's create at the end
// then covers all of them in one go, so a new thing has to be added before that last line. Things
// are held by the container, while the models made here get a reference of the controller's own.
bool CUICSewControl::create()
{
    const auto addCatalog = [this](std::int32_t entryText, std::int32_t folderText) {
        auto* catalog = new UICUtil::CUIStorageDeviceCatalog(nullptr);
        catalog->setEntryTextProperty(entryText);
        catalog->setFolderTextProperty(folderText);
        getThingContainer()->addThing(catalog);
        return catalog;
    };
    const std::int32_t nodeName = UICUtil::CUIStorageDeviceCatalog::kPropertyNodeName;
    // The folder text -1 matches what setStitchCategory sets for a plain category; the text
    // property is replaced when a category needs another one.
    m_catalogCategory = addCatalog(kCombinationNumber, -1);
    m_catalogPersonal = addCatalog(nodeName, nodeName);
    m_catalogMyCombination = addCatalog(nodeName, nodeName);
    m_catalogPatternFamilies = addCatalog(nodeName, nodeName);
    m_catalogUtility = addCatalog(nodeName, nodeName);
    m_combination = new CUICSewStitchSnapshotCombination(nullptr);
    getThingContainer()->addThing(m_combination);

    m_modelPatternSelectionType = new CModelPatternSelectionType(this);
    m_modelStitchCategory = new CModelStitchCategory(this);
    m_modelIsCombiModified = new CModelIsCombiModified(this);
    m_modelIsPersonalStitchSelected = new CModelIsPersonalStitchSelected(this);
    m_modelFileAction = new CModelFileAction;
    for (UIF::CUIFModel* model :
         {static_cast<UIF::CUIFModel*>(m_modelPatternSelectionType),
          static_cast<UIF::CUIFModel*>(m_modelStitchCategory), static_cast<UIF::CUIFModel*>(m_modelIsCombiModified),
          static_cast<UIF::CUIFModel*>(m_modelIsPersonalStitchSelected),
          static_cast<UIF::CUIFModel*>(m_modelFileAction)}) {
        // This reference is the controller's own and is paired with the release in
        // terminateThings. A model added to this list needs its release there as well.
        model->addRef();
    }
    m_modelText = new UICUtil::CUIModelText;
    getThingContainer()->addThing(m_modelText);
    // Only made here. onInitialize adds it to the text model and onDeInitialize takes it off
    // again, before terminateThings deletes it.
    m_selectPatternByNumberCB = std::make_unique<CSelectPatternByNumberCB>(this);
    createHistoryModel();
    m_modelSelectedStitch = new CModelSelectedStitch;
    m_modelSelectedStitch->addRef();
    m_modelTutorialIsActive = new CModelTutorialIsActive;
    m_modelTutorialIsActive->addRef();
    m_modelSaveProgress = new UIF::CUIFDefaultValueModel;
    m_modelSaveProgress->addRef();
    m_modelSaveProgress->setMinimum(0.0f);
    m_modelSaveProgress->setMaximum(2.0f);
    m_modelSaveProgress->setValue(0.0f);
    m_modelCombinationSaveFlag = new UIF::CUIFDefaultValueModel;
    m_modelCombinationSaveFlag->addRef();
    m_modelCombinationSaveFlag->setMinimum(0.0f);
    m_modelCombinationSaveFlag->setMaximum(1.0f);
    m_modelCombinationSaveFlag->setValue(0.0f);
    // The card shown by the sewing screens' main card deck; the screens keep their cards below 16.
    m_modelMainCardDeck = new UIF::CUIFDefaultValueModel;
    m_modelMainCardDeck->addRef();
    m_modelMainCardDeck->setMinimum(0.0f);
    m_modelMainCardDeck->setMaximum(15.0f);
    m_modelMainCardDeck->setValue(0.0f);
    return getThingContainer()->create();
}

// Connects the controller to its message sources before the things are initialised. What is
// registered here is taken back in onDeInitialize, so a new parameter id belongs in one of these
// two lists.
void CUICSewControl::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(MSBI::CMsgSewStitchSnapShot::kId, true);
    UMSI::CMsgUMSDriveState::getClassChannel().addReceiver(
        static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this));
    for (std::uint16_t id : {kCombinationId, kModeIsCombination, kPatternFamily, kPatternFamilyIndex,
                             kPatternSiblingIndex, kUpperFeedIsActivated}) {
        // These ids are heard after a change took place (onMsgPARParameterChanged); the
        // change-request ids below are heard when a change is asked for (onMsgPARChangeParameter).
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(id, true);
    }
    // The changed message tells of later changes only, so the filter is set once from the last
    // known value. Without this, an upper feed already active would leave the stitches unfiltered
    // until it is next switched.
    applyUpperFeedFilter();
    // The list is kept as a member because onDeInitialize must unregister the same ids. The
    // history's tracked ids are appended so that their requests reach the check at the end of
    // onMsgPARChangeParameter.
    m_changeRequestIds = {kPatternFamilyIndex,          kPatternMirrorHorizontal, kPatternMirrorVertical,
                          kCombinationMirrorHorizontal, kChangePatternOffsetX,    kChangePatternOffsetY};
    for (std::uint16_t id : historyTrackedParameterIds()) {
        m_changeRequestIds.push_back(id);
    }
    for (std::uint16_t id : m_changeRequestIds) {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(id, true);
    }
    // Makes the category catalog the one that calls back; setStitchCategory does nothing as long
    // as another catalog holds that place.
    attachCatalog(m_catalogCategory);
    m_modelText->addTextCB(m_selectPatternByNumberCB.get());
    getThingContainer()->initialize(handle);
    handle.reset();
}

// Opens the devices of the four catalogs whose device stays the same. The category catalog is not
// opened here: its device depends on the category, and setStitchCategory opens it.
void CUICSewControl::startThings()
{
    UICI::IUIReactiveAndMsgHandler::startThings();
    // The sort orders chosen from this flag for Personal and MyCombination are repeated in
    // setStitchCategory for the category catalog. Change both together, or the same device is
    // listed in two different orders.
    const bool enhanced = CUICSewStitchSnapshot::s_enhancedPreview;
    if (enhanced) {
        m_catalogPersonal->setSortOrder(kCatalogNodeIndex, false);
        m_catalogPersonal->setEntryTextProperty(kCatalogNodeIndex);
    } else {
        m_catalogPersonal->setSortOrder(kCombinationNumber, true);
        m_catalogPersonal->setEntryTextProperty(kCombinationNumber);
    }
    m_catalogPersonal->setFolderTextProperty(kPatternId);
    m_catalogPersonal->openDevice("Personal", PARI::ParameterConstPtr(), true);
    m_catalogMyCombination->setSortOrder(kCatalogNodeIndex, !enhanced);
    m_catalogMyCombination->setEntryTextProperty(kCatalogNodeIndex);
    m_catalogMyCombination->openDevice("MyCombination", PARI::ParameterConstPtr(), true);
    m_catalogPatternFamilies->openDevice("PatternFamilies", PARI::ParameterConstPtr(), true);
    m_catalogUtility->openDevice("Utility", PARI::ParameterConstPtr(), true);
}

// Undoes onInitialize and forgets the selection, so that the next run mode starts without a node
// or category. The change-request ids are unregistered one by one from the stored list, which is
// then emptied for the next onInitialize to fill.
void CUICSewControl::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    UMSI::CMsgUMSDriveState::getClassChannel().removeReceiver(
        static_cast<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver*>(this));
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerAllParameters(false);
    for (std::uint16_t id : m_changeRequestIds) {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::registerParameter(id, false);
    }
    m_changeRequestIds.clear();
    m_selectedNode = PCC::CatalogNodePtr();
    // With the flag cleared and the category back at none, the next selectCategoryIfNeeded call
    // acts again instead of returning early for the category used last time.
    m_categoryChosen = false;
    m_stitchCategory = kCategoryNone;
    // The callback is taken off only if it is still this controller, so one set by somebody else
    // in the meantime stays in place.
    if (m_catalogCategory != nullptr && m_catalogCategory->getCatalogCB() == this) {
        m_catalogCategory->setCatalogCB(nullptr);
    }
    m_modelText->removeTextCB(m_selectPatternByNumberCB.get());
    getThingContainer()->deInitialize(handle);
    handle.reset();
}

// Gives up the controller's model references first, then ends the things through the base, and
// last clears the pointers to things that may be gone. It also runs from the destructor when the
// terminate step has not been handled.
void CUICSewControl::terminateThings()
{
    // Takes the pointer by reference and clears it after the release, so a repeated call does
    // nothing and the null checks in the notifying methods hold from then on.
    const auto releaseModel = [](auto*& model) {
        if (model != nullptr) {
            model->release();
            model = nullptr;
        }
    };
    releaseModel(m_modelPatternSelectionType);
    releaseModel(m_modelIsCombiModified);
    releaseModel(m_modelIsPersonalStitchSelected);
    releaseModel(m_modelFileAction);
    releaseHistoryModel();
    releaseModel(m_modelSelectedStitch);
    releaseModel(m_modelTutorialIsActive);
    releaseModel(m_modelStitchCategory);
    m_selectPatternByNumberCB.reset();
    m_driveStartDelayer.reset();
    releaseModel(m_modelSaveProgress);
    releaseModel(m_modelCombinationSaveFlag);
    releaseModel(m_modelMainCardDeck);
    // The callback leaves whichever catalog holds it before the catalogs go.
    if (getCatalog() != nullptr) {
        getCatalog()->setCatalogCB(nullptr);
    }
    UICI::IUIReactiveAndMsgHandler::terminateThings();
    // The catalogs and the text model end with their last references: the controller keeps no
    // pointer to them. The combination preview is deleted with the controller.
    m_catalogCategory = nullptr;
    m_catalogPersonal = nullptr;
    m_catalogMyCombination = nullptr;
    m_catalogPatternFamilies = nullptr;
    m_catalogUtility = nullptr;
    m_modelText = nullptr;
}

// The message's content is not used: it merely tells that the combination changed, and the states
// react to the event.
void CUICSewControl::onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& /*message*/)
{
    post(new evUICSewCombinationChanged, __LINE__);
}

// ---- catalog callbacks ----

void CUICSewControl::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    // The event carries a non-const handle, hence the cast. Selecting is left to the states, which
    // can treat the same tap differently, for instance while saving.
    post(new evUICSewSelectCatalogEntry(PCC::CatalogEntryPtr(const_cast<PCC::CCatalogEntry*>(entry.get()))), __LINE__);
}

void CUICSewControl::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    const PCC::CatalogFolderPtr shown(const_cast<PCC::CCatalogFolder*>(folder.get()));
    if (getCatalog() != nullptr) {
        getCatalog()->openFolder(shown);
    }
    // In the Personal category the separate personal catalog follows into the same folder, since
    // isSelectedStitchPersonal searches there. When it is itself the current catalog, the call
    // above has already opened the folder.
    if (m_stitchCategory == kCategoryPersonal && m_catalogPersonal != nullptr && m_catalogPersonal != getCatalog()) {
        m_catalogPersonal->openFolder(shown);
    }
}

void CUICSewControl::onFailed()
{
    post(new evUICSewError, __LINE__);
}

void CUICSewControl::onSucceeded()
{
    post(new evUICSewSuccess, __LINE__);
}

void CUICSewControl::onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    // A reader can arrive after the selection was locked by onMsgUSSSet. The load is then answered
    // with an error event, so the waiting state still gets an outcome.
    if (m_selectionAllowed) {
        post(new evUICSewLoadCombination(reader, entry), __LINE__);
    } else {
        post(new evUICSewError, __LINE__);
    }
}

void CUICSewControl::onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry)
{
    post(new evUICSewSaveCombination(writer, entry), __LINE__);
}

bool CUICSewControl::acceptFolder(const PCC::CatalogFolderConstPtr& /*folder*/)
{
    return true;
}

// Derives the selection type from the folder on display, then marks the current stitch in it.
// Subfolders are tested first, so a folder with subfolders counts as a folder list even among the
// alphabets. A null folder outside the alphabets gives the plain pattern list.
void CUICSewControl::onFolderShown(const PCC::CatalogFolderPtr& folder)
{
    std::int32_t type = kSelectionPatternList;
    if (!folder.isNull() && folder->hasSubFolders()) {
        type = kSelectionFolderList;
    } else if (m_stitchCategory == kCategoryAlphabets) {
        type = kSelectionAlphabetList;
    } else if (!folder.isNull()) {
        for (const char* banner : kSewCtlBannerFolders) {
            // The name is compared without regard to case, so "23_bannerstitches" matches as well.
            if (::strcasecmp(folder->getNodeName().c_str(), banner) == 0) {
                type = kSelectionBannerStitches;
            }
        }
    }
    setPatternSelectionType(type);
    // Marking the stitch is for single mode with a stitch selected. In combination mode, or with
    // nothing selected, the folder is shown without a search.
    if (isCombinationMode() || m_selectedNode.isNull() || m_catalogCategory == nullptr) {
        return;
    }
    // The stitch is looked up by its persistent id first. If this folder does not hold it, the
    // entry matching the current pattern family is tried, so that a variant of a family still
    // marks the family's entry. Both searches pass false for the notify flag, as the selection
    // itself has not changed.
    const PCC::CatalogEntryPtr found =
        m_catalogCategory->selectEntryInFolder(m_selectedNode->getProperty(kPersistentObjectId), false);
    if (found.isNull()) {
        m_catalogCategory->selectEntryInFolder(m_patternFamily, false);
    }
}

PARI::ParameterConstPtr CUICSewControl::getEntryThumbnail(SDDI::ILogicDevice* /*device*/,
                                                          const PCC::CatalogFolderPtr& /*folder*/,
                                                          const PCC::CatalogEntryConstPtr& /*entry*/)
{
    // The image depends on what is being saved: the whole combination or the single pattern. In
    // other states the empty result leaves the entry without a thumbnail from here.
    if (isInControlState(kSaveCombi)) {
        return makeCombinationImage(false);
    }
    if (isInControlState(kSaveSingle)) {
        return makePatternThumbnail();
    }
    return PARI::ParameterConstPtr();
}

void CUICSewControl::onUniqueEntryName(const std::string& name)
{
    post(new evUICSewUniqueEntryName(name), __LINE__);
}

// ---- message receivers ----

void CUICSewControl::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    const bool hasValue = !value.isNull() && !value->isNull();
    switch (parameter->getId()) {
    case kPatternFamily:
        m_patternFamily = parameter;
        break;
    case kPatternFamilyIndex:
        m_patternFamilyIndex = parameter;
        break;
    case kModeIsCombination:
        if (hasValue && value->isScalar()) {
            if (value->getBool()) {
                // Posts an event instead of switching here, so the change of mode is made by the
                // statechart in its turn. isCombinationMode reads the parameter directly and may
                // therefore answer with the new mode before the states have followed.
                post(new evUICSewCombiMode, __LINE__);
            } else {
                post(new evUICSewSingleMode, __LINE__);
            }
        }
        break;
    case kCombinationId:
        // In single mode a new combination id can mean another stitch, so observers ask again
        // whether it is a personal one. In combination mode this notification is left out.
        if (hasValue && !isCombinationMode() && m_modelIsPersonalStitchSelected != nullptr) {
            m_modelIsPersonalStitchSelected->notifyObservers();
        }
        break;
    case kPatternSiblingIndex:
        if (hasValue && value->isScalar()) {
            m_patternSizeHelper->onSiblingIndexChanged(value->getLong());
        }
        break;
    case kUpperFeedIsActivated:
        applyUpperFeedFilter();
        break;
    default:
        break;
    }
}

void CUICSewControl::applyUpperFeedFilter()
{
    bool activated = false;
    // A value that cannot be read counts as not activated. In that case the filter is removed by a
    // parameter without a value, not by one holding true, which would filter as well.
    if (readLastBool(kUpperFeedIsActivated, activated) && activated) {
        setEntryFilter(sewCtlBool(kHasSidewayMotion, false));
    } else {
        setEntryFilter(sewCtlWithoutValue(kHasSidewayMotion));
    }
}

// Handles requests before they take effect: a family index is resolved to a catalog entry, edits
// mark the combination as modified, and tracked parameters mark the history as due.
void CUICSewControl::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr request = message->getParameter();
    if (request.isNull()) {
        return;
    }
    const std::uint16_t id = request->getId();
    if (id == kPatternFamilyIndex && PARI::CParameter::hasValue(request, PARI::CParameter::eTemporaryLayer, true)) {
        if (m_catalogPatternFamilies != nullptr) {
            // The family index has a meaning only within a family, so the catalog is first
            // narrowed to the family last reported by onMsgPARParameterChanged. The request then
            // serves as the search key: index 3 finds the entry with index 3 of that family.
            m_catalogPatternFamilies->setFilterParameter(m_patternFamily);
            const PCC::CatalogEntryPtr found = m_catalogPatternFamilies->selectEntryInFolder(request, false);
            if (found.isNull()) {
                g_trace.line(TCSI::kTraceError,
                             "CUICSewControl: Pattern for SEW_PATTERN_FAMILY and SEW_PATTERN_FAMILY_INDEX not found");
            } else {
                // Stored only when an entry was found, so after a failed search the member still
                // holds the previous index.
                m_patternFamilyIndex = request;
                post(new evUICSewSelectFamilyEntry(found), __LINE__);
            }
        }
    }
    switch (id) {
    case kCombinationMirrorHorizontal:
    case kPatternMirrorHorizontal:
    case kPatternMirrorVertical:
    case kChangePatternOffsetX:
    case kChangePatternOffsetY:
        // Mirroring and moving count as edits of a combination; in single mode there is no
        // combination to mark.
        if (isCombinationMode()) {
            setCombinationModified(true);
        }
        break;
    default:
        break;
    }
    // Once set, the flag stays until recordPatternInHistory clears it, so several tracked changes
    // before the drive comes to rest lead to one due record. The lookup is skipped while a record
    // is already due.
    if (!m_historyPending) {
        m_historyPending = historyIsTrackedParameter(id);
    }
}

// Locks the selection while the message's activate flag is set and frees it afterwards. The flag
// changes at once, because onReaderOpened and getEffectivePatternSelectionType depend on it; only
// the notification of the selection type is delayed on activation.
void CUICSewControl::onMsgUSSSet(USSI::CMsgUSSSet* message)
{
    const bool activate = message->getActivate();
    m_selectionAllowed = !activate;
    for (UICUtil::CUIStorageDeviceCatalog* catalog : {m_catalogCategory, m_catalogMyCombination, m_catalogPersonal}) {
        if (catalog != nullptr) {
            catalog->setEnabled(!activate);
        }
    }
    if (activate) {
        // Made on first use and kept for later starts. If the lock ends before the delay has
        // elapsed, onDriveStartDelayElapsed finds the selection allowed and does not notify, so a
        // brief start does not make the screens switch to the locked view and back.
        if (m_driveStartDelayer == nullptr) {
            m_driveStartDelayer = std::make_unique<CDriveStartDelayer>(this, FwReactive::getThread());
        }
        m_driveStartDelayer->start();
    } else if (m_modelPatternSelectionType != nullptr) {
        m_modelPatternSelectionType->notifyObservers();
    }
    if (m_modelStitchCategory != nullptr) {
        m_modelStitchCategory->notifyObservers();
    }
}

void CUICSewControl::onDriveStartDelayElapsed()
{
    if (!m_selectionAllowed && m_modelPatternSelectionType != nullptr) {
        m_modelPatternSelectionType->notifyObservers();
    }
}

// Acts when the drive reaches rest and ignores its other states. This is where a change noted by
// onMsgPARChangeParameter is passed on to the history, so values altered during sewing are
// recorded once at the stop.
void CUICSewControl::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (message->getState() != UMSI::eUMSDrive_AtRest) {
        return;
    }
    if (m_combination != nullptr) {
        m_combination->keepRecentBalancedSegments(true);
    }
    if (m_historyPending) {
        addPatternToHistory();
    }
}

// An external request by number lifts a lock set by onMsgUSSSet before it searches, and enables
// the category catalog, which is the one selectPatternByNumber opens the device in.
void CUICSewControl::onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* message)
{
    m_selectionAllowed = true;
    if (m_catalogCategory != nullptr) {
        m_catalogCategory->setEnabled(true);
    }
    selectPatternByNumber(message->getNr());
}

// ---- operations ----

void CUICSewControl::selectCategoryIfNeeded(std::int32_t category, bool force)
{
    if (m_categoryChosen && m_stitchCategory == category) {
        return;
    }
    m_categoryChosen = true;
    if (!isCombinationMode()) {
        if (m_selectedNode.isNull() || force) {
            setStitchCategory(category, sewCtlLong(kCatalogNodeIndex, 1), true);
        }
    } else if (m_stitchCategory == kCategoryNone) {
        setStitchCategory(category, PARI::ParameterConstPtr(), false);
    }
}

void CUICSewControl::selectPatternByNumber(std::int32_t number)
{
    const PARI::ParameterConstPtr key = sewCtlLong(kCombinationNumber, number);
    for (const SewCtlSearchDevice& search : kSewCtlNumberDevices) {
        if (!sewCtlFindOnDevice(search.device, key).isNull()) {
            setStitchCategory(search.category, key, true);
            if (m_modelText != nullptr) {
                m_modelText->setText("");
            }
            return;
        }
    }
    g_trace.line(TCSI::kTraceInfo, "No stitch has the number " + std::to_string(number));
    if (m_modelText != nullptr) {
        m_modelText->setText("???");
        m_modelText->setReplaceOnInput();
    }
}

// Searches the number devices, then Personal, then SewAlphabets, and opens the category of the
// first hit. A null key or a key found nowhere gives false and changes no category.
bool CUICSewControl::selectPatternByParameter(const PARI::ParameterConstPtr& parameter, bool notify)
{
    if (parameter.isNull()) {
        return false;
    }
    for (const SewCtlSearchDevice& search : kSewCtlNumberDevices) {
        if (!sewCtlFindOnDevice(search.device, parameter).isNull()) {
            setStitchCategory(search.category, parameter, notify);
            return true;
        }
    }
    // Personal is searched through the controller's own catalog, which is already open and carries
    // the entry filters, unlike the temporary catalogs used for the other devices.
    if (m_catalogPersonal != nullptr && !m_catalogPersonal->selectNodeInTree(parameter, false).isNull()) {
        setStitchCategory(kCategoryPersonal, parameter, notify);
        return true;
    }
    if (!sewCtlFindOnDevice("SewAlphabets", parameter).isNull()) {
        setStitchCategory(kCategoryAlphabets, parameter, notify);
        return true;
    }
    return false;
}

// Uses the same order as selectPatternByParameter but returns the node and leaves category and
// selection alone. Personal too is read through a temporary catalog here; the member pointer only
// tells whether that device is to be searched.
PCC::CatalogNodePtr CUICSewControl::findPatternByParameter(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return PCC::CatalogNodePtr();
    }
    for (const SewCtlSearchDevice& search : kSewCtlNumberDevices) {
        if (PCC::CatalogNodePtr node = sewCtlFindOnDevice(search.device, parameter); !node.isNull()) {
            return node;
        }
    }
    if (m_catalogPersonal != nullptr) {
        if (PCC::CatalogNodePtr node = sewCtlFindOnDevice("Personal", parameter); !node.isNull()) {
            return node;
        }
    }
    return sewCtlFindOnDevice("SewAlphabets", parameter);
}

// The one place where the category and its device change. It returns the category before the call,
// also when it declines because the category catalog is not the current one, so the caller can go
// back to it later.
std::int32_t CUICSewControl::setStitchCategory(std::int32_t category, const PARI::ParameterConstPtr& selection,
                                               bool notify)
{
    const std::int32_t previous = m_stitchCategory;
    if (m_catalogCategory == nullptr || getCatalog() != m_catalogCategory) {
        return previous;
    }
    m_stitchCategory = category;
    // Sort order and folder text are reset first, since the catalog is reused for all categories.
    // Otherwise going from Personal to Quilt would keep the personal sorting. These settings are
    // in place before openDevice fills the list.
    m_catalogCategory->setSortOrder(-1, true);
    m_catalogCategory->setFolderTextProperty(-1);
    const bool enhanced = CUICSewStitchSnapshot::s_enhancedPreview;
    if (category == kCategoryPersonal) {
        m_catalogCategory->setFolderTextProperty(kPatternId);
        if (enhanced) {
            m_catalogCategory->setSortOrder(kCatalogNodeIndex, false);
        } else {
            m_catalogCategory->setSortOrder(kCombinationNumber, true);
        }
    } else if (category == kCategoryMyCombination) {
        m_catalogCategory->setSortOrder(kCatalogNodeIndex, !enhanced);
    } else if (category == kCategoryTypeFourView) {
        setPatternSelectionType(kSelectionTypeFourView);
    }
    if (const char* device = deviceOfCategory(category)) {
        m_catalogCategory->openDevice(device, selection, notify);
    }
    if (m_modelStitchCategory != nullptr) {
        m_modelStitchCategory->notifyObservers();
    }
    return previous;
}

// Switches the type shown, or only remembers it while an overlaying view is open. Example: from
// the pattern list, kSelectionTypeFourView stores the pattern list as previous and shows the view.
// If a folder then reports the alphabet list, that becomes the previous type and the view stays.
// Asking for kSelectionTypeFourView again, without the enhanced preview, turns into
// kSelectionPrevious and shows the alphabet list.
void CUICSewControl::setPatternSelectionType(std::int32_t type)
{
    const std::int32_t current = m_patternSelectionType;
    if (type == kSelectionTypeFourView && current == kSelectionTypeFourView &&
        !CUICSewStitchSnapshot::s_enhancedPreview) {
        type = kSelectionPrevious;
    }
    // Tested after the toggle above, so a repeated kSelectionTypeFourView still closes the view
    // without the enhanced preview, while with it the repetition has no effect.
    if (type == current) {
        return;
    }
    std::int32_t next = type;
    if (type == kSelectionPrevious) {
        next = m_previousPatternSelectionType;
    } else if (current == kSelectionTypeFourView || current == kSelectionSavedCombinations) {
        // The view stays; the type is what returning to the previous one shows.
        m_previousPatternSelectionType = type;
        return;
    } else if (type == kSelectionTypeFourView) {
        m_previousPatternSelectionType = current;
    }
    m_patternSelectionType = next;
    if (m_modelPatternSelectionType != nullptr) {
        m_modelPatternSelectionType->notifyObservers();
    }
}

std::int32_t CUICSewControl::getEffectivePatternSelectionType() const
{
    // The stored type is left untouched during a lock, so the screens return to the same list once
    // the selection is allowed again.
    return m_selectionAllowed ? m_patternSelectionType : kSelectionNotAllowed;
}

void CUICSewControl::setCombinationModified(bool modified)
{
    // Observers are told of real changes only; repeated edits of a modified combination end here.
    if (modified == m_combinationModified) {
        return;
    }
    m_combinationModified = modified;
    if (m_modelIsCombiModified != nullptr) {
        m_modelIsCombiModified->notifyObservers();
    }
    // The file action model is set when the combination becomes modified, not when it goes back to
    // unmodified.
    if (modified && m_modelFileAction != nullptr) {
        m_modelFileAction->set(1);
    }
}

void CUICSewControl::setEntryFilter(const PARI::ParameterConstPtr& parameter)
{
    // See NOTE 1.
    if (m_catalogCategory != nullptr) {
        m_catalogCategory->setFilterSet(parameter);
    }
    if (m_catalogPersonal != nullptr) {
        m_catalogPersonal->setFilterSet(parameter);
    }
    // The history gets the same filter as the two catalogs, so a stitch filtered out there is
    // treated alike in the history list.
    historySetFilterParameter(parameter);
}

void CUICSewControl::setHistoryCapacity(std::int32_t count)
{
    historySetCapacity(count);
}

// Reads the parameter's last value on each call and keeps no copy. A value that cannot be read
// counts as single mode.
bool CUICSewControl::isCombinationMode() const
{
    bool combination = false;
    return readLastBool(kModeIsCombination, combination) && combination;
}

bool CUICSewControl::canAddPattern() const
{
    if (m_combination == nullptr) {
        return false;
    }
    // The preview's maximum has to stay below the limit less one. With a limit of 10, a maximum of
    // 8 still allows another pattern and 9 does not.
    return m_combination->getMaximum() < static_cast<float>(m_maxPatterns - 1);
}

// Tells by persistent id whether the selected stitch is an entry of the personal catalog. Without
// a selected node, a catalog or an id the answer is false.
bool CUICSewControl::isSelectedStitchPersonal()
{
    if (m_selectedNode.isNull() || m_catalogPersonal == nullptr) {
        return false;
    }
    const PARI::ParameterConstPtr id = m_selectedNode->getProperty(kPersistentObjectId);
    if (id.isNull()) {
        return false;
    }
    return !m_catalogPersonal->selectEntryInFolder(id, false).isNull();
}

// Translates the action types into events; an unknown type is ignored. Both escape types post the
// same event, so the active state decides what is left.
void CUICSewControl::fileAction(std::int32_t type)
{
    switch (type) {
    case kFileBeginSave:
        post(new evUICSewBeginSave, __LINE__);
        break;
    case kFileSave:
        post(new evUICSewSave, __LINE__);
        break;
    case kFileRemovePattern:
        post(new evUICSewRemovePattern, __LINE__);
        break;
    case kFileEscape:
    case kFileEscapeDelete:
        post(new evUICSewEscape, __LINE__);
        break;
    case kFileBeginDelete:
        post(new evUICSewBeginDelete, __LINE__);
        break;
    default:
        break;
    }
}

void CUICSewControl::addPatternToHistory()
{
    post(new evUICSewAddPatternToHistory, __LINE__);
}

void CUICSewControl::addPatternToPersonalProgram()
{
    // The storage is checked before the event is posted. If the check fails, nothing is posted and
    // the states do not start the operation.
    if (checkStorage(getCatalog())) {
        post(new evUICSewAddPatternToPersonalProgram, __LINE__);
    }
}

void CUICSewControl::escape()
{
    post(new evUICSewEscape, __LINE__);
}

void CUICSewControl::modeDeleteCombination()
{
    post(new evUICSewModeDeleteCombination, __LINE__);
}

void CUICSewControl::modeLoadNewCombination()
{
    post(new evUICSewModeLoadNewCombination, __LINE__);
}

void CUICSewControl::modeOverwriteCombination()
{
    post(new evUICSewModeOverwriteCombination, __LINE__);
}

void CUICSewControl::removeAllPatterns()
{
    post(new evUICSewRemoveAllPatterns, __LINE__);
}

void CUICSewControl::removePattern()
{
    post(new evUICSewRemovePattern, __LINE__);
}

void CUICSewControl::removePatternFromPersonalProgram()
{
    post(new evUICSewRemovePatternFromPersonalProgram, __LINE__);
}

void CUICSewControl::selectUtilityEntry(const PARI::ParameterConstPtr& parameter)
{
    post(new evUICSewSelectUtilityEntry(parameter), __LINE__);
}

// The action is returned without a reference added here; it refers back to this controller, to
// which it passes its type.
UIF::IUIFActionCB* CUICSewControl::createFileAction(std::int32_t type)
{
    return new CAction(this, type);
}

UICI::IUIAction* CUICSewControl::createSelectStitchCategoryAction(std::int32_t category)
{
    return new CActionSelectStitchCategory(this, category);
}

UICI::IUIAction* CUICSewControl::createSelectUtilityPatternAction(std::int32_t patternType)
{
    return new CActionSelectUtilityPattern(this, patternType);
}

// Answers false when there are no states, so callbacks such as getEntryThumbnail may ask at any
// time. getControlState and changeControlState have no such test and need the states to exist.
bool CUICSewControl::isInControlState(EControlState state) const
{
    return m_controlStates != nullptr && m_controlStates->isActive(state);
}

FwState* CUICSewControl::getControlState(EControlState state) const
{
    return m_controlStates->get(state);
}

void CUICSewControl::changeControlState(EControlState state)
{
    m_controlStates->changeTo(state);
}

// Completes what onMsgPARChangeParameter marked as due. The flag is cleared after the entry is
// added, so the next tracked change can mark a new one.
void CUICSewControl::recordPatternInHistory()
{
    historyAddEntry(m_selectedNode);
    m_historyPending = false;
}

// Queues the event for the statechart. The line is the caller's, so a failed send is reported at
// the place that posted and not here.
void CUICSewControl::post(FwEvent* event, std::int32_t line)
{
    if (!send(event)) {
        TCSI::assertionFailed("CUICSewControl", line);
    }
}

// Expects a newly made message to which the caller holds no reference. Without a manager or bus,
// taking and releasing a reference here lets the message delete itself instead of leaking.
void CUICSewControl::sendBusMessage(const MSBI::IMsg* message)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    if (manager == nullptr || manager->getMsgBus() == nullptr) {
        // Nothing holds the message but this call: it goes unsent.
        message->addRef();
        message->release();
        return;
    }
    manager->getMsgBus()->sendMsg(message);
}

// Shows a text through the bus without a storage key; like other bus messages it is dropped when
// there is no bus.
void CUICSewControl::sendBusMessageBox(const char* text)
{
    sendBusMessage(new MSBI::CMsgUIMessageBox(text, kNoStorageKey));
}

} // namespace UICSew

// NOTE 1: the entry filters act on the catalogs' filter sets, whose rule the filters need: a
// parameter with a value is added or replaces the one of its id, one without a value drops that
// id, an entry that lacks SEW_PATTERN_HAS_SIDEWAY_MOTION passes "no sideways motion", and entries
// that fail are shown disabled and are not selected by a search. The single filter parameter of
// a catalog would keep one filter only (the combination-mode filter and the upper-feed filter
// are wanted together), and its list rule drops every node that lacks the property, so that a
// filter "without a value" or "no sideways motion" would empty the list of the factory stitches.

// NOTE 2: the system manager deletes the UI manager a few milliseconds after its terminate
// request, whether or not the UI thread has handled the terminate steps that the main
// application passes down to its sub-applications and they to their things: each step is an event
// of its own, queued behind the ones before. So a controller may be deleted while its terminate
// step is still queued; its models and things would stay referenced, and the combination preview
// would be deleted with its thing reference still held (an assertion of the counted objects).
