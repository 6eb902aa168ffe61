#include "serialisation/SERI/IOutputStreamer.h"

#include "serialisation/SERI/FixedPoint.h"
#include "serialisation/SERI/IReference.h"

namespace SERI {

void IOutputStreamer::streamObject(ISerializable& object)
{
    if (getStatus() == kStreamGood) {
        writeObject(object);
    }
}

void IOutputStreamer::streamComplex(CComplexAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        writeComplexAttribute(attribute);
    }
}

void IOutputStreamer::streamCollection(ICollectionAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        writeCollection(attribute);
    }
}

void IOutputStreamer::streamComplexType(IComplexType& object)
{
    if (getStatus() == kStreamGood) {
        writeComplexType(object);
    }
}

void IOutputStreamer::streamSimple(ISimpleAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        writeSimpleAttribute(attribute);
    }
}

void IOutputStreamer::finishReferences()
{
    ReferenceList* list = getReferences();
    if (list == nullptr) {
        return;
    }
    // By index: writing a target may append the references it declares (see NOTE 1).
    for (std::size_t i = getFinishedReferenceCount(); i < list->size() && getStatus() == kStreamGood; ++i) {
        setFinishedReferenceCount(i + 1);
        if (IComplexType* target = (*list)[i]->getTarget()) {
            streamComplexType(*target);
        }
    }
}

void IOutputStreamer::writeFixed(std::int32_t fixed)
{
    writeDouble(fixedToDouble(fixed));
}

void IOutputStreamer::writeObject(ISerializable& object)
{
    object.writeTo(*this);
}

} // namespace SERI

// NOTE 1: The walk visits the references that the written targets add, so objects referred to
// by referred objects follow too; readers walk the same way and so meet the same order. Objects
// that refer to each other in a ring would be written without end: the object models of this
// system refer only downwards (combinations to patterns, packers to parameter sets).
