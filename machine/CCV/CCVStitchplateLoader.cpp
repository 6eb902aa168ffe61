/*
 * Binds the shared loader to the stitch plate's name parameter, set prefix and error text.
 */
#include "machine/CCV/CCVStitchplateLoader.h"

#include "machine/CCV/CcvParameters.h"

namespace CCV {

CCVStitchplateLoader::CCVStitchplateLoader()
    : CCVToolLoader(ccvparam::kStitchPlateName, "KVD_STP_", "Failed to load Stitchplate-Params: ")
{
}

} // namespace CCV
