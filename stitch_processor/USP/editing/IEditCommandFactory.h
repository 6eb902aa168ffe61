#pragma once
// The creator of edit commands by name, as the element-tree editor holds it.
// Thread: the sewing controller's.
#include "stitch_processor/USP/editing/AEditCommand.h"

#include <string>

namespace USP {

class IEditCommandFactory {
public:
    virtual ~IEditCommandFactory() = default;
    // A new command of the registered name; null for a name that is not registered.
    virtual EditCommandPtr createCommand(const std::string& name) = 0;
};

} // namespace USP
