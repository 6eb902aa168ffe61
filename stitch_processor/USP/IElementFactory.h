#pragma once
// The factory of the element tree's objects by type name: the creator of every attribute that
// holds an element, and of the child lists' elements when they are read. Thread: the reading one.
// FIXME: only the creation by type name so far; the run-time creators come with the factory.
#include "serialisation/SERI/IComplexTypeFactory.h"

namespace USP {

class IElementFactory : public SERI::IComplexTypeFactory {
protected:
    IElementFactory() = default;
};

} // namespace USP
