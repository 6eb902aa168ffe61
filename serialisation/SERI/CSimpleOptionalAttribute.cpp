#include "serialisation/SERI/CSimpleOptionalAttribute.h"

namespace SERI {

template class CSimpleOptionalAttribute<bool>;
template class CSimpleOptionalAttribute<std::int16_t>;
template class CSimpleOptionalAttribute<std::uint16_t>;
template class CSimpleOptionalAttribute<std::int32_t>;
template class CSimpleOptionalAttribute<std::uint32_t>;
template class CSimpleOptionalAttribute<float>;
template class CSimpleOptionalAttribute<double>;
template class CSimpleOptionalAttribute<std::string>;

} // namespace SERI
