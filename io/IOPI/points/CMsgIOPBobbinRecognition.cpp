#include "io/IOPI/points/CMsgIOPBobbinRecognition.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace IOPI {

MSGI_DEFINE_MESSAGE(CMsgIOPBobbinRecognition, 8)

void CMsgIOPBobbinRecognition::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BobbinRecognised", m_bobbinRecognised);
}

CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedSender::CMsgIOPBobbinRecognisedSender()
    : MSGI::IMsgSender(&CMsgIOPBobbinRecognition::getClassChannel())
{
}

std::uint32_t CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedSender::send(bool bobbinRecognised)
{
    return MSGI::IMsgSender::send(new CMsgIOPBobbinRecognition(bobbinRecognised));
}

CMsgIOPBobbinRecognition::CMsgIOPBobbinRecognisedReceiver::CMsgIOPBobbinRecognisedReceiver()
    : MSGI::IMsgReceiver(&CMsgIOPBobbinRecognition::getClassChannel())
{
}

} // namespace IOPI
