#include "stitch_processor/USP/COperandFactory.h"

#include "serialisation/SERI/IComplexType.h"

namespace USP {

std::unique_ptr<SERI::IComplexType> COperandFactory::create(const char*)
{
    return nullptr;
}

} // namespace USP
