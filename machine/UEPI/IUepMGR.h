#pragma once
// The embroidery-design manager as the other components see it: loading and combining embroidery
// designs. One manager per process, installed by the start-up and deleted by its tear-down. Thread:
// any.

namespace UEPI {

class IUepMGR {
public:
    virtual ~IUepMGR() = default;

    // The installed manager, or null.
    static IUepMGR* getInstance();
    // Takes ownership; a null manager or a second one is a fatal error.
    static void setInstance(IUepMGR* manager);
    // Deletes the installed manager and forgets it; nothing when none is installed.
    static void deleteInstance();
};

} // namespace UEPI
