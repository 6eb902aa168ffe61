/*
 * Turns a walk of stitch moves into a numbered recalculation request, sends it over the message
 * bus and passes the answers to a progress callback. start opens a request, and stopWork or
 * onResult closes it; m_requestId holds its number in between and is 0 otherwise. accepts filters
 * messages by that number, and onProgress and onResult compare it again on delivery. While a batch
 * is set, requests are collected in it until sendBatchMessage. terminate ends the client's life,
 * directly or through the bus's confirmation.
 */
#include "machine/UEPExp/CUepRecalculateStitchData.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/UEPI/CRecalculationSettings.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IUepProgressCB.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataAbort.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataProgress.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataResult.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UEPExp {

namespace {

// Request numbers run over the whole process from 1.
std::int32_t g_nextRequestId = 1;
// Shared by all clients in the process, as a plain pointer that takes no reference.
MSBI::CMsgEbyRecalculateStitchData* g_batch = nullptr;

MSBI::IMsgBus* recalculationBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

// Hands the message to the process's bus; without one it is dropped.
void sendOnBus(MSBI::CMsg* message)
{
    if (MSBI::IMsgBus* bus = recalculationBus()) {
        bus->sendMsg(message);
        return;
    }
    // Taking and dropping one reference disposes of a message that nobody else holds.
    message->addRef();
    message->release();
}

} // namespace

CUepRecalculateStitchData::CUepRecalculateStitchData(FwThread* thread) : MSBI::CMsgBusClient(thread) {}

CUepRecalculateStitchData::~CUepRecalculateStitchData()
{
    // Called in this body because the members and overrides of this class are gone once the base
    // destructor runs.
    leaveBusOnDestruction();
}

void CUepRecalculateStitchData::ensureSubscription()
{
    m_result = nullptr;
    // Without a bus m_subscribed stays false, so the next start tries again.
    if (m_subscribed || recalculationBus() == nullptr) {
        return;
    }
    setAccepted(MSBI::CMsgEbyRecalculateStitchDataProgress::kId, true);
    setAccepted(MSBI::CMsgEbyRecalculateStitchDataResult::kId, true);
    TCSI_ASSERT_AT(startBehavior(), 127);
    m_subscribed = true;
    subscribe(0);
}

UEPI::IUepStopWorkCB* CUepRecalculateStitchData::start(UEPI::IStitchIterator& stitches, float scaleX, float scaleY,
                                                       const UEPI::CRecalculationSettings& settings,
                                                       UEPI::IUepProgressCB* progress)
{
    ensureSubscription();
    // Must come before m_progress is replaced, so that the failure of the old request reaches the
    // old callback.
    stopWork();
    const std::int32_t requestId = g_nextRequestId++;
    // The number and the callback are set before anything is sent, because accepts turns away
    // answers while the number is 0.
    m_requestId.store(requestId);
    m_progress = progress;

    MMU::CRcPtr<MSBI::CEbyStitchData> records(new MSBI::CEbyStitchData(stitches.getCount()));
    std::int32_t index = 0;
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    // The index is tested first, so no move is taken from the walk that has no record to go into.
    // The walk may also end before the records are full.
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
        g_batch->addRequest(requestId, records, scale, parameters);
    } else {
        sendOnBus(new MSBI::CMsgEbyRecalculateStitchData(requestId, records, scale, parameters));
    }
    return this;
}

// The callback is kept in a local and the members are cleared before it is called, so it finds no
// open request: a stopWork from inside it does nothing, and a start from inside it is not wiped
// out afterwards.
void CUepRecalculateStitchData::stopWork()
{
    const std::int32_t requestId = m_requestId.load();
    if (requestId == 0) {
        return;
    }
    sendOnBus(new MSBI::CMsgEbyRecalculateStitchDataAbort(requestId));
    UEPI::IUepProgressCB* progress = m_progress;
    m_progress = nullptr;
    m_result = nullptr;
    m_requestId.store(0);
    if (progress != nullptr) {
        progress->onFinished(false);
    }
}

