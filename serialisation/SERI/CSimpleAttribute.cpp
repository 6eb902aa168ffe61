#include "serialisation/SERI/CSimpleAttribute.h"

#include "framework/BTI/CByteArray.h"

namespace SERI {

template class CSimpleAttribute<bool>;
template class CSimpleAttribute<std::int16_t>;
template class CSimpleAttribute<std::uint16_t>;
template class CSimpleAttribute<std::int32_t>;
template class CSimpleAttribute<std::uint32_t>;
template class CSimpleAttribute<float>;
template class CSimpleAttribute<double>;
template class CSimpleAttribute<std::string>;
template class CSimpleAttribute<BTI::CByteArray>;

} // namespace SERI
