#pragma once
// The makers of objects of stored classes, by class name in any case ("MyCombination"), through which the
// storage takes a factory import file in on its own: a reader that copies an object's stored
// bytes cannot read the file's text itself. The class's owner registers at static
// initialisation; afterwards the table is only read, so it takes no lock. A maker may return
// null when its package is not set up; it runs on the storage handler's thread.
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <string>

namespace PLAI {

// True when the name was free; a second registration of a name is refused.
bool registerClassCreator(const std::string& className, SERI::ComplexTypeCreator creator);
// The maker registered for the class, or null.
SERI::ComplexTypeCreator findClassCreator(const std::string& className);

} // namespace PLAI
