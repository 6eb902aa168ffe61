#include "drives/UMS/UmsTrace.h"

namespace UMS {

} // namespace UMS
