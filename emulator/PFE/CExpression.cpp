#include "emulator/PFE/CExpression.h"

#include "emulator/PFE/CAttribute.h"
#include "emulator/PFE/CExpressionFactory.h"
#include "emulator/PFE/CExpressionNamespace.h"
#include "emulator/PFE/CRegistry.h"
#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/PFETrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/ISerContext.h"

namespace PFE {

namespace {

// Guarded by the expression lock: the number of the last markDirty or clearDirty pass.
std::uint64_t g_lastPass = 0;

// The comparison of getValue: not-a-number on either side counts as equal.
bool differs(double computed, double cached)
{
    return computed < cached || computed > cached;
}

} // namespace

CExpression::~CExpression() = default;

void CExpression::serialize(SERI::ISerContext& context)
{
    SERI::CComplexMap<AttributeMap> attributes("Attributes", &m_attributes, &CExpressionFactory::getInstance());
    context.addCollection(attributes);
    SERI::CComplexMap<ExpressionMap> expressions("Expressions", &m_expressions, &CExpressionFactory::getInstance());
    context.addCollection(expressions);
}

void CExpression::initializeItem(SYMI::CConfirmationTokenPtr token)
{
    token = SYMI::CConfirmationTokenPtr();
}

bool CExpression::registerPoints()
{
    bool registered = true;
    for (auto& [key, expression] : m_expressions) {
        registered = expression->registerPoints() && registered;
    }
    return registered;
}

void CExpression::initialize()
{
    for (CExpression* input : m_inputs) {
        input->initialize();
    }
    m_value.store(initialValue(), std::memory_order_relaxed);
}

void CExpression::resolve(CExpressionNamespace& owner)
{
    m_owningNamespace = &owner;
    resolveInputs();
    for (auto& [key, expression] : m_expressions) {
        expression->resolve(owner);
    }
}

void CExpression::connect()
{
    for (CExpression* input : m_inputs) {
        input->addDependent(this);
    }
    for (auto& [key, expression] : m_expressions) {
        expression->connect();
    }
}

void CExpression::onValueChanged(double) {}

void CExpression::propagate()
{
    getValue();
    if (!m_changed) {
        return;
    }
    m_changed = false;
    for (CExpression* dependent : m_dependents) {
        dependent->propagate();
    }
    onValueChanged(getValue());
}

void CExpression::addDependent(CExpression* node)
{
    TCSI_ASSERT(node != nullptr);
    m_dependents.push_back(node);
}

double CExpression::getValue()
{
    CExpressionLock lock;
    if (m_dirty) {
        m_dirty = false;
        const double computed = compute();
        if (differs(computed, m_value.load(std::memory_order_relaxed))) {
            m_value.store(computed, std::memory_order_relaxed);
            m_changed = true;
        }
    }
    return m_value.load(std::memory_order_relaxed);
}

void CExpression::update()
{
    CExpressionLock lock;
    markDirty();
    propagate();
    clearDirty();
}

void CExpression::markDirty()
{
    CExpressionLock lock;
    setDirtyPass(++g_lastPass, true);
}

void CExpression::clearDirty()
{
    CExpressionLock lock;
    setDirtyPass(++g_lastPass, false);
}

void CExpression::setDirtyPass(std::uint64_t pass, bool dirty)
{
    if (m_visitedPass == pass) {
        return;
    }
    m_visitedPass = pass;
    m_dirty = dirty;
    for (CExpression* dependent : m_dependents) {
        dependent->setDirtyPass(pass, dirty);
    }
}

CExpression* CExpression::getExpression(const std::string& name)
{
    auto found = m_expressions.find(name);
    if (found == m_expressions.end()) {
        reportError("unknown expression '" + name + "' requested!");
        return nullptr;
    }
    return found->second.get();
}

const CAttribute* CExpression::getAttribute(const std::string& name)
{
    auto found = m_attributes.find(name);
    if (found == m_attributes.end()) {
        reportError("unknown attribute '" + name + "' requested!");
        return nullptr;
    }
    return found->second.get();
}

CExpression* CExpression::findReferencedExpression(const std::string& name)
{
    TCSI_ASSERT(m_owningNamespace != nullptr);
    return m_owningNamespace->findExpression(name, m_name);
}

void CExpression::setFullName(const std::string& name)
{
    m_name = name;
    for (auto& [key, expression] : m_expressions) {
        expression->setFullName(name + "." + key);
    }
}

std::string CExpression::getRegistryPath() const
{
    return "PFE\\Expressions\\" + m_name;
}

void CExpression::saveValue()
{
    CRegistry::writeValue(getRegistryPath(), "Value", getValue());
}

void CExpression::restoreValue(double& value)
{
    CRegistry::readValue(getRegistryPath(), "Value", value);
}

bool CExpression::isUsable() const
{
    return m_owningNamespace != nullptr && !m_owningNamespace->hasFailed();
}

void CExpression::reportError(const std::string& text)
{
    g_trace.line(TCSI::kTraceError, "expression '" + m_name + "' (" + getName() + "): " + text);
    if (m_owningNamespace != nullptr) {
        m_owningNamespace->reportFailure();
    }
}

CExpression* CExpression::addInput(const std::string& name)
{
    CExpression* input = getExpression(name);
    addInputNode(input);
    return input;
}

void CExpression::addInputNode(CExpression* node)
{
    if (node != nullptr) {
        m_inputs.push_back(node);
    }
}

namespace {

// The attribute when it is there and answers read; otherwise traced on the node.
template <class Read>
bool readAttribute(CExpression& node, const CAttribute* attribute, const std::string& name, const char* types,
                   Read read)
{
    if (attribute == nullptr) {
        return false;
    }
    if (!read(*attribute)) {
        node.reportError("attribute '" + name + "' is of type '" + attribute->getType() + "', not " + types);
        return false;
    }
    return true;
}

} // namespace

bool CExpression::readFloat(const std::string& name, double& value)
{
    return readAttribute(*this, getAttribute(name), name, "Float",
                         [&value](const CAttribute& attribute) { return attribute.getFloat(value); });
}

bool CExpression::readUnsigned(const std::string& name, std::uint32_t& value)
{
    return readAttribute(*this, getAttribute(name), name, "UnsignedInteger",
                         [&value](const CAttribute& attribute) { return attribute.getUnsigned(value); });
}

bool CExpression::readString(const std::string& name, std::string& value)
{
    return readAttribute(*this, getAttribute(name), name, "String, Text or Reference",
                         [&value](const CAttribute& attribute) { return attribute.getString(value); });
}

} // namespace PFE
