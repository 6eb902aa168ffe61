#include "sewing_controller/SWC/core/ASwcObject.h"

namespace SWC {

void deleteOwnedObjects(std::vector<ASwcObject*>& objects)
{
    for (ASwcObject*& object : objects) {
        delete object; // the owner's list is the one owner; see the header
        object = nullptr;
    }
    objects.clear();
}

} // namespace SWC
