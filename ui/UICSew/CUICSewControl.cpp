#include "ui/UICSew/CUICSewControl.h"

#include "ui/UICSew/CUICSewControlDelayer.h"
#include "ui/UICSew/CUICSewControlModels.h"

#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

namespace UICSew {

class CUICSewControlStates {};
class CDriveStartDelayer_ROOT {};
class CDriveStartDelayer_stopped {};
class CDriveStartDelayer_started {};

CUICSewControl::CUICSewControl(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

CUICSewControl::~CUICSewControl() = default;

const char* CUICSewControl::deviceOfCategory(std::int32_t /*category*/)
{
    return nullptr;
}

bool CUICSewControl::startBehavior()
{
    return false;
}

void CUICSewControl::onDeInitialize(UICI::CUIConfirmationTokenHandle /*handle*/)
{
}

void CUICSewControl::onInitialize(UICI::CUIConfirmationTokenHandle /*handle*/)
{
}

void CUICSewControl::startThings()
{
}

void CUICSewControl::terminateThings()
{
}

bool CUICSewControl::create()
{
    return false;
}

void CUICSewControl::onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& /*message*/)
{
}

void CUICSewControl::visitEntry(const PCC::CatalogEntryConstPtr& /*entry*/)
{
}

void CUICSewControl::visitFolder(const PCC::CatalogFolderConstPtr& /*folder*/)
{
}

void CUICSewControl::onFailed()
{
}

void CUICSewControl::onSucceeded()
{
}

void CUICSewControl::onReaderOpened(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::onWriterOpened(const SDDI::DeviceCatalogWriterPtr& /*writer*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

bool CUICSewControl::acceptFolder(const PCC::CatalogFolderConstPtr& /*folder*/)
{
    return false;
}

void CUICSewControl::onFolderShown(const PCC::CatalogFolderPtr& /*folder*/)
{
}

PARI::ParameterConstPtr CUICSewControl::getEntryThumbnail(SDDI::ILogicDevice* /*device*/, const PCC::CatalogFolderPtr& /*folder*/, const PCC::CatalogEntryConstPtr& /*entry*/)
{
    return {};
}

void CUICSewControl::onUniqueEntryName(const std::string& /*name*/)
{
}

void CUICSewControl::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
}

void CUICSewControl::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* /*message*/)
{
}

void CUICSewControl::onMsgUSSSet(USSI::CMsgUSSSet* /*message*/)
{
}

void CUICSewControl::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* /*message*/)
{
}

void CUICSewControl::onMsgSWCSelectPattern(SWCI::CMsgSWCSelectPattern* /*message*/)
{
}

void CUICSewControl::selectCategoryIfNeeded(std::int32_t /*category*/, bool /*force*/)
{
}

void CUICSewControl::selectPatternByNumber(std::int32_t /*number*/)
{
}

bool CUICSewControl::selectPatternByParameter(const PARI::ParameterConstPtr& /*parameter*/, bool /*notify*/)
{
    return false;
}

std::int32_t CUICSewControl::setStitchCategory(std::int32_t /*category*/, const PARI::ParameterConstPtr& /*selection*/, bool /*notify*/)
{
    return 0;
}

void CUICSewControl::setPatternSelectionType(std::int32_t /*type*/)
{
}

std::int32_t CUICSewControl::getEffectivePatternSelectionType() const
{
    return 0;
}

void CUICSewControl::setCombinationModified(bool /*modified*/)
{
}

void CUICSewControl::setEntryFilter(const PARI::ParameterConstPtr& /*parameter*/)
{
}

void CUICSewControl::setHistoryCapacity(std::int32_t /*count*/)
{
}

bool CUICSewControl::isCombinationMode() const
{
    return false;
}

bool CUICSewControl::canAddPattern() const
{
    return false;
}

bool CUICSewControl::isSelectedStitchPersonal()
{
    return false;
}

void CUICSewControl::fileAction(std::int32_t /*type*/)
{
}

void CUICSewControl::addPatternToHistory()
{
}

void CUICSewControl::addPatternToPersonalProgram()
{
}

void CUICSewControl::escape()
{
}

void CUICSewControl::modeDeleteCombination()
{
}

void CUICSewControl::modeLoadNewCombination()
{
}

void CUICSewControl::modeOverwriteCombination()
{
}

void CUICSewControl::removeAllPatterns()
{
}

void CUICSewControl::removePattern()
{
}

