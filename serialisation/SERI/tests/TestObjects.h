#pragma once
// Serialisable classes for the tests: a small leaf object, a class derived from it, another
// class of the same shape, the factory that creates them by name, a holder of two references and
// a chain of nodes.
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/tests/SeriTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace seritest {

// The number of test objects alive, so that tests see what was deleted.
inline int& liveObjects()
{
    static int count = 0;
    return count;
}

class CLeaf : public SERI::IComplexType {
public:
    CLeaf() { ++liveObjects(); }
    explicit CLeaf(std::int32_t v, std::string l = "") : value(v), label(std::move(l)) { ++liveObjects(); }
    CLeaf(const CLeaf& other) : SERI::IComplexType(other), value(other.value), label(other.label), id(other.id)
    {
        ++liveObjects();
    }
    ~CLeaf() override { --liveObjects(); }

    const char* getName() const override { return "CLeaf"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Value", value);
        SERI::addSimple(context, "Label", label);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    bool operator==(const CLeaf& other) const
    {
        return value == other.value && label == other.label && std::string(getName()) == other.getName();
    }

    std::int32_t value = 0;
    std::string label;
    std::uint16_t id = 0;
};

// A leaf of a derived class: kept wherever leaves are.
class CBranch : public CLeaf {
public:
    const char* getName() const override { return "CBranch"; }
};

// Same attributes as a leaf, but not a leaf.
class COther : public SERI::IComplexType {
public:
    COther() { ++liveObjects(); }
    ~COther() override { --liveObjects(); }
    const char* getName() const override { return "COther"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Value", value);
        SERI::addSimple(context, "Label", label);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}

    std::int32_t value = 0;
    std::string label;
};

// Knows "CLeaf", "CBranch" and "COther".
inline TestFactory& testFactory()
{
    static TestFactory factory = [] {
        TestFactory f;
        f.add("CLeaf", &SERI::creatorOf<CLeaf>);
        f.add("CBranch", &SERI::creatorOf<CBranch>);
        f.add("COther", &SERI::creatorOf<COther>);
        return f;
    }();
    return factory;
}

// The tokens of a leaf as an attribute's content.
inline Tokens leafTokens(std::int32_t value, const std::string& label)
{
    return {"simple Value", "long " + std::to_string(value), "end Value", "simple Label", "string " + label,
            "end Label"};
}

// Joins token lists.
inline Tokens join(std::initializer_list<Tokens> parts)
{
    Tokens all;
    for (const Tokens& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// An object with a value and two references of class R, "First" and "Second".
template <class R>
class CHolder : public SERI::IComplexType {
public:
    const char* getName() const override { return "CHolder"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Value", value);
        SERI::CComplexAttribute firstAttribute("First", &first);
        context.addComplex(firstAttribute);
        SERI::CComplexAttribute secondAttribute("Second", &second);
        context.addComplex(secondAttribute);
    }
    std::uint16_t getObjectId() const override { return id; }
    void setObjectId(std::uint16_t objectId) override { id = objectId; }

    std::int32_t value = 0;
    R first;
    R second;
    std::uint16_t id = 0;
};

// A chain of nodes, each holding the next as "Child"; every node of one chain has the class name
// of its root, and makes the nodes below it.
class CChainNode : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    explicit CChainNode(const char* name) : m_name(name) {}
    const char* getName() const override { return m_name; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute attribute("Child", &child, this);
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 0; }
    void setObjectId(std::uint16_t) override {}
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        return std::string(typeName) == m_name ? std::make_unique<CChainNode>(m_name) : nullptr;
    }

    std::unique_ptr<CChainNode> child;

private:
    const char* m_name;
};

} // namespace seritest
