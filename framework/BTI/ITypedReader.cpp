#include "framework/BTI/ITypedReader.h"

namespace BTI {

ITypedReader& ITypedReader::readBool(bool& value)
{
    // Set beforehand: a read that stores nothing leaves 0, so the answer is false.
    std::int16_t stored = 0;
    readShort(stored);
    value = stored != 0;
    return *this;
}

} // namespace BTI
