#pragma once
// The operand factory (see IOperandFactory). This form creates no operand yet: every type name is
// unknown (null). One instance per process, made on first use by the stitch-pattern manager,
// which gives it the machine default factory. Thread: the reading one.
#include "stitch_processor/USP/CUspService.h"
#include "stitch_processor/USP/IOperandFactory.h"

#include <memory>

namespace USP {

class COperandFactory : public IOperandFactory, public CUspService<COperandFactory> {
public:
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    friend class CUspService<COperandFactory>;
    COperandFactory() = default;
};

} // namespace USP
