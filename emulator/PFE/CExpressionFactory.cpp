#include "emulator/PFE/CExpressionFactory.h"

#include "emulator/PFE/CAnalogInputPoint.h"
#include "emulator/PFE/CAnalogOutputPoint.h"
#include "emulator/PFE/CAttribute.h"
#include "emulator/PFE/CClonedIOPoint.h"
#include "emulator/PFE/CClutch.h"
#include "emulator/PFE/CDFlipflop.h"
#include "emulator/PFE/CDerivation.h"
#include "emulator/PFE/CDigitalInputPoint.h"
#include "emulator/PFE/CDigitalInputPointThreadPreload.h"
#include "emulator/PFE/CDigitalInputPointWithAutoDelete.h"
#include "emulator/PFE/CDigitalOutputPoint.h"
#include "emulator/PFE/CEmbroideryModuleJQVOutputPoint.h"
#include "emulator/PFE/CEmbroideryModuleKXOutputPoint.h"
#include "emulator/PFE/CKxAtmelOutputPoint.h"
#include "emulator/PFE/CMachinePositionInputPoint.h"
#include "emulator/PFE/CMonoflop.h"
#include "emulator/PFE/CRotor.h"
#include "emulator/PFE/CSpeedMeasuringInputPoint.h"
#include "emulator/PFE/CStepperOutputPoint.h"
#include "emulator/PFE/CPs2LinkOutputPoint.h"
#include "emulator/PFE/CZrlOutputPoint.h"
#include "emulator/PFE/CalculationNodes.h"
#include "emulator/PFE/OperatingItems.h"

#include <cstring>
#include <string>

namespace PFE {

namespace {

// Stands in for an object of a type the factory does not know. It reads nothing of its element
// and refuses the namespace when it is resolved, naming itself and its type.
class CUnmadeExpression : public CExpression {
public:
    explicit CUnmadeExpression(std::string typeName) : m_typeName(std::move(typeName)) {}

    const char* getName() const override { return m_typeName.c_str(); }
    void serialize(SERI::ISerContext&) override {}
    void resolveInputs() override { reportError("unknown type name '" + m_typeName + "'"); }
    double compute() override { return 0.0; }

private:
    std::string m_typeName;
};

struct TypeRow {
    const char* name;
    SERI::ComplexTypeCreator create;
};

// The whole vocabulary of the namespace files.
constexpr TypeRow kTypes[] = {
    {"ExpressionReference", &SERI::creatorOf<CExpressionReference>},
    {"BinaryOutputItem", &SERI::creatorOf<CBinaryOutputItem>},
    {"BinaryInputItem", &SERI::creatorOf<CBinaryInputItem>},
    {"FloatingOutputItem", &SERI::creatorOf<CFloatingOutputItem>},
    {"FloatingInputItem", &SERI::creatorOf<CFloatingInputItem>},
    {"RoundOutputItem", &SERI::creatorOf<CRoundOutputItem>},
    {"RoundInputItem", &SERI::creatorOf<CRoundInputItem>},
    {"DigitalInputPoint", &SERI::creatorOf<CDigitalInputPoint>},
    {"DigitalInputPointWithAutoDelete", &SERI::creatorOf<CDigitalInputPointWithAutoDelete>},
    {"DigitalOutputPoint", &SERI::creatorOf<CDigitalOutputPoint>},
    {"AnalogInputPoint", &SERI::creatorOf<CAnalogInputPoint>},
    {"AnalogOutputPoint", &SERI::creatorOf<CAnalogOutputPoint>},
    {"FloatingToDigitalConversion", &SERI::creatorOf<CFloatingToDigitalConversion>},
    {"DigitalToFloatingConversion", &SERI::creatorOf<CDigitalToFloatingConversion>},
    {"ConstantExpression", &SERI::creatorOf<CConstantExpression>},
    {"Addition", &SERI::creatorOf<CAddition>},
    {"AEqualBComparsion", &SERI::creatorOf<CAEqualBComparsion>},
    {"AGreaterThanBComparsion", &SERI::creatorOf<CAGreaterThanBComparsion>},
    {"ALessThanBComparsion", &SERI::creatorOf<CALessThanBComparsion>},
    {"Condition", &SERI::creatorOf<CCondition>},
    {"Conjunction", &SERI::creatorOf<CConjunction>},
    {"DFlipflop", &SERI::creatorOf<CDFlipflop>},
    {"Disjunction", &SERI::creatorOf<CDisjunction>},
    {"Division", &SERI::creatorOf<CDivision>},
    {"MachinePositionInputPoint", &SERI::creatorOf<CMachinePositionInputPoint>},
    {"Monoflop", &SERI::creatorOf<CMonoflop>},
    {"Multiplication", &SERI::creatorOf<CMultiplication>},
    {"Negation", &SERI::creatorOf<CNegation>},
    {"Rotor", &SERI::creatorOf<CRotor>},
    {"Substraction", &SERI::creatorOf<CSubstraction>},
    {"Attribute", &SERI::creatorOf<CAttribute>},
    {"FloatingToABSignalConversion", &SERI::creatorOf<CFloatingToABSignalConversion>},
    {"StepperOutputPoint", &SERI::creatorOf<CStepperOutputPoint>},
    {"Derivation", &SERI::creatorOf<CDerivation>},
    {"EmbroideryModuleJQVOutputPoint", &SERI::creatorOf<CEmbroideryModuleJQVOutputPoint>},
    {"EmbroideryModuleKXOutputPoint", &SERI::creatorOf<CEmbroideryModuleKXOutputPoint>},
    {"ZrlOutputPoint", &SERI::creatorOf<CZrlOutputPoint>},
    {"Ps2LinkOutputPoint", &SERI::creatorOf<CPs2LinkOutputPoint>},
    {"Clutch", &SERI::creatorOf<CClutch>},
    {"Sinus", &SERI::creatorOf<CSinus>},
    {"ClonedIOPoint", &SERI::creatorOf<CClonedIOPoint>},
    {"Maximum", &SERI::creatorOf<CMaximum>},
    {"Minimum", &SERI::creatorOf<CMinimum>},
    {"KxAtmelOutputPoint", &SERI::creatorOf<CKxAtmelOutputPoint>},
    {"DigitalInputPointThreadPreload", &SERI::creatorOf<CDigitalInputPointThreadPreload>},
    {"SpeedMeasuringInputPoint", &SERI::creatorOf<CSpeedMeasuringInputPoint>},
};

const TypeRow* findType(const char* typeName)
{
    for (const TypeRow& row : kTypes) {
        if (std::strcmp(row.name, typeName) == 0) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

CExpressionFactory& CExpressionFactory::getInstance()
{
    static CExpressionFactory factory;
    return factory;
}

std::unique_ptr<SERI::IComplexType> CExpressionFactory::create(const char* typeName)
{
    const std::string name = typeName != nullptr ? typeName : "";
    const TypeRow* row = findType(name.c_str());
    if (row != nullptr) {
        return row->create();
    }
    return std::make_unique<CUnmadeExpression>(name);
}

std::size_t CExpressionFactory::getTypeNameCount()
{
    return std::size(kTypes);
}

bool CExpressionFactory::isBuilt(const char* typeName)
{
    return findType(typeName) != nullptr;
}

} // namespace PFE
