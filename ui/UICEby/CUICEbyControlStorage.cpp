// The embroidery controller's design storage: the devices it opens, the catalog's answers, loading,
// saving (free space, unique name or overwrite, the time-out) and deleting.
#include "framework/SYMI/CManagerSingleton.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "messaging/MSBI/CMsgAllowChangeRunMode.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

#include <cstring>

namespace UICEby {

namespace {

// Wraps the number in a fresh variant and parameter, typed as a signed 32-bit value. The id says
// which property the receiver matches or changes.
PARI::ParameterConstPtr ebyStoreLong(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

PARI::ParameterConstPtr ebyStoreBool(std::uint16_t id, bool value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

// A device without a name matches nothing, so callers treat a catalog with no device open as being
// on some other device and open their own.
bool ebyStoreDeviceIs(UICUtil::CUIStorageDeviceCatalog* catalog, const char* name)
{
    const char* current = catalog->getDeviceName();
    return current != nullptr && std::strcmp(current, name) == 0;
}

// Takes over a message just created with new. The bus is looked up on each call and not cached, so
// a call made while no manager or bus exists simply drops the message.
void ebyStoreSendBus(const MSBI::IMsg* message)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    if (manager == nullptr || manager->getMsgBus() == nullptr) {
        // Nothing holds the message but this call: it goes unsent.
        message->addRef();
        // The addRef and release pair takes the count up from zero and back, which frees the
        // message; returning without it would leak the object.
        message->release();
        return;
    }
    manager->getMsgBus()->sendMsg(message);
}

// The entry's thumbnail as a parameter of its own, or none.
PARI::ParameterPtr ebyStoreThumbnail(const PCC::CatalogEntryPtr& entry)
{
    // The property is checked for a real value before it is cloned. An entry without a picture
    // yields an empty pointer, which the confirmation boxes are then given as their thumbnail.
    const PARI::ParameterConstPtr picture = entry->getProperty(CUICEbyControl::kThumbnail);
    if (!PARI::CParameter::hasValue(picture, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::ParameterPtr();
    }
    return picture->clone();
}

// The node as an entry; empty for a folder or none.
PCC::CatalogEntryPtr ebyStoreEntryOf(const PCC::CatalogNodePtr& node)
{
    // The cast of a null node is null as well, so callers need only the one isNull test to cover
    // both a folder and no node.
    return PCC::CatalogEntryPtr(dynamic_cast<PCC::CCatalogEntry*>(node.get()));
}

} // namespace

// ---- devices ----

void CUICEbyControl::openUserDesignFolder()
{
    UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
    if (catalog == nullptr) {
        return;
    }
    // A catalog already on the user designs or on the card keeps its device, so coming back to
    // this screen does not throw the operator off the card. The label and name settings below are
    // applied in either case.
    if (!ebyStoreDeviceIs(catalog, kUserDesigns) && !ebyStoreDeviceIs(catalog, kCardDevice)) {
        catalog->openDevice(kUserDesigns, PARI::ParameterConstPtr(), true);
    }
    catalog->setFolderTextProperty(kFeatureLabel);
    catalog->setNameWithoutThumbnail(true);
}

// Without a catalog there is nothing to show, so the escape event is posted in place of opening a
// device; the other two open methods just return.
void CUICEbyControl::openMyDesignFolder()
{
    UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
    if (catalog == nullptr) {
        post(new evUICEbyEscape, __LINE__);
        return;
    }
    if (!ebyStoreDeviceIs(catalog, kMyDesign) && !ebyStoreDeviceIs(catalog, kCardDevice)) {
        catalog->openDevice(kMyDesign, PARI::ParameterConstPtr(), true);
    }
}

// Opens the test designs on every call, with no check of the current device, so a card does not
// stay open here.
void CUICEbyControl::openTestDesignFolder()
{
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->openDevice(kTestDesigns, PARI::ParameterConstPtr(), true);
    }
}

// ---- catalog callbacks ----

void CUICEbyControl::visitEntry(const PCC::CatalogEntryConstPtr& entry)
{
    post(new evUICEbySelectCatalogEntry(PCC::CatalogNodePtr(const_cast<PCC::CCatalogEntry*>(entry.get()))), __LINE__);
}

// Entries are passed on as events, but a folder is opened directly in the catalog. The const_cast
// is needed because openFolder takes a pointer to a mutable folder.
void CUICEbyControl::visitFolder(const PCC::CatalogFolderConstPtr& folder)
{
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->openFolder(PCC::CatalogFolderPtr(const_cast<PCC::CCatalogFolder*>(folder.get())));
    }
}

void CUICEbyControl::onFailed()
{
    post(new evUICEbyError, __LINE__);
}

// Second half of a load: openSelectedEntry asks for the reader, and the answer arrives here. The
// reader travels in the event, so whichever state handles it decides between loadNewDesign and
// addDesignFromReader.
void CUICEbyControl::onReaderOpened(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    post(new evUICEbyLoadDesign(reader, PCC::CatalogNodePtr(entry.get())), __LINE__);
}

// Counterpart of onReaderOpened for saving. The writer carried by the event is what
// writeDesignToEntry needs to put out the stitch data.
void CUICEbyControl::onWriterOpened(const SDDI::DeviceCatalogWriterPtr& writer, const PCC::CatalogEntryPtr& entry)
{
    post(new evUICEbyWriteDesign(writer, PCC::CatalogNodePtr(entry.get())), __LINE__);
}

void CUICEbyControl::onFolderShown(const PCC::CatalogFolderPtr& folder)
{
    UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
    if (folder.isNull() || catalog == nullptr) {
        return;
    }
    // Each folder shown has its order set again, since the catalog would otherwise keep the one
    // chosen for the previous folder. The operator's own designs are ordered by their index, the
    // same property by which selectEntryByNumber finds them.
    catalog->setEntryTextProperty(kCatalogNodeIndex);
    if (folder->getNodeName() == kMyDesign) {
        catalog->setSortOrder(kCatalogNodeIndex, false);
    } else {
        catalog->setSortOrder(-1, true);
    }
}

// Draws the picture from the design file itself. The reader is opened through a blocking catalog
// because the bitmap has to be returned from this call, so a slow device holds up the caller. An
// empty result means there is no picture.
PARI::ParameterConstPtr CUICEbyControl::getEntryThumbnail(SDDI::ILogicDevice* device,
                                                          const PCC::CatalogFolderPtr& folder,
                                                          const PCC::CatalogEntryConstPtr& entry)
{
    // An "Empty" placeholder has no file to draw.
    if (device == nullptr || entry.isNull() || m_design == nullptr ||
        entry->hasFlags(UICUtil::CUIStorageDeviceCatalog::kNodeFlagEmpty)) {
        return PARI::ParameterConstPtr();
    }
    SDDI::CSynchronousStorageDeviceCatalog blocking(device, folder);
    const PCC::CatalogEntryPtr node(const_cast<PCC::CCatalogEntry*>(entry.get()));
    const SDDI::DeviceCatalogReaderPtr reader = blocking.openReader(node);
    if (reader.isNull()) {
        return PARI::ParameterConstPtr();
    }
    return m_design->renderDesignFileBitmap(reader, PCC::CatalogNodePtr(node.get()), 0, 0, false);
}

void CUICEbyControl::onUniqueEntryName(const std::string& name)
{
    post(new evUICEbyUniqueEntryName(name), __LINE__);
}

// ---- loading ----

void CUICEbyControl::openSelectedEntry(const PCC::CatalogNodePtr& node)
{
    const PCC::CatalogEntryPtr entry = ebyStoreEntryOf(node);
    if (!entry.isNull()) {
        openCatalogEntryReader(entry);
    }
}

// The loader's result decides the path. With a design returned, monochrome stitching is switched
// off, the resequence model goes back to 0 and the resume index is cleared, as these belonged to
// the previous design. With none, an event is posted and the catalog value is set to -1.
void CUICEbyControl::loadNewDesign(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry)
{
    if (m_design->loadDesign(true, reader, entry, 0) != nullptr) {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(ebyStoreBool(kMonochromeStitching, false));
        if (m_modelResequence != nullptr) {
            m_modelResequence->setValue(0.0F);
        }
        clearResumeStitchIndex();
        return;
    }
    post(new evUICEbyNewDesign, __LINE__);
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setValue(-1.0F);
    }
}

