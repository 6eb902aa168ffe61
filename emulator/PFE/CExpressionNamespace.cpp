#include "emulator/PFE/CExpressionNamespace.h"

#include "emulator/PFE/CExpressionFactory.h"
#include "emulator/PFE/PFETrace.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace PFE {

namespace {

// Reads the namespace from the input; false, traced, when the input is not in order.
bool readNamespace(SERI::CTextFileInput& input, CExpressionNamespace& expressions, const std::string& what)
{
    if (!input.isGood()) {
        g_trace.line(TCSI::kTraceError, "expression namespace '" + what + "' cannot be opened");
        return false;
    }
    input.streamComplexType(expressions);
    if (input.getStatus() != SERI::kStreamGood) {
        g_trace.line(TCSI::kTraceError, "expression namespace '" + what + "' cannot be read");
        return false;
    }
    return true;
}

// Every node of the tree below the node, the node first.
void collect(CExpression& node, std::vector<CExpression*>& nodes)
{
    nodes.push_back(&node);
    for (auto& [key, expression] : node.getSubExpressions()) {
        collect(*expression, nodes);
    }
}

} // namespace

CExpressionNamespace::~CExpressionNamespace() = default;

void CExpressionNamespace::serialize(SERI::ISerContext& context)
{
    SERI::CComplexMap<CExpression::ExpressionMap> expressions("Expressions", &m_expressions,
                                                              &CExpressionFactory::getInstance());
    context.addCollection(expressions);
}

bool CExpressionNamespace::load(const std::string& fileName, const std::string& folder)
{
    m_source = folder + "\\" + fileName;
    if (FSAI::IAbstractFactory::getInstance() == nullptr) {
        // No file access (a network built on its own, as in tests): the file counts as not found.
        g_trace.line(TCSI::kTraceError, "expression namespace '" + m_source + "' cannot be opened");
        return false;
    }
    SERI::CTextFileInput input(fileName, folder, SERI::kFormatByName, false);
    return readNamespace(input, *this, m_source);
}

bool CExpressionNamespace::load(const ReaderPtr& reader, const std::string& what)
{
    m_source = what;
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    return readNamespace(input, *this, m_source);
}

bool CExpressionNamespace::prepare()
{
    for (auto& [key, expression] : m_expressions) {
        expression->setFullName(key);
    }
    for (auto& [key, expression] : m_expressions) {
        expression->resolve(*this);
    }
    if (m_failed) {
        g_trace.line(TCSI::kTraceError, "expression namespace refused: nodes could not be resolved");
        return false;
    }
    if (!checkItemIds()) {
        g_trace.line(TCSI::kTraceError, "expression namespace refused: output items share an item id");
        return false;
    }
    for (auto& [key, expression] : m_expressions) {
        expression->connect();
    }
    if (!checkInputRelation()) {
        m_failed = true;
        return false;
    }
    for (auto& [key, expression] : m_expressions) {
        expression->initialize();
    }
    bool registered = true;
    for (bool clones : {false, true}) {
        for (auto& [key, expression] : m_expressions) {
            if (expression->getCloneSource().empty() != clones) {
                registered = expression->registerPoints() && registered;
            }
        }
    }
    if (!registered) {
        m_failed = true;
        g_trace.line(TCSI::kTraceError, "expression namespace refused: points could not be registered");
    }
    return registered;
}

bool CExpressionNamespace::checkItemIds()
{
    // The item id names the control of an output item in the control window and the messages
    // between them; a second output item of the same id would have no control of its own.
    std::unordered_map<std::string, std::string> owners;
    for (auto& [key, expression] : m_expressions) {
        const std::string itemId = expression->getItemId();
        if (itemId.empty() || expression->isInput()) {
            continue;
        }
        auto [owner, added] = owners.emplace(itemId, key);
        if (!added) {
            expression->reportError("item id '" + itemId + "' is given to output item '" + owner->second + "' already");
        }
    }
    return !m_failed;
}

bool CExpressionNamespace::checkInputRelation()
{
    std::vector<CExpression*> nodes;
    for (auto& [key, expression] : m_expressions) {
        collect(*expression, nodes);
    }
    // Depth-first over the inputs without recursion: 1 on the current path, 2 done. A node is
    // done after all its inputs, so its paths (itself, then every path of each input) are
    // counted then, saturating just above the bound.
    static constexpr std::uint64_t kSaturated = kMaxInitialisationPaths + 1;
    auto add = [](std::uint64_t a, std::uint64_t b) { return std::min(kSaturated, a + b); };
    std::unordered_map<CExpression*, int> state;
    std::unordered_map<CExpression*, std::uint64_t> paths;
    for (CExpression* start : nodes) {
        if (state[start] != 0) {
            continue;
        }
        std::vector<std::pair<CExpression*, std::size_t>> path{{start, 0}};
        state[start] = 1;
        while (!path.empty()) {
            auto& [node, next] = path.back();
            if (next == node->getInputs().size()) {
                std::uint64_t count = 1;
                for (CExpression* input : node->getInputs()) {
                    count = add(count, paths[input]);
                }
                paths[node] = count;
                state[node] = 2;
                path.pop_back();
                continue;
            }
            CExpression* input = node->getInputs()[next++];
            const int seen = state[input];
            if (seen == 1) {
                g_trace.line(TCSI::kTraceError, "expression namespace refused: expression '" + input->getFullName() +
                                                    "' is an input of itself (through '" + node->getFullName() + "')");
                return false;
            }
            if (seen == 0) {
                state[input] = 1;
                path.emplace_back(input, 0);
            }
        }
    }
    m_initialisationPaths = 0;
    for (auto& [key, expression] : m_expressions) {
        m_initialisationPaths = add(m_initialisationPaths, paths[expression.get()]);
    }
    if (m_initialisationPaths > kMaxInitialisationPaths) {
        g_trace.line(TCSI::kTraceError,
                     "expression namespace '" + m_source + "' refused: its nodes are initialised on " + "more than " +
                         std::to_string(kMaxInitialisationPaths) + " paths (inputs shared over and over)");
        return false;
    }
    return true;
}

void CExpressionNamespace::initializeItems(SYMI::CConfirmationTokenPtr token)
{
    for (auto& [name, output] : m_expressions) {
        const std::string itemId = output->getItemId();
        if (itemId.empty() || output->isInput()) {
            continue;
        }
        output->initializeItem(token);
        for (auto& [inputName, input] : m_expressions) {
            if (input->isInput() && input->getItemId() == itemId) {
                input->initializeItem(token);
            }
        }
    }
}

CExpression* CExpressionNamespace::findExpression(const std::string& name, const std::string& from)
{
    const std::string asker = from.empty() ? std::string() : "expression '" + from + "': ";
    auto found = m_expressions.find(name);
    if (found == m_expressions.end()) {
        g_trace.line(TCSI::kTraceError, asker + "unknown expression '" + name + "' requested!");
        m_failed = true;
        return nullptr;
    }
    if (!found->second->getCloneSource().empty()) {
        g_trace.line(TCSI::kTraceError, asker + "you must not use cloned expression '" + name + "' !");
        m_failed = true;
        return nullptr;
    }
    return found->second.get();
}

} // namespace PFE
