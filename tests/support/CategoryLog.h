#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

// Catches the messages of one logging category while the object lives, in
// place of the usual output; on its way it puts back the handler it replaced
// and drops any filter rules the test set.
class CategoryLog {
  public:
    explicit CategoryLog(std::string category);
    ~CategoryLog();
    CategoryLog(const CategoryLog&) = delete;
    CategoryLog& operator=(const CategoryLog&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

  private:
    static void Catch(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::string category_;
    std::vector<std::string> messages_;
    QtMessageHandler previous_ = nullptr;
};
