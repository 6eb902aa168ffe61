#pragma once
// The upper-thread observer as the other components see it: a handle with no operations of its
// own; the observer talks through messages and parameters. Owned by the observer's manager.

namespace UTOI {

class IUpperThreadObserver {
public:
    virtual ~IUpperThreadObserver() = default;
};

} // namespace UTOI
