#include "sewing_controller/SWC/modes/CSwcModeRegularSewing.h"

// Regular sewing adds nothing to the base; the class names the mode the mode changer selects.
