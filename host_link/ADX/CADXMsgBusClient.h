#pragma once
// The data exchange's link to the rest of the machine. It observes the parameters the PC asked
// for and hands their new values to the host service's parameter observer (which reports them to
// the PC); it turns the PC's change requests into change-parameter messages; it hands the
// embroidery side's running permission to the host service (a MachineModeChange for the PC); and
// it passes a design the PC sends for stitching out to the embroidery side as bus message 2.
// It takes no bus message of its own: it is on the bus to send. Made by the data-exchange
// manager in its create phase, on the manager's thread, to which its receivers bind; deleted in
// its terminate phase. Thread: the handlers run on the bound thread; changeParameter, stitchOut
// and the observing calls on the host service's (the same thread in the machine). The observed
// set is guarded, so that the observing calls may come from another thread too.
#include "framework/MMU/CRcPtr.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParamValueGate.h"

#include <cstdint>
#include <mutex>
#include <string>

class FwThread;

namespace PARI {
class IParamObserver;
}
namespace PCC {
class CCatalogEntry;
}
namespace SDDI {
class CDeviceCatalogReader;
}

namespace ADX {

class CService;

class CADXMsgBusClient : public MSBI::CMsgBusClient,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                         public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver {
public:
    // Build it on the thread given (the manager's): the receivers bind to the building thread.
    explicit CADXMsgBusClient(FwThread* thread);
    // Leaves the bus before its parts go.
    ~CADXMsgBusClient() override;

    CADXMsgBusClient(const CADXMsgBusClient&) = delete;
    CADXMsgBusClient& operator=(const CADXMsgBusClient&) = delete;

    // Set once by the host service's constructor, never cleared.
    void setParamObserver(PARI::IParamObserver* observer) { m_paramObserver = observer; }
    void setService(CService* service) { m_service = service; }
    PARI::IParamObserver* getParamObserver() const { return m_paramObserver; }
    CService* getService() const { return m_service; }

    // Ids whose changes can be subscribed to: 0 to PARI::CParameter::kMaxId (the id set would
    // hold up to 639, but the parameter messages have no receivers beyond kMaxId).
    static bool isObservableId(std::int64_t id) { return id >= 0 && id <= PARI::CParameter::kMaxId; }
    // Adds the id to the observed ones and subscribes to its changes; false (nothing changed) for
    // an id that is not observable.
    bool observeParameter(std::int32_t id);
    // Unsubscribes from the id's changes and removes it; false for an id that is not observable.
    bool stopObservingParameter(std::int32_t id);
    bool isObserved(std::int32_t id) const;

    // Sends a change request for the parameter with the value given as text, converted by the
    // parameter's type in the dictionary: bool "true" (exactly) is true, anything else false;
    // long the text's leading decimal number; float its leading floating number; string the
    // text. The value passes the parameter value gate first: an id the dictionary does not know,
    // a text without a number for a number, a vector or byte array, and what the gate refuses
    // send nothing, with an Error trace, and answer the refusal. Whether a receiver took the
    // request is not examined.
    PARI::CParamValueGate::ERefusal changeParameter(std::uint32_t id, const std::string& text);

    // Sends bus message 2 with the reader of the design still waiting in the PC's frame and the
    // catalog entry that names it; the handler of the message (the embroidery UI) reads the
    // design through the reader. Without a message bus nothing is sent (Error trace) and the
    // handles are let go here.
    void stitchOut(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& reader, const MMU::CRcPtr<PCC::CCatalogEntry>& entry);

    // A new value of an observed parameter goes to the parameter observer; changes of other ids,
    // and parameters without a value in any layer, are ignored.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    // The embroidery side's running permission goes to the host service (Info trace either way).
    void onMsgEBYRunningIsAllowed(EBYI::CMsgEBYRunningIsAllowed* message) override;

    const char* getHandlerName() const override { return "ADX"; }

private:
    PARI::IParamObserver* m_paramObserver = nullptr;
    CService* m_service = nullptr;
    mutable std::mutex m_observedLock;
    PARI::CParamIdKeySet m_observed;
};

} // namespace ADX
