// The embroidery controller's stitch-out: preparing the design and the module, following the
// module's progress, skipping and undoing, the threading position, the border reference points,
// the end of the design, the resume stitch in the EEPROM, the recalculation and fit checks and the
// outline's reference points.
#include "persistence/FSAI/IEepromDevice.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/UICEbyEvents.h"

#include <algorithm>
#include <cstdint>

namespace UICEby {

namespace {

// EEPROM word 14 under the device's lock; false when there is no device or it cannot be read.
bool ebyOutReadResumeWord(std::int32_t& value)
{
    FSAI::IEepromDevice::CAcquire access;
    if (!FSAI::IEepromDevice::exists()) {
        return false;
    }
    return FSAI::IEepromDevice::getInstance()->readFixedData(CUICEbyControl::kResumeStitchWord, value);
}

} // namespace

// ---- the neighbours ----

void CUICEbyControl::saveDesignSnapshot()
{
    m_design->saveSnapshot();
}

std::int32_t CUICEbyControl::restoreDesignSnapshot()
{
    return m_design->restoreSnapshot();
}

void CUICEbyControl::saveDesignSnapshotPosition()
{
    if (m_design != nullptr) {
        m_design->saveSnapshotPosition();
    }
}

void CUICEbyControl::selectAutomaticReferencePoints()
{
    m_endless->selectReferenceLinkPoint(0);
}

void CUICEbyControl::addEndlessMarkers()
{
    if (m_design != nullptr) {
        m_endless->addEndlessMarkers();
    }
}

// ---- preparing and leaving ----

void CUICEbyControl::addBastingAsSet()
{
    if (m_modelAddBasting == nullptr) {
        return;
    }
    const float basting = m_modelAddBasting->getValue();
    if (basting > 0.0F) {
        m_design->addBastingStitches(static_cast<std::int32_t>(basting) == 2);
    }
}

void CUICEbyControl::prepareStitchOut()
{
    saveDesignSnapshot();
    if (m_modelResequence != nullptr) {
        m_modelResequence->refresh();
        if (m_modelResequence->getValue() > 0.0F) {
            m_design->resequenceColorLayers();
        }
    }
    if (m_design->isTransformationAllowed(24)) {
        const PARI::ParameterConstPtr last = PARI::CMsgPARParameterChanged::getParameter(kMonochromeStitching);
        if (!PARI::CParameter::hasValue(last, PARI::CParameter::eTemporaryLayer, true)) {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kMonochromeStitching, false);
        }
    } else {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(
            PARI::ParameterConstPtr(new PARI::CParameter(kMonochromeStitching)));
    }
    addBastingAsSet();
    setCurrentStitchIndex(0);
    resetRemainingStitchingTimes();
    setSkipStitchCount(0);
    m_design->setCurrentStitch(0);

    std::int32_t start = 0;
    m_resumeStitchIndex = -1;
    std::int32_t word = -1;
    if (ebyOutReadResumeWord(word)) {
        m_resumeStitchIndex = word;
        if (word >= 0) {
            start = word;
            // Undoing the skip leads back to the first stitch.
            setSkipStitchCount(word);
        }
    }
    selectAutomaticReferencePoints();
    m_design->selectDesign(-1);
    m_design->setCurrentStitch(start);
    m_design->setStopLayerMode(true);
    setDrawerViewMode(1);
    if (m_design->sendStitchData(start)) {
        refreshRemainingStitches();
        sendRunningIsAllowed(true);
    } else {
        post(new evUICEbyEditDesign, __LINE__);
    }
}

void CUICEbyControl::leaveStitchOut()
{
    sendRunningIsAllowed(false);
    EBYI::CMsgEBYStitchData::CMsgEBYStitchDataSender::send();
    if (m_design == nullptr) {
        // The end of the controller: the combined design has been let go.
        return;
    }
    m_resumeStitchIndex = m_currentStitchIndex;
    const std::int32_t remembered = std::max(m_design->getCurrentStitchIndex(), 0);
    restoreDesignSnapshot();
    m_design->removeBastingStitches();
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(false);
    std::int32_t stitch = m_design->findStitchInHoop(remembered, true);
    if (stitch < 0) {
        stitch = m_design->findStitchInHoop(0, true);
    }
    if (stitch >= 0) {
        m_design->setCurrentStitch(stitch);
    }
    setDrawerViewMode(0);
}

