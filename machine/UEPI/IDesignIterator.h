#pragma once
// An iterator over the designs of a chain.
#include "machine/UEPI/IRCIterator.h"

namespace UEPI {

class IDesign;

class IDesignIterator : public IRCIterator {
public:
    virtual IDesign* current() = 0;
    // The current design, then moves on; null at the end.
    virtual IDesign* next() = 0;
};

} // namespace UEPI