// Gives the result only during onFinished(true), since onResult drops it after that call; at other
// times out becomes null.
void CUepRecalculateStitchData::takeResult(MMU::CRcPtr<MSBI::CEbyStitchData>& out)
{
    out = m_result;
    m_result = nullptr;
}

void CUepRecalculateStitchData::terminate()
{
    if (!m_subscribed) {
        stopWork();
        delete this;
        return;
    }
    stopWork();
    // Cleared before unsubscribe, because the confirmation asserts it and deletes this object; no
    // member may be touched after that call.
    m_subscribed = false;
    if (recalculationBus() == nullptr) {
        // The bus went first (the machine ends): nobody is left to confirm.
        delete this;
        return;
    }
    // The bus confirms at once, and onMsgHandlerUnsubscribed deletes this client.
    unsubscribe();
}

// Runs on the bus's thread, so it reads only the atomic number, once, and compares against that
// copy. The message id is checked before each cast.
bool CUepRecalculateStitchData::accepts(const MSBI::IMsg& message) const
{
    const std::int32_t open = m_requestId.load();
    if (open == 0) {
        return false;
    }
    // The bus numbers its message classes one to one.
    if (message.getId() == MSBI::CMsgEbyRecalculateStitchDataProgress::kId) {
        return static_cast<const MSBI::CMsgEbyRecalculateStitchDataProgress&>(message).getRequestNumber() == open;
    }
    if (message.getId() == MSBI::CMsgEbyRecalculateStitchDataResult::kId) {
        return static_cast<const MSBI::CMsgEbyRecalculateStitchDataResult&>(message).getRequestNumber() == open;
    }
    return false;
}

void CUepRecalculateStitchData::onMsgEbyRecalculateStitchDataProgress(
    const MSBI::CMsgEbyRecalculateStitchDataProgress& message)
{
    onProgress(message.getRequestNumber(), message.getProgress());
}

void CUepRecalculateStitchData::onMsgEbyRecalculateStitchDataResult(
    const MSBI::CMsgEbyRecalculateStitchDataResult& message)
{
    onResult(message.getRequestNumber(), message.getStitchData());
}

void CUepRecalculateStitchData::onMsgHandlerUnsubscribed(bool)
{
    TCSI_ASSERT_AT(!m_subscribed, 201);
    delete this;
}

// The request may have been closed or replaced after the message passed accepts; late progress is
// then ignored.
void CUepRecalculateStitchData::onProgress(std::int32_t requestId, std::int32_t percent)
{
    if (requestId != 0 && requestId == m_requestId.load() && m_progress != nullptr) {
        m_progress->onProgress(percent);
    }
}

// The number, callback and result stay set while onFinished(true) runs, so that the callback can
// fetch the result with takeResult. Afterwards the request is closed, and a result nobody took is
// released.
void CUepRecalculateStitchData::onResult(std::int32_t requestId, const MMU::CRcPtr<MSBI::CEbyStitchData>& records)
{
    if (requestId == 0 || requestId != m_requestId.load()) {
        return;
    }
    m_result = records;
    UEPI::IUepProgressCB* progress = m_progress;
    if (progress != nullptr) {
        progress->onFinished(true);
    }
    m_progress = nullptr;
    m_result = nullptr;
    m_requestId.store(0);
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
    // The batch is closed before it is sent, so a later start sends its own message and does not
    // add to one already handed over. With no batch open nothing happens.
    g_batch = nullptr;
    if (batch != nullptr) {
        sendOnBus(batch);
    }
}

} // namespace UEPExp

// NOTE 1: the machine always has its bus when designs recalculate. A design model without one (a
// tool, a test of the model alone) still builds its requests, which go nowhere as every bus
// message does then; the client does not subscribe, since the handler's subscription needs a bus.
