#include "machine/UEPExp/CUepRecalculateStitchData.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPI/CRecalculationSettings.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataAbort.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"

namespace UEPExp {

namespace {

// Request numbers run over the whole process from 1.
std::int32_t g_nextRequestId = 1;
MSBI::CMsgEbyRecalculateStitchData* g_batch = nullptr;

// Hands the message to the process's bus; without one it is dropped.
void send(MSBI::CMsg* message)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    if (MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr) {
        bus->sendMsg(message);
        return;
    }
    message->addRef();
    message->release();
}

} // namespace

CUepRecalculateStitchData::CUepRecalculateStitchData(FwThread* thread) : m_thread(thread) {}

CUepRecalculateStitchData::~CUepRecalculateStitchData() = default;

UEPI::IUepStopWorkCB* CUepRecalculateStitchData::start(UEPI::IStitchIterator& stitches, float scaleX, float scaleY,
                                                       const UEPI::CRecalculationSettings& settings,
                                                       UEPI::IUepProgressCB* progress)
{
    m_result = nullptr;
    stopWork();
    m_requestId = g_nextRequestId++;
    m_progress = progress;

    MMU::CRcPtr<MSBI::CEbyStitchData> records(new MSBI::CEbyStitchData(stitches.getCount()));
    std::int32_t index = 0;
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (index < records->getCount() && stitches.getNextMove(dx, dy, function)) {
        records->setXStep(index, dx);
        records->setYStep(index, dy);
        records->setAttribute(index, static_cast<std::uint8_t>(function));
        ++index;
    }
    const MSBI::CEbyRecalculateItem::CFloatPair scale{scaleX, scaleY};
    const MSBI::CEbyRecalculateItem::CParameterPair parameters{static_cast<std::int32_t>(settings.effectiveValue()),
                                                               settings.factor};
    if (g_batch != nullptr) {
        g_batch->addRequest(m_requestId, records, scale, parameters);
    } else {
        send(new MSBI::CMsgEbyRecalculateStitchData(m_requestId, records, scale, parameters));
    }
    return this;
}

void CUepRecalculateStitchData::stopWork()
{
    if (m_requestId == 0) {
        return;
    }
    send(new MSBI::CMsgEbyRecalculateStitchDataAbort(m_requestId));
    UEPI::IUepProgressCB* progress = m_progress;
    m_progress = nullptr;
    m_result = nullptr;
    m_requestId = 0;
    if (progress != nullptr) {
        progress->onFinished(false);
    }
}

void CUepRecalculateStitchData::takeResult(MMU::CRcPtr<MSBI::CEbyStitchData>& out)
{
    out = m_result;
    m_result = nullptr;
}

void CUepRecalculateStitchData::terminate()
{
    stopWork();
    delete this;
}

void CUepRecalculateStitchData::onProgress(std::int32_t requestId, std::int32_t percent)
{
    if (requestId != 0 && requestId == m_requestId && m_progress != nullptr) {
        m_progress->onProgress(percent);
    }
}

void CUepRecalculateStitchData::onResult(std::int32_t requestId, const MMU::CRcPtr<MSBI::CEbyStitchData>& records)
{
    if (requestId == 0 || requestId != m_requestId) {
        return;
    }
    m_result = records;
    UEPI::IUepProgressCB* progress = m_progress;
    if (progress != nullptr) {
        progress->onFinished(true);
    }
    m_progress = nullptr;
    m_result = nullptr;
    m_requestId = 0;
}

MSBI::CMsgEbyRecalculateStitchData* CUepRecalculateStitchData::getBatchMessage()
{
    return g_batch;
}

void CUepRecalculateStitchData::setBatchMessage(MSBI::CMsgEbyRecalculateStitchData* batch)
{
    g_batch = batch;
}

void CUepRecalculateStitchData::sendBatchMessage()
{
    MSBI::CMsgEbyRecalculateStitchData* batch = g_batch;
    g_batch = nullptr;
    if (batch != nullptr) {
        send(batch);
    }
}

} // namespace UEPExp
