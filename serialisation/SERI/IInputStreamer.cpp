/*
 * Lets an attribute or object through to the format's read operation only while the status is
 * good, so after a failure the remaining declarations of an object pass without reading. Objects
 * read themselves by calling back into these entry operations. References met on the way are
 * collected in a list, and finishReferences reads their targets afterwards.
 */
#include "serialisation/SERI/IInputStreamer.h"

#include "framework/BTI/CByteBlock.h"
#include "serialisation/SERI/FixedPoint.h"
#include "serialisation/SERI/IReference.h"

namespace SERI {

const std::uint8_t* IInputStreamer::viewRaw(std::uint32_t& size)
{
    size = 0;
    return nullptr;
}

void IInputStreamer::skipRaw(std::uint32_t length)
{
    std::uint8_t scratch[256];
    while (length > 0) {
        // A length of 600 is read as 256, 256 and 88 bytes.
        const std::uint32_t part = length < 256 ? length : 256;
        readRaw(scratch, part);
        length -= part;
    }
}

bool IInputStreamer::takeRaw(BTI::CByteBlock& bytes, const char* name)
{
    bytes.clear();
    char block[kRawBlockSize];
    while (isGood()) {
        // readRaw returns no count, so the bytes received are measured by how far the position
        // moved.
        const std::int32_t before = getCurrentPos();
        readRaw(reinterpret_cast<std::uint8_t*>(block), kRawBlockSize);
        const std::int32_t count = getCurrentPos() - before;
        if (count > 0 && !bytes.append(block, static_cast<std::size_t>(count))) {
            bytes.shrinkToFit();
            fail(kStreamReadWriteError, name);
            return false;
        }
        // A short block is the end of the input (the reader traces that it met the end).
        if (count < static_cast<std::int32_t>(kRawBlockSize)) {
            // 5000 bytes come as 2048, 2048 and 904; exactly 4096 need a third read that yields
            // nothing.
            break;
        }
    }
    bytes.shrinkToFit();
    return true;
}

void IInputStreamer::streamObject(ISerializable& object)
{
    if (getStatus() == kStreamGood) {
        readObject(object);
    }
}

void IInputStreamer::streamComplex(CComplexAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        readComplexAttribute(attribute);
    }
}

void IInputStreamer::streamCollection(ICollectionAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        readCollection(attribute);
    }
}

void IInputStreamer::streamComplexType(IComplexType& object)
{
    if (getStatus() == kStreamGood) {
        readComplexType(object);
    }
}

void IInputStreamer::streamSimple(ISimpleAttribute& attribute)
{
    if (getStatus() == kStreamGood) {
        readSimpleAttribute(attribute);
    }
}

void IInputStreamer::finishReferences()
{
    ReferenceList* list = getReferences();
    if (list == nullptr) {
        return;
    }
    // By index, as the writer walks: reading a target may append the references it declares.
    for (std::size_t i = getFinishedReferenceCount(); i < list->size() && getStatus() == kStreamGood; ++i) {
        IReference* reference = (*list)[i];
        // Counted before the target is read, so that another call, even one made during that read,
        // starts after this reference instead of reading it twice.
        setFinishedReferenceCount(i + 1);
        IComplexType* target = reference->createTarget();
        if (target != nullptr) {
            streamComplexType(*target);
        }
        // Runs even when reading the target failed; the loop condition then ends the pass, leaving
        // later references without a target.
        reference->setTarget(target);
    }
}

void IInputStreamer::readFixed(std::int32_t& fixed)
{
    // The initial 0 is what a failed read leaves behind. A value of -1.5 is stored as -3072.
    double value = 0.0;
    readDouble(value);
    fixed = doubleToFixed(value);
}

void IInputStreamer::readObject(ISerializable& object)
{
    // The object picks the sequence: a complex type's readFrom runs serialize, whose attributes
    // return through the stream operations above.
    object.readFrom(*this);
}

} // namespace SERI
