#include "stitch_processor/USP/supply/CElementTreePacker.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/ClassCreators.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CPatternReference.h"
#include "stitch_processor/USP/supply/CPropertyLayerStreamer.h"
#include "stitch_processor/USP/elements/CStrictComplexCollection.h"
#include "stitch_processor/USP/elements/IElementFactory.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/elements/WalkBounds.h"

#include <memory>
#include <string>

namespace USP {

namespace {

constexpr const char* kPackerLayerCollection = "Properties";

// Every element of the tree, stitch points included, in pre-order.
template <class Visit>
void visitPackedTree(AElement* element, const Visit& visit)
{
    if (element == nullptr) {
        return;
    }
    visit(*element);
    for (std::int32_t index = 0; index < element->getChildCount(); ++index) {
        visitPackedTree(element->getChild(index).get(), visit);
    }
}

// The global class factory's creator: always the one packer (see NOTE 1).
std::unique_ptr<SERI::IComplexType> createElementTreePacker()
{
    return std::unique_ptr<SERI::IComplexType>(CElementTreePacker::getInstance());
}

void tracePackerReadFailure(const char* what)
{
    g_trace.line(TCSI::kTraceError, "USP::CElementTreePacker: a stored combination could not be read: ", what);
}

// Registered at static initialisation, as the classes the global factory creates are.
const bool g_elementTreePackerRegistered = (CElementTreePacker::registerClass(), true);

// The user's stitch folders keep stored combinations; the storage takes a factory entry's import
// file in through a packer of its own when a backup copies the entry's stored bytes.
const bool g_userClassesRegistered =
    (PLAI::registerClassCreator("Personal", &CElementTreePacker::createDetached),
     PLAI::registerClassCreator("MyCombination", &CElementTreePacker::createDetached), true);

} // namespace

CElementTreePacker::~CElementTreePacker()
{
    deleteReferences();
    m_combination = ElementPtr();
    forgetInstance(this);
}

void CElementTreePacker::registerClass()
{
    static const bool registered = SERI::CGlobalFactory::registerCreator("ElementTreePacker", &createElementTreePacker);
    static_cast<void>(registered);
}

std::unique_ptr<SERI::IComplexType> CElementTreePacker::createDetached()
{
    // See NOTE 4.
    const CElementTreePacker* shared = existingInstance();
    if (shared == nullptr || shared->m_elementFactory == nullptr) {
        return nullptr;
    }
    std::unique_ptr<SERI::IComplexType> made(new CElementTreePacker);
    auto* packer = static_cast<CElementTreePacker*>(made.get());
    packer->m_errorManager = shared->m_errorManager;
    packer->m_elementFactory = shared->m_elementFactory;
    packer->m_operandFactory = shared->m_operandFactory;
    return made;
}

void CElementTreePacker::serialize(SERI::ISerContext& context)
{
    if (!m_combination.isNull()) {
        SERI::CComplexAttribute combination("Combination", m_combination.get());
        context.addComplex(combination);
    }
    CStrictComplexCollection<std::vector<CPatternReference*>> references("PatternReference", &m_references,
                                                                         m_elementFactory);
    context.addCollection(references);
}

SERI::IOutputStreamer& CElementTreePacker::writeTo(SERI::IOutputStreamer& streamer)
{
    SERI::ISerContext& context = streamer.getContext();
    if (m_combination.isNull()) {
        g_trace.line(TCSI::kTraceError, "USP::CElementTreePacker: no combination to store");
        streamer.fail(SERI::kStreamFormatError, getName());
        streamer.endObject();
        return streamer;
    }
    // A pattern may have got its object id after its reference was made (see NOTE 2).
    for (CPatternReference* reference : m_references) {
        reference->setTarget(reference->getTarget());
    }
    serialize(context);
    streamer.finishReferences();
    CPropertyLayerStreamer temporary("UserProperties", m_combination, PARI::CParameter::eTemporaryLayer);
    context.addCollection(temporary);
    streamer.endObject();
    return streamer;
}

SERI::IInputStreamer& CElementTreePacker::readFrom(SERI::IInputStreamer& streamer)
{
    reset();
    TCSI_ASSERT(m_elementFactory != nullptr);
    m_combination = m_elementFactory->createCombination();
    SERI::ISerContext& context = streamer.getContext();
    serialize(context);
    if (streamer.getStatus() != SERI::kStreamGood) {
        tracePackerReadFailure("the combination or its pattern references");
        streamer.endObject();
        return streamer;
    }
    streamer.finishReferences();
    for (std::size_t index = 0; index < m_references.size(); ++index) {
        if (m_references[index]->getTarget() == nullptr && streamer.getStatus() == SERI::kStreamGood) {
            tracePackerReadFailure(("pattern " + std::to_string(index) + " is missing").c_str());
            streamer.fail(SERI::kStreamFormatError, getName());
        }
    }
    if (streamer.getStatus() != SERI::kStreamGood) {
        // The patterns read stay with their references until the next reset.
        tracePackerReadFailure("its patterns");
        streamer.endObject();
        return streamer;
    }
    updateCombinationChildren();
    m_combination->initializeLinks();
    CPropertyLayerStreamer temporary("UserProperties", m_combination, PARI::CParameter::eTemporaryLayer);
    context.addCollection(temporary);
    streamer.endObject();
    if (streamer.getStatus() != SERI::kStreamGood) {
        tracePackerReadFailure("the settings of its elements");
        return streamer;
    }
    // See NOTE 3.
    if (const std::string fault = walkbounds::findUnusableValue(*m_combination); !fault.empty()) {
        g_trace.line(TCSI::kTraceError,
                     "USP::CElementTreePacker: a stored combination cannot be used: ", fault.c_str());
        streamer.fail(SERI::kStreamFormatError, getName());
    }
    return streamer;
}

void CElementTreePacker::clearLayer(std::int32_t layer)
{
    PARI::CReadParamSet changed;
    visitPackedTree(m_combination.get(),
                    [layer, &changed](AElement& element) { element.clearParameterLayer(layer, changed); });
}

ElementPtr CElementTreePacker::getPattern(std::int32_t index) const
{
    return m_combination.isNull() ? ElementPtr() : m_combination->getChild(index);
}

ElementPtr CElementTreePacker::getPatternCopy(std::int32_t index) const
{
    const ElementPtr pattern = getPattern(index);
    return pattern.isNull() ? ElementPtr() : pattern->makeDeepCopy();
}

void CElementTreePacker::packLayer(std::int32_t layer, std::string& bytes)
{
    if (m_combination.isNull()) {
        return;
    }
    bytes.clear();
    SERI::CBinaryBufferWriter writer(bytes);
    SERI::CObj2ByteStream output(&writer, nullptr);
    CPropertyLayerStreamer properties(kPackerLayerCollection, m_combination, layer);
    output.streamCollection(properties);
    output.flush();
}

bool CElementTreePacker::unpackLayer(std::int32_t layer, const std::string& bytes)
{
    if (m_combination.isNull()) {
        return false;
    }
    std::string before;
    packLayer(layer, before);
    if (!readLayer(layer, bytes)) {
        return false;
    }
    // See NOTE 3.
    const std::string fault = walkbounds::findUnusableValue(*m_combination);
    if (fault.empty()) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, "USP::CElementTreePacker: stored settings cannot be used: ", fault.c_str());
    clearLayer(layer);
    readLayer(layer, before);
    return false;
}

