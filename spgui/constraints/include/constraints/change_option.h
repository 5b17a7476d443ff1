// A change of one option under the constraints, with its conflict
// messages: what the data manager's change operation does.
#pragma once

#include "constraints/cst_handler.h"
#include "constraints/cst_message.h"

namespace Qzpf {

// Checks the change, asks or tells the user through the creator's message
// and sets the option or its final solutions. True when the change was
// made; a refused change, a failed search for solutions or a "no" to the
// question leave every setting as it was.
bool ChangeOptionUnderConstraints(IDeviceModelMgr* manager, ICstHandler* handler, CCstMessageCreator* creator,
                                  const NString& feature, const NString& option);

}  // namespace Qzpf
