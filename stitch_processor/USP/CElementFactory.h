#pragma once
// The factory of the element tree's objects by type name. This form creates nothing yet (null for
// every name). One instance per process, made on first use by the stitch-pattern manager, which
// gives it the operand factory and the error manager (neither owned). Thread: the reading one.
#include "stitch_processor/USP/CUspService.h"
#include "stitch_processor/USP/IElementFactory.h"

#include <memory>

namespace USP {

class IErrorManager;
class IOperandFactory;

class CElementFactory : public IElementFactory, public CUspService<CElementFactory> {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    void setErrorManager(IErrorManager* manager) { m_errorManager = manager; }
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setOperandFactory(IOperandFactory* factory) { m_operandFactory = factory; }
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }

private:
    friend class CUspService<CElementFactory>;
    CElementFactory() = default;

    IErrorManager* m_errorManager = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
