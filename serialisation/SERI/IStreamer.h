#pragma once
// The common base of every streamer: the entry operations that contexts and attributes call,
// the status, the reference bookkeeping and the alias list. A streamer is made for one streaming
// operation, mostly as a local object, and used on the calling thread only.
#include "framework/MMU/CGenericRcPtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SERI {

class CComplexAttribute;
class ICollectionAttribute;
class IComplexType;
class IReference;
class ISerContext;
class ISerializable;
class ISimpleAttribute;

// A streamer's status; once it is not good, the entry operations do nothing.
enum StreamStatus : std::int32_t {
    kStreamGood = 1,
    // The typed writer failed, or the input ended where an element was expected.
    kStreamReadWriteError = 2,
    // A mandatory element or its frame is missing or wrong.
    kStreamFormatError = 3,
};

class IStreamer {
public:
    // Clones of the simple attributes that the input bound to a variable instead of a value.
    using AliasList = std::vector<MMU::CGenericRcPtr<ISimpleAttribute>>;
    // References met while streaming, in the order met; owned by the streamer's creator, and the
    // references themselves by the objects that declare them.
    using ReferenceList = std::vector<IReference*>;

    virtual ~IStreamer();

    // Entry operations: each does nothing unless the status is good, else passes its argument to
    // the format operation of the same kind.
    virtual void streamObject(ISerializable& object) = 0;
    virtual void streamComplex(CComplexAttribute& attribute) = 0;
    virtual void streamCollection(ICollectionAttribute& attribute) = 0;
    // A top-level object, streamed with its object id and version.
    virtual void streamComplexType(IComplexType& object) = 0;
    virtual void streamSimple(ISimpleAttribute& attribute) = 0;

    // Ends one object's attributes (readers close the reading scope that getContext opened).
    virtual void endObject() = 0;
    // The context that serialize receives.
    virtual ISerContext& getContext() = 0;
    // Streams the objects that the references met so far and not yet finished point to; the
    // walk also visits the references that the referred objects add to the list. A reference is
    // finished once: an object that finishes its own references in the middle of its content (a
    // stored combination reads its patterns before its settings) leaves nothing for the owner's
    // later call, which still sees the reference in the list.
    virtual void finishReferences() = 0;
    // The position of the underlying typed reader or writer.
    virtual std::int32_t getCurrentPos() const = 0;
    // Writers: status good and the writer in order; readers: status good and data left.
    virtual bool isGood() const = 0;
    // Appends the reference to the list of getReferences, if there is one.
    virtual void addReference(IReference& reference);
    virtual std::int32_t getStatus() const { return m_status; }
    virtual void setCurrentPos(std::int32_t position) = 0;
    // The list given at construction, or null when references are not followed.
    virtual ReferenceList* getReferences();

    void setStatus(std::int32_t status) { m_status = status; }
    // Records the first failure: sets the status (kStreamReadWriteError or kStreamFormatError)
    // and reports it through CStreamingError at the current position, with context (may be
    // null) naming what was being streamed. Later failures change nothing.
    void fail(std::int32_t status, const char* context);

    AliasList& getAliases() { return m_aliases; }
    const AliasList& getAliases() const { return m_aliases; }

    // The length of the reference list (0 without one); with dropReferencesFrom, a reader that
    // discards an object it has read also forgets the references that object added, which would
    // otherwise point into a deleted object.
    std::size_t getReferenceMark();
    void dropReferencesFrom(std::size_t mark);

    // How many references at the front of the list are finished; finishReferences starts behind
    // them and moves the mark over each reference it has streamed.
    std::size_t getFinishedReferenceCount() const { return m_finishedReferences; }
    void setFinishedReferenceCount(std::size_t count) { m_finishedReferences = count; }

protected:
    IStreamer();
    IStreamer(const IStreamer&) = delete;
    IStreamer& operator=(const IStreamer&) = delete;

private:
    AliasList m_aliases;
    std::int32_t m_status = kStreamGood;
    std::size_t m_finishedReferences = 0;
};

} // namespace SERI
