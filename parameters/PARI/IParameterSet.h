#pragma once
// A collection of parameters keyed by id, at most one per id, in ascending id order. The set
// holds one reference on each of its parameters. While anybody observes the set, it is a callback
// of every parameter it holds and passes each change on to its observers. Two kinds:
// CRwParamSet owns private copies it may change, CReadParamSet shares the parameters it is
// filled from. Streamed as "ParameterSet" with the collection "Content". A set carries no lock:
// it belongs to the thread of the component that owns it.
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CParameterCBList.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <map>
#include <string>

namespace PARI {

class IParameterSet : public SERI::IComplexType, public CParameter::CParameterCB {
public:
    using Content = std::map<std::uint16_t, ParameterPtr>;
    // A position in the set, visiting the parameters in ascending id order.
    using Iterator = Content::const_iterator;

    class CMapStreamer;

    // Clears the set: it leaves every parameter it holds.
    ~IParameterSet() override;

    const char* getName() const override { return "ParameterSet"; }
    // Declares "Content"; after it was read, the set registers on its parameters when it has
    // observers.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Adds one parameter in place of one of the same id: CRwParamSet a clone, CReadParamSet the
    // parameter itself. An empty pointer is a programming error (assertion).
    virtual void addParameter(const ParameterPtr& parameter) = 0;

    // Each empties result and fills it with result's addParameter, in ascending id order; a
    // result that is this set or other is a programming error (assertion).
    // The parameters whose id is in only one of the two sets: this set's, then other's.
    virtual void getSymmetricDifference(const IParameterSet& other, IParameterSet& result) const;
    // This set's parameters whose id is in other too.
    virtual void getIntersection(const IParameterSet& other, IParameterSet& result) const;
    // All of this set's parameters, then other's whose id this set lacks.
    virtual void getUnion(const IParameterSet& other, IParameterSet& result) const;
    // This set's parameters that hold a USER value.
    virtual void getUserLayerParameters(IParameterSet& result) const;
    // Takes other's parameters in place of this set's, keeping this set's parameters whose id
    // other lacks; replacedOut receives this set's parameters that other replaced.
    virtual void merge(const IParameterSet& other, IParameterSet& replacedOut) = 0;

    // Passes the change on to every observer, in order of registration.
    void onParameterChanged(CParameter* parameter) override;

    void begin(Iterator& iterator) const { iterator = m_content.begin(); }
    bool hasNext(const Iterator& iterator) const { return iterator != m_content.end(); }
    // The id at the iterator, which moves on; -1 at the end.
    std::int32_t getNextId(Iterator& iterator) const;
    bool contains(std::uint16_t id) const { return m_content.count(id) != 0; }
    // The parameter of that id, or null; the set keeps it.
    const CParameter* findParameter(std::uint16_t id) const { return find(id); }
    std::int32_t getCount() const { return static_cast<std::int32_t>(m_content.size()); }
    // The parameters that hold a value in the layer itself.
    std::int32_t countWithLayer(std::int32_t layer) const;
    // Leaves every parameter (its callback goes, its reference is released) in ascending id
    // order; the observers stay.
    void clear();
    // Leaves the parameter of that id; nothing for an absent id.
    void removeParameter(std::uint16_t id);
    // Empties dest, then puts a clone of each parameter of this set into it.
    void copyTo(IParameterSet& dest) const;
    // Replaces text with the set written as one top-level object of the indented XML dialect of
    // the PC link; false when the writer failed.
    bool toXmlString(std::string& text);

    // A callback is kept once, in order of registration; null is ignored. Adding one registers
    // the set on every parameter it holds; removing one leaves the set registered.
    void addObserver(CParameter::CParameterCB* observer);
    void removeObserver(CParameter::CParameterCB* observer);
    bool hasObservers() const { return !m_observers.isEmpty(); }

protected:
    IParameterSet() = default;
    // A new set holds no parameters and has no observers; a copy is made by the kinds' own
    // constructors.
    IParameterSet(const IParameterSet& other);
    IParameterSet& operator=(const IParameterSet&) = delete;

    // Puts the parameter into the set in place of one of the same id (which leaves the set);
    // null is ignored. Registers the set on it when the set has observers.
    void insert(const ParameterPtr& parameter);
    // The parameter of that id, or null.
    CParameter* find(std::uint16_t id) const;
    const Content& content() const { return m_content; }
    static const Content& contentOf(const IParameterSet& set) { return set.m_content; }
    // The parameter at the iterator, which moves on; null at the end.
    CParameter* next(Iterator& iterator) const;
    // Asserts that result is neither this set nor other.
    void checkResult(const IParameterSet* other, const IParameterSet& result) const;
    void registerOnParameters();

private:
    std::uint16_t m_objectId = 0;
    Content m_content;
    CParameterCBList m_observers;
};

// The collection attribute "Content" over a set: each parameter an "Element" streamed by the
// parameter's own streamer. Reading empties the set first; of two elements of one id the first
// stays. Lives for one serialize call.
class IParameterSet::CMapStreamer : public SERI::ICollectionAttribute {
public:
    CMapStreamer(const char* name, IParameterSet* set);

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

private:
    IParameterSet* m_set;
};

} // namespace PARI
