/*
 * Gathers one category's messages through Qt's process-wide message handler. The constructor
 * points a single file-level pointer at itself and installs Catch; the destructor restores the
 * replaced handler and clears that pointer.
 */
#include "support/CategoryLog.h"

#include <QLoggingCategory>
#include <QString>

namespace {

CategoryLog* current = nullptr;

}  // namespace

CategoryLog::CategoryLog(std::string category) : category_(std::move(category)) {
    current = this;
    previous_ = qInstallMessageHandler(Catch);
}

CategoryLog::~CategoryLog() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
    current = nullptr;
}

// Messages of other categories are dropped, not passed on to the replaced handler.
void CategoryLog::Catch(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (current != nullptr && context.category != nullptr && current->category_ == context.category)
        current->messages_.push_back(message.toStdString());
}
