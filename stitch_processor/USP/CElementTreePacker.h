#pragma once
// The stored form of one combination. This form holds only what the stitch-pattern manager gives
// it: the error manager, the element factory and the operand factory (none owned). One instance
// per process. Thread: the sewing controller's.
#include "stitch_processor/USP/CUspService.h"

namespace USP {

class CElementFactory;
class IErrorManager;
class IOperandFactory;

class CElementTreePacker : public CUspService<CElementTreePacker> {
public:
    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setElementFactory(CElementFactory* factory) { m_elementFactory = factory; }
    CElementFactory* getElementFactory() const { return m_elementFactory; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }

private:
    friend class CUspService<CElementTreePacker>;
    CElementTreePacker() = default;

    IErrorManager* m_errorManager = nullptr;
    CElementFactory* m_elementFactory = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
