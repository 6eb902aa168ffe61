#pragma once
// The key input control as the other components see it: it has no operations of its own; the keys
// reach the components as key messages.
namespace KICI {

class IKeyInputControl {
public:
    virtual ~IKeyInputControl() = default;
};

} // namespace KICI