// Passes false where loadNewDesign passes true, and leaves the monochrome and resequence settings
// alone, because designs already present stay in use.
void CUICEbyControl::addDesignFromReader(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogNodePtr& entry)
{
    if (m_design->loadDesign(false, reader, entry, 0) != nullptr) {
        return;
    }
    post(new evUICEbyAddDesign, __LINE__);
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setValue(-1.0F);
    }
    clearResumeStitchIndex();
}

// Called with final false while a number is still being entered: the catalog is asked for the
// entry but the text is left as typed. Only a final call clears the text or reports that nothing
// was found.
void CUICEbyControl::selectEntryByNumber(std::int32_t number, bool final)
{
    UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
    const bool found =
        catalog != nullptr && !catalog->selectEntryInFolder(ebyStoreLong(kCatalogNodeIndex, number), final).isNull();
    if (!final || m_modelText == nullptr) {
        return;
    }
    if (found) {
        m_modelText->setText("");
    } else {
        m_modelText->setText(kNotFoundText);
        // The message now sits in the input field itself, so the next key has to replace it and
        // not be appended to it.
        m_modelText->setReplaceOnInput();
    }
}

// ---- the save and delete folders ----

void CUICEbyControl::prepareSaveDeleteFolder()
{
    // Deselects the design and leaves stop layer mode before the storage appears. The filter is
    // set after the folder is opened and lets through only entries whose read-only property is
    // false, the value makeSavedParameters gives to saved designs.
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(false);
    openMyDesignFolder();
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setFilterSet(ebyStoreBool(kCatalogIsReadOnly, false));
    }
}