void CUICEbyControl::updateStitchProgress(std::int32_t stitchIndex, std::int32_t layerTime, std::int32_t totalTime)
{
    // The unit cannot be past the design it was given: a report beyond the last stitch (or an
    // index too large for a signed number) is taken as the last stitch. Taken as it stands, it
    // would make the current stop layer one past the last, and the design's end a layer's end.
    const std::int32_t last = m_design->getStitchCount(nullptr) - 1;
    if (last >= 0 && (stitchIndex > last || stitchIndex < 0)) {
        stitchIndex = last;
    }
    if (m_skipInProgress) {
        // The confirmed skip: the count grows by the distance, and the flag clears.
        setSkipStitchCount(m_skipStitchCount + stitchIndex - m_currentStitchIndex);
    }
    setCurrentStitchIndex(stitchIndex);
    m_design->setCurrentStitch(stitchIndex);
    setTotalRemainingStitchingTime(totalTime);
    setLayerRemainingStitchingTime(layerTime);
}

namespace {

void ebyOutRestartCounters(CUICEbyControl& control)
{
    control.setCurrentStitchIndex(0);
    control.setTotalRemainingStitchingTime(0);
    control.setLayerRemainingStitchingTime(0);
}

} // namespace

void CUICEbyControl::resetStitchOut(bool followHoopOutline)
{
    ebyOutRestartCounters(*this);
    m_design->addBastingStitches(followHoopOutline);
    m_design->selectDesign(-1);
    m_design->setCurrentStitch(0);
    m_design->setStopLayerMode(true);
    clearResumeStitchIndex();
    setSkipStitchCount(0);
    if (m_design->sendStitchData(0)) {
        refreshRemainingStitches();
    }
}

void CUICEbyControl::resetStitchCounters()
{
    ebyOutRestartCounters(*this);
    m_design->removeBastingStitches();
    m_design->selectDesign(-1);
    m_design->setCurrentStitch(0);
    m_design->setStopLayerMode(true);
    clearResumeStitchIndex();
    setSkipStitchCount(0);
    if (m_design->sendStitchData(0)) {
        refreshRemainingStitches();
    }
}

void CUICEbyControl::restartResequenced(bool resequence)
{
    ebyOutRestartCounters(*this);
    if (resequence) {
        m_design->removeBastingStitches();
        m_design->resequenceColorLayers();
    } else {
        restoreDesignSnapshot();
    }
    selectAutomaticReferencePoints();
    addBastingAsSet();
    m_design->setCurrentStitch(0);
    m_design->setStopLayerMode(true);
    clearResumeStitchIndex();
    setSkipStitchCount(0);
    if (m_design->sendStitchData(0)) {
        refreshRemainingStitches();
    }
}

// ---- moving to stitches ----

void CUICEbyControl::sendMoveToStitch(std::int32_t x, std::int32_t y, std::int32_t stitch)
{
    EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexSender::send(
        x, y, static_cast<std::uint32_t>(stitch));
}

void CUICEbyControl::moveBySkip(std::int32_t delta)
{
    if (m_skipInProgress || delta == 0) {
        return;
    }
    const std::int32_t target = std::max(m_currentStitchIndex + delta, 0);
    const std::int32_t stitch = m_design->findStitchInHoop(target, delta >= 0);
    if (stitch < 0) {
        return;
    }
    m_skipInProgress = true;
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_design->getStitchPosition(stitch, x, y);
    sendMoveToStitch(x, y, stitch);
}

