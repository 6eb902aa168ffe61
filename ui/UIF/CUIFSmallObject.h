#pragma once
// The base of the widget framework's small objects: its allocation operators take the memory from
// the process-wide small-object allocator. The sized delete gets the size of the object's dynamic
// type from its deleting destructor, so the blocks need no size header.
// Thread: the UI thread only.
#include <cstddef>

namespace UIF {

class CUIFSmallObject {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    virtual ~CUIFSmallObject() = default;

protected:
    CUIFSmallObject() = default;
    CUIFSmallObject(const CUIFSmallObject&) = default;
    CUIFSmallObject& operator=(const CUIFSmallObject&) = default;
};

} // namespace UIF