void CUICEbyControl::prepareDeleteFolder()
{
    setMode(kModeDeleteFromSelection);
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setValue(-1.0F);
        catalog->setFilterSet(ebyStoreBool(kCatalogIsReadOnly, false));
    }
}

// Undoes the filter of the two prepare methods; an empty parameter stands for no filter. Without
// this call read-only entries would stay hidden on later screens.
void CUICEbyControl::clearCatalogFilter()
{
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setFilterSet(PARI::ParameterConstPtr());
    }
}

// ---- saving ----

bool CUICEbyControl::hasFreeSpace(std::int64_t replacedSize)
{
    UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
    SDDI::ILogicDevice* device = catalog != nullptr ? catalog->getDevice() : nullptr;
    if (device == nullptr) {
        return false;
    }
    const double free = device->getFreeSpace();
    // Written as a negation so that a NaN is refused along with zero and negative answers. A full
    // device is therefore refused even if the replaced entry would make room.
    if (!(free > 0.0)) {
        return false;
    }
    const double needed = 2.0 * static_cast<double>(m_design->getStitchCount(nullptr));
    return free + static_cast<double>(replacedSize) - needed > 0.0;
}

void CUICEbyControl::reportNoFreeSpace()
{
    ebyStoreSendBus(new MSBI::CMsgUIMessageBox(kNoStorageText, kNoStorageKey));
    post(new evUICEbyError, __LINE__);
}

