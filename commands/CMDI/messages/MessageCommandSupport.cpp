#include "commands/CMDI/messages/MessageCommandSupport.h"

#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"

#include <cstdint>

namespace CMDI {

std::string attributeBytes(SERI::IComplexType& object)
{
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(bytes);
        SERI::CObj2ByteStream output(&writer, nullptr);
        object.writeTo(output);
        output.flush();
    }
    return bytes;
}

bool readAttributeBytes(const std::string& bytes, SERI::IComplexType& object)
{
    // A class without attributes has no bytes, and the reader would count that as too short.
    if (bytes.empty()) {
        return true;
    }
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    SERI::CByteStream2Obj input(&reader, nullptr);
    object.readFrom(input);
    return input.isGood();
}

MSGI::IMessage* copyMessage(MSGI::IMessage& message)
{
    MSGI::IMsgFactory::Creator creator = MSGI::IMsgFactory::getInstance()->getCreator(message.getName());
    if (creator == nullptr) {
        return nullptr;
    }
    MSGI::IMessage* copy = creator(true);
    readAttributeBytes(attributeBytes(message), *copy);
    return copy;
}

void addMessageAttribute(SERI::ISerContext& context, MMU::CRcPtr<MSGI::IMessage>& message)
{
    SERI::CComplexAttribute attribute("Message", &message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
    context.addComplex(attribute);
}

} // namespace CMDI
