#pragma once
// The common base of the sewing controller's objects: owners keep what they create in a list of
// these and delete it through deleteOwnedObjects.
// Thread: created, used and deleted on the sewing-controller manager's thread.
#include <vector>

namespace SWC {

class ASwcObject {
public:
    virtual ~ASwcObject() = default;

protected:
    ASwcObject() = default;
    ASwcObject(const ASwcObject&) = default;
    ASwcObject& operator=(const ASwcObject&) = default;
};

// Deletes every object of the list in order, skipping empty places, and empties the list. The list
// owns what it holds.
void deleteOwnedObjects(std::vector<ASwcObject*>& objects);

} // namespace SWC
