#pragma once
// What a condition-item sensor reports to the check of its condition set: the user cancelled the
// item, or the watched item became fulfilled or violated. Called on the condition checks' thread.
namespace CCV {

class CConditionSensorCB {
public:
    virtual ~CConditionSensorCB() = default;
    virtual void onUserCancelled() = 0;
    virtual void onItemFulfilled() = 0;
    virtual void onItemViolated() = 0;
};

} // namespace CCV
