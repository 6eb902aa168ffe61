#pragma once
// A design's client of the stitch-data recalculation service, which answers over the message bus:
// it turns the design's coordinates into move records and sends them with the scale factors and
// the settings as one request (MsgEbyRecalculateStitchData), or appends them to the open batch of
// requests of a combined design. A caller stops the open request with stopWork
// (MsgEbyRecalculateStitchDataAbort). The answers of the service (progress and result) reach the
// client through onProgress and onResult, each carrying the request number they answer; those
// that answer no open request are dropped. Thread: the design's recalculation thread.
#include "framework/MMU/CRcPtr.h"
#include "machine/UEPI/IUepStopWorkCB.h"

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

class CUepRecalculateStitchData : public UEPI::IUepStopWorkCB {
public:
    explicit CUepRecalculateStitchData(FwThread* thread);
    ~CUepRecalculateStitchData() override;
    CUepRecalculateStitchData(const CUepRecalculateStitchData&) = delete;
    CUepRecalculateStitchData& operator=(const CUepRecalculateStitchData&) = delete;

    // Abandons an open request, then asks for the recalculation of the coordinates that stitches
    // walks (every move within 127 units) with the scale factors and settings; progress hears how
    // it goes. Answers this client as the handle that stops it.
    UEPI::IUepStopWorkCB* start(UEPI::IStitchIterator& stitches, float scaleX, float scaleY,
                                const UEPI::CRecalculationSettings& settings, UEPI::IUepProgressCB* progress);
    // Abandons the open request: the service is told, and progress hears of failure. Nothing
    // without an open request.
    void stopWork() override;
    // Moves the result of the finished request into out.
    void takeResult(MMU::CRcPtr<MSBI::CEbyStitchData>& out);
    // The design drops its client.
    void terminate();

    // The service's progress for request number requestId.
    void onProgress(std::int32_t requestId, std::int32_t percent);
    // The service's result for request number requestId: progress hears success and may take it.
    void onResult(std::int32_t requestId, const MMU::CRcPtr<MSBI::CEbyStitchData>& records);

    FwThread* getThread() const { return m_thread; }
    // The open request's number, 0 when none is open.
    std::int32_t getRequestId() const { return m_requestId; }

    // The batch of requests that a combined design collects: while one is set, start appends its
    // request to it instead of sending one of its own. Null when none is open.
    static MSBI::CMsgEbyRecalculateStitchData* getBatchMessage();
    static void setBatchMessage(MSBI::CMsgEbyRecalculateStitchData* batch);
    // Sends the open batch on the message bus (dropped without one) and closes it.
    static void sendBatchMessage();

private:
    FwThread* m_thread;
    MMU::CRcPtr<MSBI::CEbyStitchData> m_result;
    std::int32_t m_requestId = 0;
    UEPI::IUepProgressCB* m_progress = nullptr;
};

} // namespace UEPExp
