/*
 * Creates empty elements, operand maps, pattern references and parameter sets from their stored
 * type names. The constructor also registers the factory in the static pointers of AElement and
 * CElementVector, and the setters pass the error manager and operand factory on to AElement, so
 * elements reach these services without holding them. The destructor withdraws the registrations.
 * The manager and the operand factory are not owned here.
 */
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/operands/IOperand.h"

#include "parameters/PARI/CRwParamSet.h"
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CAction.h"
#include "stitch_processor/USP/elements/CCombination.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/operands/COperandMap.h"
#include "stitch_processor/USP/elements/CPattern.h"
#include "stitch_processor/USP/supply/CPatternReference.h"
#include "stitch_processor/USP/elements/CSegment.h"

#include <cstring>

namespace USP {

CElementFactory::CElementFactory()
{
    AElement::setElementFactory(this);
    CElementVector::setElementFactory(this);
}

CElementFactory::~CElementFactory()
{
    AElement::setElementFactory(nullptr);
    AElement::setErrorManager(nullptr);
    AElement::setOperandFactory(nullptr);
    // Cleared just while it still points to this factory, so another one registered there since is
    // kept.
    if (CElementVector::getElementFactory() == this) {
        CElementVector::setElementFactory(nullptr);
    }
}

void CElementFactory::setErrorManager(IErrorManager* manager)
{
    m_errorManager = manager;
    AElement::setErrorManager(manager);
}

void CElementFactory::setOperandFactory(IOperandFactory* factory)
{
    m_operandFactory = factory;
    AElement::setOperandFactory(factory);
}

// Names are compared exactly, including case. A null or unknown name gives a null pointer, which
// the caller must check; otherwise the caller owns the new object.
std::unique_ptr<SERI::IComplexType> CElementFactory::create(const char* typeName)
{
    if (typeName == nullptr) {
        return nullptr;
    }
    if (std::strcmp(typeName, "Action") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new CAction(0.0f, 0.0f, false));
    }
    if (std::strcmp(typeName, "Segment") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new CSegment(0.0f, 0.0f));
    }
    if (std::strcmp(typeName, "Pattern") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new CPattern(0.0f, 0.0f));
    }
    if (std::strcmp(typeName, "Combination") == 0) {
        return std::unique_ptr<SERI::IComplexType>(new CCombination(0.0f, 0.0f));
    }
    // A segment's reference properties; their operands are created through the operand factory.
    if (std::strcmp(typeName, "OperandMap") == 0) {
        auto map = std::make_unique<COperandMap>();
        // The map gets the operand factory set at this moment, so setOperandFactory has to come
        // before maps are created.
        map->setOperandFactory(m_operandFactory);
        return map;
    }
    // The references of a stored combination read their patterns through the one factory.
    if (std::strcmp(typeName, "PatternReference") == 0) {
        auto reference = std::make_unique<CPatternReference>();
        reference->setFactory(getInstance());
        return reference;
    }
    if (std::strcmp(typeName, "ParameterSet") == 0) {
        return std::make_unique<PARI::CRwParamSet>();
    }
    return nullptr;
}

} // namespace USP
