/*
 * Puts the Y value handed to store() into the versions object.
 */
#include "machine/ASL/CGetResolutionY.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

void CGetResolutionY::store(CZrlVersions& versions, float value)
{
    versions.setSensorResolutionY(value);
}

} // namespace ASL