void CUICEbyControl::undoSkip()
{
    if (m_skipInProgress || m_skipStitchCount == 0) {
        return;
    }
    const std::int32_t target = m_currentStitchIndex - m_skipStitchCount;
    setSkipStitchCount(0);
    const std::int32_t stitch = m_design->findStitchInHoop(target, true);
    if (stitch < 0) {
        return;
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_design->getStitchPosition(stitch, x, y);
    sendMoveToStitch(x, y, stitch);
}

void CUICEbyControl::moveHoopToSelectedDesign()
{
    bool move = true;
    if (isInState(kEditDesign)) {
        const PARI::ParameterConstPtr flag = PARI::CMsgPARParameterChanged::getParameter(kMoveHoopWhileEditing);
        if (PARI::CParameter::hasValue(flag, PARI::CParameter::eTemporaryLayer, true)) {
            move = flag->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool();
        }
    }
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_design->getHoopTargetPosition(x, y);
    if (move) {
        m_hoop->moveHoopTo(x, y);
    } else {
        m_hoop->setNeedlePosition(x, y);
    }
}

void CUICEbyControl::goToSelectedStopLayer(std::int32_t previousLayer)
{
    CUICEbyCombinedDesign::CModelStopLayerSelector* layers = m_design->getModelStopLayerSelector();
    const std::int32_t s = m_design->getCurrentStitchIndex();
    std::int32_t layer = m_design->getCurrentStopLayerIndex();
    const std::int32_t step = layer >= previousLayer ? 1 : -1;
    std::int32_t q = m_design->findStitchInHoop(s, true);
    while (q >= 0 && m_design->getStopLayerIndexOfStitch(q) != layer) {
        layer += step;
        if (layers == nullptr || static_cast<float>(layer) > layers->getMaximum() ||
            static_cast<float>(layer) < layers->getMinimum()) {
            q = m_design->findStitchInHoop(0, true);
            break;
        }
        q = m_design->findStitchInHoop(m_design->getFirstStitchOfStopLayer(layer), true);
    }
    if (q < 0) {
        q = m_design->findStitchInHoop(0, true);
    }
    if (q >= 0) {
        m_design->setCurrentStitch(q);
        setCurrentStitchIndex(q);
        std::int32_t x = 0;
        std::int32_t y = 0;
        m_design->getHoopTargetPosition(x, y);
        sendMoveToStitch(x, y, q);
    }
    setSkipStitchCount(0);
}

void CUICEbyControl::followCurrentStitch()
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_design->getHoopTargetPosition(x, y);
    const std::int32_t current = m_design->getCurrentStitchIndex();
    if (m_hoop->isInsideHoop(x, y)) {
        sendMoveToStitch(x, y, current);
        return;
    }
    std::int32_t stitch = m_design->findStitchInHoop(current, true);
    if (stitch < 0) {
        stitch = m_design->findStitchInHoop(0, true);
    }
    if (stitch >= 0) {
        m_design->getStitchPosition(stitch, x, y);
        sendMoveToStitch(x, y, stitch);
    }
}

void CUICEbyControl::continueAtNextStitchInHoop()
{
    const std::int32_t next = m_design->findStitchInHoop(m_design->getCurrentStitchIndex() + 1, true);
    if (next < 0) {
        post(new evUICEbyEditDesign, __LINE__);
        return;
    }
    m_design->setCurrentStitch(next);
    setCurrentStitchIndex(next);
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_design->getHoopTargetPosition(x, y);
    sendMoveToStitch(x, y, next);
    sendRunningIsAllowed(true);
}

void CUICEbyControl::moveToThreadingPosition()
{
    sendRunningIsAllowed(false);
    setModeInDrawerView(kModeThreadingPosition, 0);
    m_hoop->saveNeedlePosition();
    std::int32_t width = 0;
    std::int32_t height = 0;
    m_hoop->getAttachedHoopSize(width, height);
    std::int32_t x = 0;
    std::int32_t y = 0;
    m_hoop->getNeedlePosition(x, y);
    m_hoop->moveHoopTo(width / 2, y);
}

void CUICEbyControl::returnFromThreadingPosition()
{
    if (m_hoop != nullptr) {
        m_hoop->restoreNeedlePosition(true);
    }
    sendRunningIsAllowed(true);
}

void CUICEbyControl::enterBorderRefStart()
{
    setMode(kModeBorderRefStart);
    std::int32_t xe = 0;
    std::int32_t ye = 0;
    std::int32_t xs = 0;
    std::int32_t ys = 0;
    m_design->getBorderRefEndPoint(xe, ye);
    m_design->getBorderRefStartPoint(xs, ys);
    if (2 * ys - ye > 0) {
        m_design->transformDesign(3, static_cast<float>(ys - ye), 0.0F);
    } else {
        post(new evUICEbyDesignChanged, __LINE__);
    }
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(false);
}

void CUICEbyControl::leaveBorderRefStart()
{
    ebyOutRestartCounters(*this);
    if (m_design == nullptr) {
        return;
    }
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(true);
    m_design->selectStopLayer(0);
    m_design->setCurrentStitch(0);
    post(new evUICEbyStopLayerSelected(0, 0), __LINE__);
}

