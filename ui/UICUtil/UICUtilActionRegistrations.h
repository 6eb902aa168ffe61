#pragma once
// Enters the UI utilities' actions in the action factory under the names the screen files use,
// each made from text arguments (numbers in decimal; a parameter by its id or dictionary name):
//   SendMsg(class [, body])              ExecuteCmd(command)
//   EnterRunMode(run mode [, sub-mode])  EnterPreviousMode()  EnterPreviousRunMode()
//   SelectValue(value)                   (without a value model: the builder gives none by text)
//   ChangeParameter(parameter [, value]) IncrementParameter(parameter [, step])
//   EditParameter(parameter)
// Arguments the action cannot use (a wrong count, a number that does not read, a run mode without
// a mode message, a parameter the dictionary lacks or whose type cannot take the value) are
// refused with an Error trace naming the action and the arguments: no action is made.
// Thread: the start-up thread, before the screens are built.

namespace UICUtil {

void registerUIActions();

} // namespace UICUtil
