#pragma once
// Forward declarations and pointer names shared by the headers of the stitch-pattern model:
// elements, operands and repeat conditions are passed around by counted pointer almost
// everywhere, and most headers only need their names.
#include "framework/MMU/CRcPtr.h"

namespace USP {

class AElement;
class CElementPointer;
class IControlLinkObserver;
class IMachineDefaultFactory;
class IOperand;
class IOperandFactory;
class IParameterNotifier;
class IRepeatCondition;

using ElementPtr = MMU::CRcPtr<AElement>;
using OperandPtr = MMU::CRcPtr<IOperand>;
using RepeatConditionPtr = MMU::CRcPtr<IRepeatCondition>;

} // namespace USP
