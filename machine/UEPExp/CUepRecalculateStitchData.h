#pragma once
// A design's client of the stitch-data recalculation service, which answers over the message bus:
// it turns the design's coordinates into move records and sends them with the scale factors and
// the settings as one request (MsgEbyRecalculateStitchData), or appends them to the open batch of
// requests of a combined design. A caller stops the open request with stopWork
// (MsgEbyRecalculateStitchDataAbort). The first start subscribes the client at the bus for the
// service's answers (progress and result); the bus takes only those of the open request, and the
// client's thread hands them to the progress callback. Thread: the design's recalculation thread
// (the design calls start, stopWork and terminate on its own, which in the machine is the same).
// Created by the design; terminate ends it (see there).
#include "framework/MMU/CRcPtr.h"
#include "machine/UEPI/IUepStopWorkCB.h"
#include "messaging/MSBI/CMsgBusClient.h"

#include <atomic>
#include <cstdint>

class FwThread;

namespace MSBI {
class CEbyStitchData;
class CMsgEbyRecalculateStitchData;
} // namespace MSBI
namespace UEPI {
class IStitchIterator;
class IUepProgressCB;
struct CRecalculationSettings;
} // namespace UEPI

namespace UEPExp {

class CUepRecalculateStitchData : public MSBI::CMsgBusClient, public UEPI::IUepStopWorkCB {
public:
    // The bus client's statechart runs on thread, never the framework's main thread.
    explicit CUepRecalculateStitchData(FwThread* thread);
    ~CUepRecalculateStitchData() override;
    CUepRecalculateStitchData(const CUepRecalculateStitchData&) = delete;
    CUepRecalculateStitchData& operator=(const CUepRecalculateStitchData&) = delete;

    // Subscribes at the bus on the first call (without a bus the client stays off it: see NOTE 1),
    // abandons an open request, then asks for the recalculation of the coordinates that stitches
    // walks (every move within 127 units) with the scale factors and settings; progress hears how
    // it goes. Answers this client as the handle that stops it. A statechart that does not start
    // is a fatal error.
    UEPI::IUepStopWorkCB* start(UEPI::IStitchIterator& stitches, float scaleX, float scaleY,
                                const UEPI::CRecalculationSettings& settings, UEPI::IUepProgressCB* progress);
    // Abandons the open request: the service is told, and progress hears of failure. Nothing
    // without an open request.
    void stopWork() override;
    // Moves the result of the finished request into out.
    void takeResult(MMU::CRcPtr<MSBI::CEbyStitchData>& out);
    // The design drops its client: a subscribed client stops its request and leaves the bus, and
    // is deleted on the bus's confirmation; one that never subscribed is deleted at once.
    void terminate();

    // The service's progress for request number requestId.
    void onProgress(std::int32_t requestId, std::int32_t percent);
    // The service's result for request number requestId: progress hears success and may take it.
    void onResult(std::int32_t requestId, const MMU::CRcPtr<MSBI::CEbyStitchData>& records);

    // The bus side: only the answers to the open request pass.
    const char* getHandlerName() const override { return "CUepRecalculateStitchData"; }
    bool accepts(const MSBI::IMsg& message) const override;
    void onMsgEbyRecalculateStitchDataProgress(const MSBI::CMsgEbyRecalculateStitchDataProgress& message) override;
    void onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& message) override;
    // The bus's confirmation of terminate's unsubscription: deletes the client. Still marked
    // subscribed is a fatal error.
    void onMsgHandlerUnsubscribed(bool wasSubscribed) override;

    // The open request's number, 0 when none is open. Any thread.
    std::int32_t getRequestId() const { return m_requestId.load(); }
    bool isClientSubscribed() const { return m_subscribed; }

    // The batch of requests that a combined design collects: while one is set, start appends its
    // request to it instead of sending one of its own. Null when none is open.
    static MSBI::CMsgEbyRecalculateStitchData* getBatchMessage();
    static void setBatchMessage(MSBI::CMsgEbyRecalculateStitchData* batch);
    // Sends the open batch on the message bus (dropped without one) and closes it.
    static void sendBatchMessage();

private:
    void ensureSubscription();

    bool m_subscribed = false;
    MMU::CRcPtr<MSBI::CEbyStitchData> m_result;
    // Written on the design's thread, read by the bus's filter on the bus's thread.
    std::atomic<std::int32_t> m_requestId{0};
    UEPI::IUepProgressCB* m_progress = nullptr;
};

} // namespace UEPExp
