#pragma once
// The stitch-pattern package's service locator: made once, on first request, it creates the
// package's infrastructure in a fixed order (error table and error manager; element default,
// machine default, operand, element and edit-command factories; the processor; the element-tree
// editor and packer) and wires them to one another. Every class of the package reaches them
// through it. Thread: the sewing controller's, or the start-up before it runs; no locks.
namespace USP {

class CElementDefaultFactory;
class CElementFactory;
class CElementTreePacker;
class CErrorManager;
class CMachineDefaultFactory;
class COperandFactory;
class IElementTreeEditor;
class IProcessor;

class CUspManager {
public:
    // The manager, made and wired on the first call.
    static CUspManager* instance();
    // Tears the infrastructure down in reverse order and deletes the manager; the next instance()
    // builds everything afresh. The machine never calls it; tests start from a fresh package.
    static void destroyInstance();

    virtual ~CUspManager();
    CUspManager(const CUspManager&) = delete;
    CUspManager& operator=(const CUspManager&) = delete;

    CElementDefaultFactory* getElementDefaultFactory() const;
    CElementFactory* getElementFactory() const;
    IElementTreeEditor* getElementTreeEditor() const;
    CElementTreePacker* getElementTreePacker() const;
    CErrorManager* getErrorManager() const;
    CMachineDefaultFactory* getMachineDefaultFactory() const;
    COperandFactory* getOperandFactory() const;
    IProcessor* getProcessor() const;

private:
    CUspManager();
};

} // namespace USP
