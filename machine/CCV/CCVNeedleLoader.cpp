/*
 * Supplies the shared loader with the needle's parameter id, set prefix and error text.
 */
#include "machine/CCV/CCVNeedleLoader.h"

#include "machine/CCV/CcvParameters.h"

namespace CCV {

CCVNeedleLoader::CCVNeedleLoader()
    : CCVToolLoader(ccvparam::kNeedleName, "KVD_NEEDLE_", "Failed to load Needle-Params: ")
{
}

} // namespace CCV
