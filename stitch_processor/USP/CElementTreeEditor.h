#pragma once
// The element-tree editor (see IElementTreeEditor). This form holds only what the stitch-pattern
// manager gives it: the error manager, the element factory, the operand factory and the
// edit-command factory (none owned). One instance per process. Thread: the sewing controller's.
#include "stitch_processor/USP/CUspService.h"
#include "stitch_processor/USP/IElementTreeEditor.h"

namespace USP {

class CEditCommandFactory;
class CElementFactory;
class IErrorManager;
class IOperandFactory;

class CElementTreeEditor : public IElementTreeEditor, public CUspService<CElementTreeEditor> {
public:
    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setElementFactory(CElementFactory* factory) { m_elementFactory = factory; }
    CElementFactory* getElementFactory() const { return m_elementFactory; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }
    void setEditCommandFactory(CEditCommandFactory* factory) { m_editCommandFactory = factory; }
    CEditCommandFactory* getEditCommandFactory() const { return m_editCommandFactory; }

private:
    friend class CUspService<CElementTreeEditor>;
    CElementTreeEditor() = default;

    IErrorManager* m_errorManager = nullptr;
    CElementFactory* m_elementFactory = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
    CEditCommandFactory* m_editCommandFactory = nullptr;
};

} // namespace USP
