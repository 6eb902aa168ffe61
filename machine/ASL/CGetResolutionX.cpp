/*
 * Puts the X value handed to store() into the versions object.
 */
#include "machine/ASL/CGetResolutionX.h"

#include "machine/ASL/CZrlVersions.h"

namespace ASL {

void CGetResolutionX::store(CZrlVersions& versions, float value)
{
    versions.setSensorResolutionX(value);
}

} // namespace ASL
