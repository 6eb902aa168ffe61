#pragma once
// The element-tree editor as its clients (the combination suppliers, the stitch manager and the
// combination editors) hold it: the one way to change a combination. Thread: the sewing
// controller's.
namespace USP {

class IElementTreeEditor {
public:
    virtual ~IElementTreeEditor() = default;
};

} // namespace USP
