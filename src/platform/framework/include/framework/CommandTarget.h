#pragma once

#include <functional>
#include <unordered_map>

// Something a command can be routed to: the application, the document, the
// frame and the view. Each declares the command ids it handles in a table
// that its constructor fills, one row per id, as a class declares which
// messages it takes. A menu item, toolbar button or bar control whose id no
// target on the route handles is shown disabled.
class CommandTarget {
  public:
    virtual ~CommandTarget();

    // Runs this target's handler for `id`; false when it has none.
    bool OnCmdMsg(unsigned id);
    bool HandlesCommand(unsigned id) const;

  protected:
    CommandTarget();
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;

    using CommandHandler = std::function<void()>;
    // Adds a row to the table. A later row for the same id replaces the
    // earlier one, so that a derived class can take over a base's command.
    void BindCommand(unsigned id, CommandHandler handler);

  private:
    std::unordered_map<unsigned, CommandHandler> commands_;
};
