/*
 * Hands the bytes and then the expected reply size to a serialisation context. The sent record
 * goes through the shared raw-data dump, with the size as the tail behind the bytes.
 */
#include "machine/EBYI/CMsgEBYSendData.h"

#include "machine/EBYI/EbyiRawData.h"
#include "messaging/MSGI/MsgClassDefinition.h"

#include <string>

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYSendData, 8)

void CMsgEBYSendData::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "DataToSend", m_dataToSend);
    SERI::addSimple(context, "ResponseSize", m_responseSize);
}

void CMsgEBYSendData::traceSent(TCSI::CTraceObservable& observable)
{
    traceRawDataSent(observable, *this, " CMsgEBYSendData DataToSend: ", m_dataToSend,
                     "ResponseSize: " + std::to_string(m_responseSize));
}

} // namespace EBYI
