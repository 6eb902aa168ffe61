#pragma once
// For the tests, fuzz targets and seeds: an object in the plain binary form with the objects its
// references name streamed after it, as an object archive record holds a packed parameter set
// once inflated, and read back the same way.
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace platest {

inline std::string writeWithReferences(SERI::IComplexType& object)
{
    std::string bytes;
    SERI::IStreamer::ReferenceList references;
    SERI::CBinaryBufferWriter writer(bytes);
    SERI::CObj2ByteStream output(&writer, &references);
    output.streamComplexType(object);
    output.finishReferences();
    output.flush();
    return bytes;
}

// The reader's status.
inline std::int32_t readWithReferences(const std::string& bytes, SERI::IComplexType& object)
{
    SERI::IStreamer::ReferenceList references;
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    SERI::CByteStream2Obj input(&reader, &references);
    input.streamComplexType(object);
    input.finishReferences();
    return input.getStatus();
}

} // namespace platest
