#pragma once
// The regular command generator as its strategies see it: the way a strategy asks for a change of
// strategy. The base bodies are never meant to run: each traces at Error and stops the program
// through the assertion handler. Thread: the sewing controller's.
namespace SWC {

class CSwcCommandSupplierCB {
public:
    virtual ~CSwcCommandSupplierCB() = default;

    // A back step found no older stitch: restore, or return to regular sewing.
    virtual void startBackSteppingRestoring();
    // Restoring reached the newest stitch.
    virtual void startRegularSewing();
};

} // namespace SWC