void CUICEbyControl::enterDesignFinished()
{
    sendRunningIsAllowed(false);
    setModeInDrawerView(kModeDesignFinished, 0);
    ebyOutRestartCounters(*this);
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(false);
    m_design->setCurrentStitch(0);
    m_hoop->moveToDefinedPosition();
}

// ---- the resume stitch ----

bool CUICEbyControl::loadResumeStitchIndex()
{
    m_resumeStitchIndex = -1;
    std::int32_t word = -1;
    if (!ebyOutReadResumeWord(word) || word < 0) {
        m_resumeStitchIndex = -1;
        return false;
    }
    m_resumeStitchIndex = word;
    if (restoreDesignSnapshot() == -1) {
        m_resumeStitchIndex = -1;
        return false;
    }
    return true;
}

void CUICEbyControl::clearResumeStitchIndex()
{
    if (m_resumeStitchIndex < 0) {
        return;
    }
    m_resumeStitchIndex = -1;
    FSAI::IEepromDevice::CAcquire access;
    if (!FSAI::IEepromDevice::exists()) {
        return;
    }
    FSAI::IEepromDevice* eeprom = FSAI::IEepromDevice::getInstance();
    std::int32_t word = -1;
    if (eeprom->readFixedData(kResumeStitchWord, word) && word >= 0) {
        eeprom->writeFixedData(kResumeStitchWord, -1);
    }
}

// ---- recalculation, fit check, reference points ----

void CUICEbyControl::startRecalculation()
{
    if (m_design->isRecalculationNeeded()) {
        setMode(kModeRecalculating);
        UEPI::IUepStopWorkCB* job = m_design->recalculateStitchData(m_modelProgress);
        if (m_modelProgress != nullptr) {
            m_modelProgress->setJob(job);
        }
        return;
    }
    if (m_modelProgress != nullptr) {
        m_modelProgress->setJob(nullptr);
    }
    post(new evUICEbyOK, __LINE__);
}

void CUICEbyControl::stopRecalculation()
{
    if (m_modelProgress != nullptr) {
        m_modelProgress->stop();
    }
}

void CUICEbyControl::checkDesignFits()
{
    if (m_design->isDesignInsideHoop()) {
        post(new evUICEbyOK, __LINE__);
        return;
    }
    setMode(kModeDesignDoesNotFit);
    m_design->selectDesign(-1);
    m_design->setStopLayerMode(false);
    setDrawerViewMode(0);
}

namespace {

struct EbyOutPoint {
    std::int32_t x;
    std::int32_t y;
};

// Top left, top right, bottom left, bottom right, centre of the extent.
void ebyOutReferencePoints(const UEPI::CDesignRect& extent, EbyOutPoint (&points)[5])
{
    points[0] = {extent.left, extent.top};
    points[1] = {extent.right, extent.top};
    points[2] = {extent.left, extent.bottom};
    points[3] = {extent.right, extent.bottom};
    points[4] = {(extent.left + extent.right) / 2, (extent.bottom + extent.top) / 2};
}

} // namespace

void CUICEbyControl::moveToReferencePoint(std::int32_t point)
{
    EbyOutPoint points[5];
    ebyOutReferencePoints(m_design->getExtent(m_design->getSelectedDesign()), points);
    const EbyOutPoint& target = points[std::clamp(point, 0, 4)];
    m_hoop->moveHoopTo(target.x, target.y);
}

void CUICEbyControl::moveToNearestReferencePoint()
{
    EbyOutPoint points[5];
    ebyOutReferencePoints(m_design->getExtent(m_design->getSelectedDesign()), points);
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    m_hoop->getNeedlePosition(nx, ny);
    std::int32_t best = 0;
    std::int64_t bound = 1000000;
    for (std::int32_t i = 0; i < 5; ++i) {
        const std::int64_t dx = static_cast<std::int64_t>(points[i].x) - nx;
        const std::int64_t dy = static_cast<std::int64_t>(points[i].y) - ny;
        const std::int64_t distance = dx * dx + dy * dy;
        if (distance < bound) {
            bound = distance;
            best = i;
        }
    }
    m_hoop->moveHoopTo(points[best].x, points[best].y);
}

} // namespace UICEby
