#include "machine/UEPExp/CUepExpMGR.h"

namespace UEPExp {

CUepExpMGR::CUepExpMGR() = default;

} // namespace UEPExp
