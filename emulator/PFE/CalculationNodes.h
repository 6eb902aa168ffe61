#pragma once
// The stateless node kinds of the expression network: arithmetic, logic, comparison, conversion,
// constant and reference. They are kept in one file because each is a few lines of the same shape
// (two named inputs and a formula); the stateful kinds have files of their own.
// Values are doubles; a logic input is true when it is not exactly 0.0 and every logic or
// comparison result is exactly 0.0 or 1.0. IEEE special values propagate without error. Logic
// reads are lazy: Conjunction reads InputB only when InputA is true, Disjunction only when it is
// false, Condition only the branch it returns (so a stateful node behind the unread input misses
// the edges meanwhile). Thread: as CExpression. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"

#include <string>

namespace PFE {

// A node of two named inputs, looked up in the order given.
class CBinaryNode : public CExpression {
public:
    void resolveInputs() override
    {
        m_a = addInput(m_nameA);
        m_b = addInput(m_nameB);
    }

protected:
    CBinaryNode(const char* nameA, const char* nameB) : m_nameA(nameA), m_nameB(nameB) {}
    double a() { return m_a->getValue(); }
    double b() { return m_b->getValue(); }

private:
    const char* m_nameA;
    const char* m_nameB;
    CExpression* m_a = nullptr;
    CExpression* m_b = nullptr;
};

// A binary node that reads both inputs, A first, and combines them.
class CBothInputsNode : public CBinaryNode {
public:
    double compute() override
    {
        const double first = a();
        return combine(first, b());
    }

protected:
    using CBinaryNode::CBinaryNode;
    virtual double combine(double first, double second) = 0;
};

class CAddition : public CBothInputsNode {
public:
    CAddition() : CBothInputsNode("SummandA", "SummandB") {}
    const char* getName() const override { return "Addition"; }
    double combine(double first, double second) override { return first + second; }
};

class CSubstraction : public CBothInputsNode {
public:
    CSubstraction() : CBothInputsNode("Minuend", "Subtrahend") {}
    const char* getName() const override { return "Substraction"; }
    double combine(double first, double second) override { return first - second; }
};

class CMultiplication : public CBothInputsNode {
public:
    CMultiplication() : CBothInputsNode("FactorA", "FactorB") {}
    const char* getName() const override { return "Multiplication"; }
    double combine(double first, double second) override { return first * second; }
};

class CDivision : public CBothInputsNode {
public:
    CDivision() : CBothInputsNode("Dividend", "Divisor") {}
    const char* getName() const override { return "Division"; }
    double combine(double first, double second) override { return first / second; }
};

// Holds "InputA" and "InputB": the base of the conjunction and the disjunction.
class CJunction : public CBinaryNode {
protected:
    CJunction() : CBinaryNode("InputA", "InputB") {}
};

class CConjunction : public CJunction {
public:
    const char* getName() const override { return "Conjunction"; }
    double compute() override { return a() != 0.0 && b() != 0.0 ? 1.0 : 0.0; }
};

class CDisjunction : public CJunction {
public:
    const char* getName() const override { return "Disjunction"; }
    double compute() override { return a() != 0.0 || b() != 0.0 ? 1.0 : 0.0; }
};

// The smaller of InputA and InputB; InputB when they are equal or either is not-a-number.
class CMinimum : public CJunction {
public:
    const char* getName() const override { return "Minimum"; }
    double compute() override
    {
        const double first = a();
        const double second = b();
        return first < second ? first : second;
    }
};

// The larger of InputA and InputB; InputB when they are equal or either is not-a-number.
class CMaximum : public CJunction {
public:
    const char* getName() const override { return "Maximum"; }
    double compute() override
    {
        const double first = a();
        const double second = b();
        return first > second ? first : second;
    }
};

// Holds "AValue" and "BValue": the base of the three comparisons.
class CComparsion : public CBothInputsNode {
protected:
    CComparsion() : CBothInputsNode("AValue", "BValue") {}
};

class CALessThanBComparsion : public CComparsion {
public:
    const char* getName() const override { return "ALessThanBComparsion"; }
    double combine(double first, double second) override { return first < second ? 1.0 : 0.0; }
};

class CAGreaterThanBComparsion : public CComparsion {
public:
    const char* getName() const override { return "AGreaterThanBComparsion"; }
    double combine(double first, double second) override { return first > second ? 1.0 : 0.0; }
};

class CAEqualBComparsion : public CComparsion {
public:
    const char* getName() const override { return "AEqualBComparsion"; }
    double combine(double first, double second) override { return first == second ? 1.0 : 0.0; }
};

// DigitalValue / Denominator.
class CDigitalToFloatingConversion : public CBothInputsNode {
public:
    CDigitalToFloatingConversion() : CBothInputsNode("DigitalValue", "Denominator") {}
    const char* getName() const override { return "DigitalToFloatingConversion"; }
    double combine(double first, double second) override { return first / second; }
};

// A fraction of a revolution as a step count within one revolution of Denominator steps:
// fmod(floor(FloatingValue * Denominator), Denominator), negative for negative values.
class CFloatingToDigitalConversion : public CBothInputsNode {
public:
    CFloatingToDigitalConversion() : CBothInputsNode("FloatingValue", "Denominator") {}
    const char* getName() const override { return "FloatingToDigitalConversion"; }
    double combine(double value, double denominator) override;
};

// That step count modulo 4: the phase of a quadrature (A/B) signal, -3 to 3.
class CFloatingToABSignalConversion : public CBothInputsNode {
public:
    CFloatingToABSignalConversion() : CBothInputsNode("FloatingValue", "Denominator") {}
    const char* getName() const override { return "FloatingToABSignalConversion"; }
    double combine(double value, double denominator) override;
};

// 1 when Input is 0 (either sign), else 0.
class CNegation : public CExpression {
public:
    const char* getName() const override { return "Negation"; }
    void resolveInputs() override { m_input = addInput("Input"); }
    double compute() override { return m_input->getValue() == 0.0 ? 1.0 : 0.0; }

private:
    CExpression* m_input = nullptr;
};

// sin(2 pi Input) / 2: a position within one revolution as a sine of amplitude 0.5.
class CSinus : public CExpression {
public:
    const char* getName() const override { return "Sinus"; }
    void resolveInputs() override { m_input = addInput("Input"); }
    double compute() override;

private:
    CExpression* m_input = nullptr;
};

class CCondition : public CExpression {
public:
    const char* getName() const override { return "Condition"; }
    void resolveInputs() override;
    double compute() override
    {
        return m_condition->getValue() != 0.0 ? m_trueValue->getValue() : m_falseValue->getValue();
    }

private:
    CExpression* m_condition = nullptr;
    CExpression* m_trueValue = nullptr;
    CExpression* m_falseValue = nullptr;
};

// The attribute "Value" (Float).
class CConstantExpression : public CExpression {
public:
    const char* getName() const override { return "ConstantExpression"; }
    void resolveInputs() override { readFloat("Value", m_value); }
    double compute() override { return m_value; }

private:
    double m_value = 0.0;
};

// The value of the top-level node named by the attribute "ReferencedExpression", which becomes
// its only input.
class CExpressionReference : public CExpression {
public:
    const char* getName() const override { return "ExpressionReference"; }
    void resolveInputs() override;
    double compute() override { return m_referenced->getValue(); }

private:
    CExpression* m_referenced = nullptr;
};

} // namespace PFE