bool CElementTreePacker::readLayer(std::int32_t layer, const std::string& bytes)
{
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    SERI::CByteStream2Obj input(&reader, nullptr);
    CPropertyLayerStreamer properties(kPackerLayerCollection, m_combination, layer);
    input.streamCollection(properties);
    return input.getStatus() == SERI::kStreamGood;
}

void CElementTreePacker::preparePatternReferences()
{
    deleteReferences();
    if (m_combination.isNull()) {
        return;
    }
    TCSI_ASSERT(m_elementFactory != nullptr);
    for (std::int32_t index = 0; index < m_combination->getChildCount(); ++index) {
        CPatternReference* reference = m_elementFactory->createPatternReference().release();
        m_references.push_back(reference);
        reference->setTarget(m_combination->getChild(index).get());
    }
}

void CElementTreePacker::reset()
{
    m_combination = ElementPtr();
    deleteReferences();
}

void CElementTreePacker::setCombination(const ElementPtr& combination)
{
    // Held before the reset lets go of it, in case the caller hands in the held one.
    const ElementPtr held = combination;
    reset();
    m_combination = held;
    preparePatternReferences();
}

void CElementTreePacker::transferTempToUser()
{
    visitPackedTree(m_combination.get(), [](AElement& element) {
        PARI::CRwParamSet* set = element.getProperties();
        if (set == nullptr) {
            return;
        }
        PARI::IParameterSet::Iterator at;
        for (set->begin(at); set->hasNext(at);) {
            const PARI::ParameterPtr parameter = set->getNext(at);
            if (parameter->hasLayerValue(PARI::CParameter::eTemporaryLayer)) {
                parameter->setUserValue(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->clone());
            }
        }
    });
}

void CElementTreePacker::updateCombinationChildren()
{
    if (m_combination.isNull()) {
        return;
    }
    m_combination->clearChildren();
    for (const CPatternReference* reference : m_references) {
        if (!reference->getPattern().isNull()) {
            m_combination->addChild(reference->getPattern());
        }
    }
}

const CPatternReference* CElementTreePacker::getPatternReference(std::int32_t index) const
{
    if (index < 0 || index >= getPatternReferenceCount()) {
        return nullptr;
    }
    return m_references[static_cast<std::size_t>(index)];
}

void CElementTreePacker::deleteReferences()
{
    for (CPatternReference* reference : m_references) {
        delete reference;
    }
    m_references.clear();
}

} // namespace USP

// NOTE 1: the class factory's callers own what it makes, but there is one packer. A caller that
// creates "ElementTreePacker" by name gets the singleton and must let the pointer go without
// deleting it; should it delete it all the same, the packer withdraws itself as the instance in
// its destructor, so the next request makes a new one instead of reaching freed memory.
//
// NOTE 2: a store that gives a pattern stored for the first time a new object id does so while
// the pattern is written (the reference pass comes after the references). Taking the targets'
// ids again before writing keeps the references in step with patterns whose ids were given since
// the combination was set.
//
// NOTE 3: a stitch whose values no walk can use (a negative repeat count, repetitions that
// would make a snapshot of hundreds of thousands of stitches, a step of no number or of metres)
// is refused as a stitch that does not read: a factory stitch is then mended from its factory
// copy, a stitch of the user's is refused at its selection, and the stitch selected before stays.
// Stored settings with such a value are dropped whole: the layer keeps the values it had before.
//
// NOTE 4: a backup copies the stored combinations of the user's folders byte for byte, on its own
// thread, while the sewing controller goes on with the one packer. A factory combination that was
// never loaded is still its import file and has no stored bytes yet, so the storage takes it in
// first through a packer made here: a packer of its own, with the package's factories, owned and
// deleted by the storage. Before the package is set up there are no factories and none is made.
