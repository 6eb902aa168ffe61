#pragma once
// An object whose current state the PC monitor can read: a published value or a statechart.
// It registers with the observables administrator while it lives. Thread: its owner's; the
// state is read from the monitor's thread.
namespace BTI {
class ITypedWriter;
}

namespace TCSI {

class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void writeState(BTI::ITypedWriter& writer) = 0;
};

} // namespace TCSI
