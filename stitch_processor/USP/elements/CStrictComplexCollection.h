#pragma once
// Package-internal: a collection of stored objects of one class (a combination's pattern
// references, an element's children) that takes a stored object it cannot create, or one of
// another class, as a fault of the stored data: where the plain collection drops such an object
// and reads on, this one fails the read (format error, with an Error trace naming the
// collection), since a stored tree without one of its parts is no longer the tree that was
// stored. Lives for one serialize call, as the plain collection.
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "stitch_processor/USP/processor/UspTrace.h"

#include <cstdint>
#include <string>

namespace USP {

template <class V>
class CStrictComplexCollection : public SERI::CComplexCollection<V> {
public:
    using SERI::CComplexCollection<V>::CComplexCollection;

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        const std::int32_t announced = this->getCount();
        SERI::CComplexCollection<V>::readFrom(streamer);
        if (streamer.getStatus() == SERI::kStreamGood && this->getCount() < announced) {
            const std::string counts = ": " + std::to_string(this->getCount()) + " of " + std::to_string(announced);
            g_trace.line(TCSI::kTraceError, "USP: stored elements of an unknown kind in ", this->getName(),
                         counts.c_str());
            streamer.fail(SERI::kStreamFormatError, this->getName());
        }
        return streamer;
    }
};

} // namespace USP
