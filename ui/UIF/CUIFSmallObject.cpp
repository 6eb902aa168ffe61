/*
 * Passes the class's new and delete on to the shared allocator with the object's size; deleting
 * null does nothing.
 */
#include "ui/UIF/CUIFSmallObject.h"

#include "ui/UIF/CUIFSmallObjAllocator.h"

namespace UIF {

void* CUIFSmallObject::operator new(std::size_t size)
{
    return CUIFSmallObjAllocator::allocateObject(size);
}

void CUIFSmallObject::operator delete(void* block, std::size_t size)
{
    if (block != nullptr) {
        CUIFSmallObjAllocator::releaseObject(block, size);
    }
}

} // namespace UIF
