// The stitch manager's utility stitches: loading the securing, tie-up and connecting stitches from
// the storage device "Utility" by their pattern type, the securing stitch of a function chain and
// the prepared connecting stitch.
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogWalker.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceEnumerator.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace USP {

namespace {

constexpr const char* kUtilityDevice = "Utility";
constexpr std::int32_t kUtilityTempLayer = 2;
constexpr std::int32_t kUtilityCategoryMaster = 16;
constexpr const char* kFunctionChainTrace = " CSewingController::overrideSecuringStitchesForFunctionChain()    ";

std::atomic<std::int32_t> g_deviceAnswerWaitMs{10000};

// The text reported when the utility stitch of that type stays empty after a load.
struct UtilityReport {
    std::int32_t type;
    const char* text;
};
constexpr UtilityReport kUtilityReports[] = {
    {CDov2003StitchManager::kTieUpStitchesRegular,
     "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_REGULAR not found - basic securing will be used instead"},
    {CDov2003StitchManager::kTieUpStitchesStepStitch,
     "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_STEP_STITCH not found - basic securing will be used "
     "instead"},
    {CDov2003StitchManager::kTieUpStitchesDecorativeStitch,
     "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_DECORATIVE_STITCH not found - basic securing will be "
     "used instead"},
    {CDov2003StitchManager::kTieUpStitchesButtonhole,
     "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_BUTTONHOLE not found - basic securing will be used "
     "instead"},
    {CDov2003StitchManager::kSecuring,
     "Securing Stitch PARI::Csew_pattern_type::SECURING not found - basic securing will be used instead"},
    {CDov2003StitchManager::kSecuringInLineStyle,
     "Securing Stitch PARI::Csew_pattern_type::SECURING_IN_LINE_STYLE not found - basic securing will be used "
     "instead"},
    {CDov2003StitchManager::kSecuringOnPositionStyle,
     "Securing Stitch PARI::Csew_pattern_type::SECURING_ON_POSITION_STYLE not found - basic securing will be used "
     "instead"},
    {CDov2003StitchManager::kConnectingStitch,
     "Securing Stitch PARI::Csew_pattern_type::CONNECTING_STITCH not found - basic securing will be used instead"},
};

void reportUtilityMissing(const char* text)
{
    auto* exception = new EXMI::CKVD_DataNotFound(text, 1, 0);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(exception);
        return;
    }
    g_trace.line(TCSI::kTraceError, "CDov2003StitchManager: no exception manager: ", text);
    delete exception;
}

// The last delivered value of the parameter (TEMP with fall-through) as a long.
bool deliveredUtilityLong(std::uint16_t id, std::int32_t& value)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (!PARI::CParameter::hasValue(parameter, kUtilityTempLayer, true)) {
        return false;
    }
    value = parameter->getValue(kUtilityTempLayer, true)->getLong();
    return true;
}

void traceUtility(std::int32_t level, const std::string& text)
{
    g_trace.lineIn(level, kUtilityCategoryMaster, text.c_str());
}

// The pattern's SEW_BREAK_AT_END after a securing stitch of a function chain: 1 for a fixed
// stitch, else by the delivered temporary break.
std::int32_t breakAfterSecuring(bool fixed, std::int32_t delivered)
{
    if (fixed) {
        return 1;
    }
    switch (delivered) {
    case 0:
        return 3;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

PARI::ParameterPtr connectingLongParameter(std::uint16_t id, std::int32_t value, std::int32_t minimum,
                                           std::int32_t maximum)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                   PARI::VariantPtr(new PARI::CVariant(maximum))));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Loading

void CDov2003StitchManager::setDeviceAnswerWait(std::int32_t milliseconds)
{
    g_deviceAnswerWaitMs.store(milliseconds);
}

void CDov2003StitchManager::resetAnswers()
{
    m_answered->reset();
    std::lock_guard lock(m_answerMutex);
    m_deviceError = false;
}

