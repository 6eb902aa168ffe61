/*
 * Hands the received bytes to a serialisation context as one named value, and writes its sent
 * record through the shared raw-data dump with an empty tail.
 */
#include "machine/EBYI/CMsgEBYReceiveData.h"

#include "machine/EBYI/EbyiRawData.h"
#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYReceiveData, 8)

void CMsgEBYReceiveData::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DataReceived", m_dataReceived);
}

void CMsgEBYReceiveData::traceSent(TCSI::CTraceObservable& observable)
{
    traceRawDataSent(observable, *this, " CMsgEBYReceiveData DataReceived: ", m_dataReceived, std::string());
}

} // namespace EBYI
