#include "stitch_processor/USP/CElementFactory.h"

#include "serialisation/SERI/IComplexType.h"

namespace USP {

std::unique_ptr<SERI::IComplexType> CElementFactory::create(const char*)
{
    return nullptr;
}

} // namespace USP