bool CDov2003StitchManager::awaitAnswer()
{
    const bool signalled = m_answered->wait(g_deviceAnswerWaitMs.load()) == 0;
    std::lock_guard lock(m_answerMutex);
    return signalled && !m_deviceError;
}

ElementPtr CDov2003StitchManager::loadUtilityStitch(const std::string& deviceName, std::int32_t patternType)
{
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices != nullptr && !SDDI::CSynchronousStorageDeviceCatalog::mayWaitHere("loadUtilityStitch")) {
        devices = nullptr;
    }
    resetAnswers();
    {
        std::lock_guard lock(m_answerMutex);
        m_logicDevice = nullptr;
    }
    if (devices != nullptr) {
        devices->getDeviceByName(deviceName.c_str(), this);
        awaitAnswer();
    }
    SDDI::ILogicDevice* device = nullptr;
    {
        std::lock_guard lock(m_answerMutex);
        device = m_logicDevice;
    }
    if (device == nullptr) {
        reportUtilityMissing("Loading Utility Stitch: Unknown Device - basic securing will be used instead");
        return ElementPtr();
    }

    resetAnswers();
    {
        std::lock_guard lock(m_answerMutex);
        m_catalogRoot = PCC::CatalogFolderPtr();
    }
    device->openCatalog(this);
    PCC::CatalogFolderPtr root;
    if (awaitAnswer()) {
        std::lock_guard lock(m_answerMutex);
        root = m_catalogRoot;
    }
    if (root.isNull()) {
        reportUtilityMissing("Loading Utility Stitch: No Catalog-Root - basic securing will be used instead");
        return ElementPtr();
    }

    const PARI::ParameterConstPtr wanted(
        new PARI::CParameter(ParamId::SEW_PATTERN_TYPE, PARI::VariantPtr(new PARI::CVariant(patternType))));
    PCC::CCatalogWalker walker;
    const PCC::CatalogNodeConstPtr found = walker.findNode(PCC::CatalogNodeConstPtr(root.get()), *wanted);
    if (found.isNull() || !found->isEntry()) {
        return ElementPtr();
    }
    // The walk hands out the tree's own node read-only; the request names it as an entry.
    const PCC::CatalogEntryPtr entry(static_cast<PCC::CCatalogEntry*>(const_cast<PCC::CCatalogNode*>(found.get())));

    resetAnswers();
    {
        std::lock_guard lock(m_answerMutex);
        m_entryReader = SDDI::DeviceCatalogReaderPtr();
    }
    device->openCatalogEntryReader(entry, this);
    SDDI::DeviceCatalogReaderPtr reader;
    if (awaitAnswer()) {
        std::lock_guard lock(m_answerMutex);
        reader = m_entryReader;
    }
    if (reader.isNull()) {
        // See NOTE 3: a refused or unanswered reader counts as a stitch that cannot be read.
        reportUtilityMissing("Securing Stitch not found - basic securing will be used instead");
        return ElementPtr();
    }

    CElementTreePacker* packer = CUspManager::instance()->getElementTreePacker();
    TCSI_ASSERT(packer != nullptr);
    if (!reader->readObject(*packer)) {
        reportUtilityMissing("Securing Stitch not found - basic securing will be used instead");
        return ElementPtr();
    }
    return packer->getCombination();
}

void CDov2003StitchManager::loadSecuringAndTieUpStitches()
{
    for (const UtilityReport& row : kUtilityReports) {
        const ElementPtr stitch = loadUtilityStitch(kUtilityDevice, row.type);
        setUtilityPattern(row.type, stitch);
        if (!stitch.isNull()) {
            continue;
        }
        if (row.type == kConnectingStitch) {
            USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
            if (callback == nullptr || !callback->usesConnectingStitches()) {
                continue;
            }
        }
        reportUtilityMissing(row.text);
    }
}

ElementPtr CDov2003StitchManager::readSecuringStitchData()
{
    const ElementPtr data = loadUtilityStitch(kUtilityDevice, kSecuringData);
    if (data.isNull()) {
        reportUtilityMissing("Securing Stitch Data not found - basic securing will be used instead");
    }
    return data;
}

