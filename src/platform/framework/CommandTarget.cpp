#include "framework/CommandTarget.h"

CommandTarget::CommandTarget() = default;

CommandTarget::~CommandTarget() = default;

bool CommandTarget::OnCmdMsg(unsigned id) {
    auto row = commands_.find(id);
    if (row == commands_.end()) return false;
    // A copy: the handler may rebind commands of this target while it runs.
    CommandHandler handler = row->second;
    handler();
    return true;
}

bool CommandTarget::HandlesCommand(unsigned id) const {
    return commands_.count(id) != 0;
}

void CommandTarget::BindCommand(unsigned id, CommandHandler handler) {
    commands_[id] = std::move(handler);
}