// Collects what is stored beside the stitch data. Thumbnail and design parameters are left out
// when they cannot be made; the read-only flag is added in every case, so that the save and delete
// filters find the entry again.
SDDI::SharedParamSetPtr CUICEbyControl::makeSavedParameters()
{
    SDDI::SharedParamSetPtr set(new SDDI::CSharedParamSet);
    const PARI::ParameterPtr thumbnail = m_design->renderDesignBitmap(0, 0, nullptr, false);
    if (!thumbnail.isNull()) {
        set->addParameter(thumbnail);
    }
    const PARI::ParameterPtr design = m_design->getParameters();
    if (!design.isNull()) {
        set->addParameter(design);
    }
    set->addParameter(ebyStoreBool(kCatalogIsReadOnly, false));
    return set;
}

// Only starts the search for a name. The save goes on when onUniqueEntryName posts the name found,
// which createSavedEntry then takes.
void CUICEbyControl::saveAsNewEntry()
{
    if (hasFreeSpace(0)) {
        makeUniqueEntryName();
    } else {
        reportNoFreeSpace();
    }
}

void CUICEbyControl::overwriteEntry(const PCC::CatalogNodePtr& node)
{
    const PCC::CatalogEntryPtr entry = ebyStoreEntryOf(node);
    if (entry.isNull()) {
        return;
    }
    // Space is checked before the question is asked, so the operator does not confirm a
    // replacement that cannot be stored.
    if (hasFreeSpace(entry->getSize())) {
        const PARI::ParameterPtr thumbnail = ebyStoreThumbnail(entry);
        std::int32_t result = 0;
        {
            // The system mode is locked only while the box is open: the inner block ends the lock
            // before the answer is acted on.
            MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
            result =
                UICUtil::IUIWinMsgBox::show(kBoxConfirmOverwrite, entry->getNodeName().c_str(), thumbnail, nullptr);
        }
        // Zero is the confirming answer. Any other result posts the error event, so the state
        // machine leaves the save and does not wait for a writer.
        if (result != 0) {
            post(new evUICEbyError, __LINE__);
        } else {
            overwriteCatalogEntry(entry, makeSavedParameters());
        }
    } else {
        reportNoFreeSpace();
    }
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setValue(-1.0F);
    }
}

// Forbids changing the run mode and starts the time-out. Each call needs a matching endSaving, on
// failure too, or the run mode stays blocked and the timer keeps running.
void CUICEbyControl::beginSaving()
{
    setMode(kModeSaving);
    ebyStoreSendBus(new MSBI::CMsgAllowChangeRunMode(false));
    scheduleTimeout(kSavingTimeoutId, kSavingTimeoutMs);
}

void CUICEbyControl::endSaving()
{
    cancelTimeout(kSavingTimeoutId);
    ebyStoreSendBus(new MSBI::CMsgAllowChangeRunMode(true));
}

void CUICEbyControl::createSavedEntry(const std::string& name)
{
    createCatalogEntry(name, makeSavedParameters());
}

void CUICEbyControl::writeDesignToEntry(const SDDI::DeviceCatalogWriterPtr& writer)
{
    m_design->writeDesignData(writer);
}

void CUICEbyControl::onSaveTimeout()
{
    g_trace.line(TCSI::kTraceError, kSaveTimedOut);
}

void CUICEbyControl::deleteSelectedEntry(const PCC::CatalogNodePtr& node)
{
    const PCC::CatalogEntryPtr entry = ebyStoreEntryOf(node);
    if (entry.isNull()) {
        return;
    }
    const PARI::ParameterPtr thumbnail = ebyStoreThumbnail(entry);
    std::int32_t result = 0;
    {
        MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
        result = UICUtil::IUIWinMsgBox::show(kBoxConfirmDelete, entry->getNodeName().c_str(), thumbnail, nullptr);
    }
    // As with overwriting, zero confirms. A refusal posts no event here; the selection value is
    // set to -1 in both cases, since the entry may be gone.
    if (result == 0) {
        deleteCatalogEntry(entry->getNodeName());
    }
    if (UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog()) {
        catalog->setValue(-1.0F);
    }
}

} // namespace UICEby
