/*
 * Keeps parameters in a map by id and relays their changes to the set's observers. While it has
 * observers, the set registers itself as a callback on the parameters it holds; a parameter that
 * leaves loses that callback first, since it may outlive the set. The set operations select by id
 * and hand on the parameters themselves, whereas copyTo inserts clones. CMapStreamer streams the
 * map as a collection of "Element" entries and rebuilds it through insert.
 */
#include "parameters/PARI/IParameterSet.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/PariTrace.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CObj2XMLStreamer.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <string>

namespace PARI {

// Copies the base classes alone: the new set starts without parameters or observers, and copyTo is
// what fills a set.
IParameterSet::IParameterSet(const IParameterSet& other) : SERI::IComplexType(other), CParameter::CParameterCB(other) {}

IParameterSet::~IParameterSet()
{
    clear();
}

void IParameterSet::serialize(SERI::ISerContext& context)
{
    CMapStreamer content("Content", this);
    context.addCollection(content);
    if (hasObservers()) {
        registerOnParameters();
    }
}

void IParameterSet::insert(const ParameterPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    // The index operator creates a null slot for a new id, which the test below tells apart from a
    // replacement. Inserting the same object again keeps its callback.
    ParameterPtr& slot = m_content[parameter->getId()];
    if (!slot.isNull() && slot.get() != parameter.get()) {
        // The replaced parameter may outlive the set: it must not call it any more (see NOTE 1).
        slot->removeCallback(this);
    }
    slot = parameter;
    if (hasObservers()) {
        parameter->addCallback(this);
    }
}

// The raw pointer takes no count and is good only while something still holds the parameter.
CParameter* IParameterSet::find(std::uint16_t id) const
{
    auto found = m_content.find(id);
    return found != m_content.end() ? found->second.get() : nullptr;
}

CParameter* IParameterSet::next(Iterator& iterator) const
{
    if (iterator == m_content.end()) {
        return nullptr;
    }
    CParameter* parameter = iterator->second.get();
    ++iterator;
    return parameter;
}

// Ids are 16 bits wide, so -1 in the wider return type cannot be mistaken for one.
std::int32_t IParameterSet::getNextId(Iterator& iterator) const
{
    if (iterator == m_content.end()) {
        return -1;
    }
    const std::int32_t id = iterator->first;
    ++iterator;
    return id;
}

std::int32_t IParameterSet::countWithLayer(std::int32_t layer) const
{
    return static_cast<std::int32_t>(std::count_if(
        m_content.begin(), m_content.end(), [layer](const auto& entry) { return entry.second->hasLayerValue(layer); }));
}

void IParameterSet::clear()
{
    // Done whether or not there are observers now, because removeObserver leaves the set's
    // callbacks on the parameters.
    for (auto& entry : m_content) {
        entry.second->removeCallback(this);
    }
    // Released after the walk: a parameter's last release must not run into the map.
    Content released;
    released.swap(m_content);
}

void IParameterSet::removeParameter(std::uint16_t id)
{
    auto found = m_content.find(id);
    if (found == m_content.end()) {
        return;
    }
    // This copy keeps the parameter alive through the erase, so that a last release comes after
    // the map has settled.
    const ParameterPtr parameter = found->second;
    parameter->removeCallback(this);
    m_content.erase(found);
}

void IParameterSet::copyTo(IParameterSet& dest) const
{
    // Without this test, clearing dest would empty the source as well.
    if (&dest == this) {
        return;
    }
    dest.clear();
    for (const auto& entry : m_content) {
        dest.insert(entry.second->clone());
    }
}

// The text is emptied first, not appended to. On false it may hold only part of the output.
bool IParameterSet::toXmlString(std::string& text)
{
    text.clear();
    SERI::CStringBufferWriter writer(text);
    SERI::CObj2XMLStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(*this);
    return streamer.getStatus() == SERI::kStreamGood;
}

// The callers clear result before they read their sources, so a result that is also a source would
// lose its content. A null other leaves just the test against this set.
void IParameterSet::checkResult(const IParameterSet* other, const IParameterSet& result) const
{
    TCSI_ASSERT(&result != this && &result != other);
}

// Ids 1, 2, 3 here and 2, 3, 4 in other give 1 and 4.
void IParameterSet::getSymmetricDifference(const IParameterSet& other, IParameterSet& result) const
{
    checkResult(&other, result);
    result.clear();
    for (const auto& entry : m_content) {
        if (!other.contains(entry.first)) {
            result.addParameter(entry.second);
        }
    }
    for (const auto& entry : other.m_content) {
        if (!contains(entry.first)) {
            result.addParameter(entry.second);
        }
    }
}

// Ids alone decide the match; the parameters in result are those of this set, not other's.
void IParameterSet::getIntersection(const IParameterSet& other, IParameterSet& result) const
{
    checkResult(&other, result);
    result.clear();
    for (const auto& entry : m_content) {
        if (other.contains(entry.first)) {
            result.addParameter(entry.second);
        }
    }
}

// For an id in both sets this set's parameter wins, because its content goes in first.
void IParameterSet::getUnion(const IParameterSet& other, IParameterSet& result) const
{
    checkResult(&other, result);
    result.clear();
    for (const auto& entry : m_content) {
        result.addParameter(entry.second);
    }
    for (const auto& entry : other.m_content) {
        if (!result.contains(entry.first)) {
            result.addParameter(entry.second);
        }
    }
}

void IParameterSet::getUserLayerParameters(IParameterSet& result) const
{
    checkResult(nullptr, result);
    result.clear();
    for (const auto& entry : m_content) {
        if (entry.second->hasLayerValue(CParameter::eUserLayer)) {
            result.addParameter(entry.second);
        }
    }
}

void IParameterSet::addObserver(CParameter::CParameterCB* observer)
{
    if (observer == nullptr) {
        return;
    }
    m_observers.add(observer);
    registerOnParameters();
}

// The set stays registered on its parameters even when the last observer leaves; their changes
// then reach an empty list.
void IParameterSet::removeObserver(CParameter::CParameterCB* observer)
{
    m_observers.remove(observer);
}

void IParameterSet::registerOnParameters()
{
    for (auto& entry : m_content) {
        entry.second->addCallback(this);
    }
}

void IParameterSet::onParameterChanged(CParameter* parameter)
{
    m_observers.notify(parameter);
}

// ---- IParameterSet::CMapStreamer -------------------------------------------------------------

IParameterSet::CMapStreamer::CMapStreamer(const char* name, IParameterSet* set)
    : SERI::ICollectionAttribute(name, set != nullptr ? set->getCount() : 0), m_set(set)
{
    TCSI_ASSERT(set != nullptr);
}

SERI::IInputStreamer& IParameterSet::CMapStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    m_set->clear();
    std::int32_t read = 0;
    while (read < getCount() && streamer.isGood()) {
        // A fresh pointer for each element: the null test below would miss a refused element if
        // the previous parameter were still in it.
        ParameterPtr parameter;
        CParameter::CStreamer element(&parameter);
        SERI::CComplexAttribute attribute("Element", &element);
        streamer.getContext().addComplex(attribute);
        streamer.endObject();
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        // Counts elements taken from the stream, not parameters kept: three elements with one
        // repeated id give 3 here and two parameters in the set. An element that broke the stream
        // is not counted.
        ++read;
        // An element the parameter streamer refused (traced there) is left out.
        if (parameter.isNull()) {
            continue;
        }
        // The first parameter of an id stays; insert alone would replace it with the later one.
        if (m_set->contains(parameter->getId())) {
            g_trace.line(TCSI::kTraceWarning, "ParameterSet: a second parameter of the id ",
                         std::to_string(parameter->getId()).c_str(), " is left out");
            continue;
        }
        m_set->insert(parameter);
    }
    endRead(read, "ParameterSet");
    return streamer;
}

SERI::IOutputStreamer& IParameterSet::CMapStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    for (const auto& entry : m_set->m_content) {
        // The element streamer takes the address of a non-const pointer, which the const map entry
        // cannot give, so it gets a local copy that shares the parameter.
        ParameterPtr parameter = entry.second;
        CParameter::CStreamer element(&parameter);
        SERI::CComplexAttribute attribute("Element", &element);
        streamer.getContext().addComplex(attribute);
        streamer.endObject();
    }
    return streamer;
}

} // namespace PARI

// NOTE 1: A parameter that another of the same id replaces in the set leaves the set like one
// that is removed: without the set's callback, so that it never calls a set that may be gone by
// the time the parameter changes next.
