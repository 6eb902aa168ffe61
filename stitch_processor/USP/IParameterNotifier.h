#pragma once
// The elements' channel to the processor, through which they publish control-link ranges and
// values and state outputs. An element only keeps the notifier it is given and never owns it.
// Thread: the processor's.
// FIXME: the operations come with the processor; the elements do not call any yet.

namespace USP {

class IParameterNotifier {
public:
    virtual ~IParameterNotifier() = default;

protected:
    IParameterNotifier() = default;
    IParameterNotifier(const IParameterNotifier&) = default;
    IParameterNotifier& operator=(const IParameterNotifier&) = default;
};

} // namespace USP