void CUICSewControl::removePatternFromPersonalProgram()
{
}

void CUICSewControl::selectUtilityEntry(const PARI::ParameterConstPtr& /*parameter*/)
{
}

UIF::IUIFActionCB* CUICSewControl::createFileAction(std::int32_t /*type*/)
{
    return nullptr;
}

UICI::IUIAction* CUICSewControl::createSelectStitchCategoryAction(std::int32_t /*category*/)
{
    return nullptr;
}

UICI::IUIAction* CUICSewControl::createSelectUtilityPatternAction(std::int32_t /*patternType*/)
{
    return nullptr;
}

void CUICSewControl::onDriveStartDelayElapsed()
{
}

bool CUICSewControl::isInControlState(EControlState /*state*/) const
{
    return false;
}

void CUICSewControl::chooseEntry(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::chooseEntryForInsert(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::loadEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::loadFamilyEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::insertEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::insertUtilityEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/)
{
}

void CUICSewControl::insertFamilyEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::replaceWithFamilyEntry(const SDDI::DeviceCatalogReaderPtr& /*reader*/, const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::openFamilyEntry(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::openUtilityEntry(const PARI::ParameterConstPtr& /*parameter*/)
{
}

void CUICSewControl::checkPersonalRoom()
{
}

void CUICSewControl::saveIntoSlot()
{
}

void CUICSewControl::createNamedEntry(const std::string& /*name*/)
{
}

void CUICSewControl::writeEntry(const SDDI::DeviceCatalogWriterPtr& /*writer*/)
{
}

void CUICSewControl::deleteChosenEntry(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::emptyChosenEntry(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::overwriteChosenCombination(const PCC::CatalogEntryPtr& /*entry*/)
{
}

void CUICSewControl::saveCombinationAsNew()
{
}

void CUICSewControl::removeSelectedPattern()
{
}

void CUICSewControl::clearCombination()
{
}

void CUICSewControl::removeFromPersonalProgram()
{
}

std::int32_t CUICSewControl::insertPosition() const
{
    return 0;
}

bool CUICSewControl::checkStorage(UICUtil::CUIStorageDeviceCatalog* /*catalog*/)
{
    return false;
}

void CUICSewControl::attachCatalog(UICUtil::CUIStorageDeviceCatalog* /*catalog*/)
{
}

PARI::ParameterPtr CUICSewControl::makePatternThumbnail() const
{
    return {};
}

PARI::ParameterPtr CUICSewControl::makeCombinationImage(bool /*keepAspect*/) const
{
    return {};
}

void CUICSewControl::setSaveProgress(float /*value*/)
{
}

void CUICSewControl::post(FwEvent* /*event*/, std::int32_t /*line*/)
{
}

void CUICSewControl::sendBusMessage(const MSBI::IMsg* /*message*/)
{
}

void CUICSewControl::sendBusMessageBox(const char* /*text*/)
{
}

void CUICSewControl::applyUpperFeedFilter()
{
}

bool CUICSewControl::confirmEntry(std::int32_t /*type*/, const PCC::CatalogEntryPtr& /*entry*/)
{
    return false;
}

void CUICSewControl::clearListSelection(UICUtil::CUIStorageDeviceCatalog* /*catalog*/)
{
}

PCC::CatalogEntryPtr CUICSewControl::findFamilyEntry(const PCC::CatalogEntryPtr& /*entry*/, std::string& /*rememberedName*/)
{
    return {};
}

void CUICSewControl::createHistoryModel()
{
}

void CUICSewControl::releaseHistoryModel()
{
}

void CUICSewControl::historySetCapacity(std::int32_t /*count*/)
{
}

void CUICSewControl::historyAddEntry(const PCC::CatalogNodePtr& /*node*/)
{
}

void CUICSewControl::historySelectEntryOfNode(const PCC::CatalogNodePtr& /*node*/)
{
}

void CUICSewControl::historyApplySelectedEntry()
{
}

void CUICSewControl::historySetFilterParameter(const PARI::ParameterConstPtr& /*parameter*/)
{
}

bool CUICSewControl::historyIsTrackedParameter(std::uint16_t /*id*/) const
{
    return false;
}

std::vector<std::uint16_t> CUICSewControl::historyTrackedParameterIds() const
{
    return {};
}

CUICSewControl::CDriveStartDelayer::~CDriveStartDelayer() = default;

} // namespace UICSew