ElementPtr CDov2003StitchManager::getUtilityStitch(std::int32_t patternType)
{
    if (keptUtilityStitch(patternType).isNull()) {
        loadSecuringAndTieUpStitches();
    }
    return keptUtilityStitch(patternType);
}

ElementPtr CDov2003StitchManager::keptUtilityStitch(std::int32_t patternType) const
{
    for (const UtilityPattern& entry : m_utilityPatterns) {
        if (entry.type == patternType) {
            return entry.pattern;
        }
    }
    return ElementPtr();
}

void CDov2003StitchManager::setUtilityPattern(std::int32_t patternType, const ElementPtr& pattern)
{
    for (UtilityPattern& entry : m_utilityPatterns) {
        if (entry.type == patternType) {
            entry.pattern = pattern;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Securing data for the processor

void CDov2003StitchManager::loadSecuringStitchData()
{
    CUspManager::instance()->getProcessor()->compileToSecuringData(readSecuringStitchData());
}

void CDov2003StitchManager::loadSecuringStitch()
{
    CUspManager::instance()->getProcessor()->compileToSecuringData(getSecuringStitch());
}

void CDov2003StitchManager::overrideSecuringStitchDataForFunctionChain()
{
    std::int32_t mode = 0;
    deliveredUtilityLong(ParamId::SEW_SECURING_STITCH_MODE, mode);
    std::int32_t amount = 1;
    bool fixed = false;
    ElementPtr stitch;
    switch (mode) {
    case 0:
        stitch = getSecuringStitchOnPositionStyle();
        fixed = true;
        break;
    case 4:
        stitch = getSecuringStitchOnPositionStyle();
        deliveredUtilityLong(ParamId::SEW_SECURING_STITCH_ON_POSITION_AMOUNT, amount);
        break;
    case 5:
        stitch = getSecuringStitchInLineStyle();
        deliveredUtilityLong(ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT, amount);
        break;
    default:
        break;
    }
    if (stitch.isNull()) {
        traceUtility(TCSI::kTraceWarning,
                     "Could not load securing stitch for function chain ---> regular securing stitch will be used "
                     "instead (info: CDov2003StitchManager::overrideSecuringStitchDataForFunctionChain())");
        return;
    }
    std::string title;
    stitch->getTitle(title);
    traceUtility(TCSI::kTraceInfo, std::string(kFunctionChainTrace) + "pCombination->getTitle() = " + title);

    if (const ElementPtr pattern = stitch->getChild(0); !pattern.isNull()) {
        pattern->getTitle(title);
        traceUtility(TCSI::kTraceInfo, std::string(kFunctionChainTrace) + "pPattern->getTitle() = " + title);
        if (const ElementPtr segment = pattern->getChild(0); !segment.isNull()) {
            segment->getTitle(title);
            traceUtility(TCSI::kTraceInfo, std::string(kFunctionChainTrace) + "pSegment->getTitle() = " + title);
            const PARI::ParameterPtr repeat = segment->getProperty(ParamId::SEW_SEGMENT_REPEAT_COUNT);
            if (PARI::CParameter::hasValue(repeat, kUtilityTempLayer, true)) {
                repeat->setTempValue(amount);
            }
        }
        std::int32_t delivered = 0;
        if (deliveredUtilityLong(ParamId::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, delivered)) {
            PARI::ParameterPtr breakAtEnd = pattern->getProperty(ParamId::SEW_BREAK_AT_END);
            if (breakAtEnd.isNull()) {
                breakAtEnd = PARI::ParameterPtr(
                    new PARI::CParameter(ParamId::SEW_BREAK_AT_END, PARI::VariantPtr(new PARI::CVariant(0))));
                pattern->setProperty(breakAtEnd);
            }
            breakAtEnd->setTempValue(breakAfterSecuring(fixed, delivered));
        }
    }
    CUspManager::instance()->getProcessor()->compileToSecuringData(stitch);
}

// ---------------------------------------------------------------------------------------------
// The connecting stitch and the securing data

ElementPtr CDov2003StitchManager::getSecuringData()
{
    return m_securingData;
}

ElementPtr CDov2003StitchManager::getPreparedConnectingStitch()
{
    const ElementPtr connecting = keptUtilityStitch(kConnectingStitch);
    ElementPtr copy;
    // See NOTE 3: without a loaded connecting stitch there is no connection to insert.
    if (connecting.isNull() || !m_activeSupplier->copyPattern(connecting, copy, 0)) {
        return ElementPtr();
    }
    copy->setProperty(connectingLongParameter(ParamId::SEW_CHANGE_PATTERN_OFFSET_X, 1, 1, 1));
    if (!copy->hasProperty(ParamId::SEW_MAX_SPEED)) {
        copy->setProperty(connectingLongParameter(ParamId::SEW_MAX_SPEED, INT32_MAX, 100, INT32_MAX));
    }
    if (const ElementPtr segment = copy->getChild(0); !segment.isNull()) {
        const PARI::ParameterPtr amount = segment->getProperty(ParamId::SEW_MM_COUNTER_AMOUNT);
        if (PARI::CParameter::hasValue(amount, kUtilityTempLayer, true)) {
            amount->setTempValue(0.0f);
            segment->setProperty(amount);
        }
    }
    for (std::uint16_t id :
         {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y,
          ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
        copy->removeProperty(id);
    }
    return copy;
}

// ---------------------------------------------------------------------------------------------
// The storage device's answers, on the storage-device manager's thread

void CDov2003StitchManager::deviceNotificationKnownDevices(std::unique_ptr<SDDI::CDeviceEnumerator>) {}

void CDov2003StitchManager::deviceNotificationOnActivated(SDDI::ILogicDevice*) {}

void CDov2003StitchManager::deviceNotificationOnPassivated(SDDI::ILogicDevice*) {}

void CDov2003StitchManager::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device)
{
    {
        std::lock_guard lock(m_answerMutex);
        m_logicDevice = device;
    }
    m_answered->signal();
}

void CDov2003StitchManager::logicDeviceCatalogChanged(const PCC::CatalogFolderPtr&) {}

void CDov2003StitchManager::logicDeviceError()
{
    g_trace.line(TCSI::kTraceError, "catalog operation failed");
    {
        std::lock_guard lock(m_answerMutex);
        m_deviceError = true;
    }
    m_answered->signal();
}

void CDov2003StitchManager::logicDeviceReceiveEntry(const PCC::CatalogEntryPtr&) {}

void CDov2003StitchManager::logicDeviceReceiveEntryName(const std::string&) {}

void CDov2003StitchManager::logicDeviceReceiveFolder(const PCC::CatalogFolderPtr& folder)
{
    {
        std::lock_guard lock(m_answerMutex);
        m_catalogRoot = folder;
    }
    m_answered->signal();
}

void CDov2003StitchManager::logicDeviceReceiveReader(const SDDI::DeviceCatalogReaderPtr& reader)
{
    {
        std::lock_guard lock(m_answerMutex);
        m_entryReader = reader;
    }
    m_answered->signal();
}

void CDov2003StitchManager::logicDeviceReceiveWriter(const SDDI::DeviceCatalogWriterPtr&) {}

void CDov2003StitchManager::logicDeviceSuccess() {}

} // namespace USP

// NOTE 3: a load asks the storage-device manager for the device, the device for its catalogue and
// for a reader of the stitch's entry, one request at a time, and waits for each answer on an event
// flag. A device that answers an error ends the wait at once and the answer counts as empty; a
// device that does not answer at all (a passive or blocked device) ends the wait after a bound
// (10 s) with an empty answer. Either way the stitch is reported missing and the processor uses
// its basic securing: the sewing controller's thread, which runs the load, never hangs on a
// storage device. The answers are kept under a lock, since a late answer of a request given up on
// can arrive while the next request waits. The connecting-stitches editor asks for a prepared
// connecting stitch whenever it inserts a connection; with none loaded it answers null, which the
// editor takes as "no connection".
