#pragma once
// A generator of a short prepared run (tie-up stitches, add-on securing stitches) as the USP
// command supplier drives it: filled with a compiled list, activated, made current, and used up
// into its pending command. The generators live with the sewing controller, which hands them to
// the supplier (CDov2003CommandSupplier::attachGenerators). Thread: the sewing controller's.
#include "stitch_processor/USP/commands/ISwcCommandGenerator.h"

namespace USP {

class CCommandList;

class ISwcRunCommandGenerator : public ISwcCommandGenerator {
public:
    // The run := clones of the list's commands; the generator is then rewound and inactive.
    virtual void setCommands(const CCommandList& commands) = 0;
    virtual bool isActive() = 0;
    virtual void setActive(bool active) = 0;
    // The tie-up generator's two correction values; a generator without them reports 0.0.
    virtual float getCorrectionX() { return 0.0f; }
    virtual float getCorrectionY() { return 0.0f; }
};

} // namespace USP
