#pragma once
// The operand factory (see IOperandFactory): the element pointer and every operand that can be
// read, by exact type name. One instance per process, made on first use by the stitch-pattern
// manager, which gives it the machine default factory. Thread: the reading one.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/operands/IOperandFactory.h"

#include <memory>

namespace USP {

class COperandFactory : public IOperandFactory, public CUspService<COperandFactory> {
public:
    // A new object of the type, or null for any other name (letter case counts; the linking
    // operation is never read). Operands get this factory, machine control links also the
    // machine default factory.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    friend class CUspService<COperandFactory>;
    COperandFactory() = default;
};

} // namespace USP
