#pragma once
// The factory of the element tree's objects by type name. One instance per process, made on first
// use by the stitch-pattern manager, which gives it the operand factory and the error manager
// (neither owned). While it lives it is the element base's and the child lists' creator, and the
// services it is given are the element base's; it withdraws all of them when it goes.
// Thread: the reading one.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/elements/IElementFactory.h"

#include <memory>

namespace USP {

class IErrorManager;
class IOperandFactory;

class CElementFactory : public IElementFactory, public CUspService<CElementFactory> {
public:
    // "Action", "Segment", "Pattern", "Combination" (each at 0, 0), "PatternReference" (reading
    // its pattern through this factory's instance), "OperandMap" and "ParameterSet" (empty),
    // compared exactly; null for every other name.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    void setErrorManager(IErrorManager* manager);
    IErrorManager* getErrorManager() const { return m_errorManager; }
    void setOperandFactory(IOperandFactory* factory);
    IOperandFactory* getOperandFactory() const { return m_operandFactory; }

private:
    friend class CUspService<CElementFactory>;
    CElementFactory();
    ~CElementFactory() override;

    IErrorManager* m_errorManager = nullptr;
    IOperandFactory* m_operandFactory = nullptr;
};

} // namespace USP
