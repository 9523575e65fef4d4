#pragma once
#include "platform/core/SilentAbort.h"
#include <QString>
#include <stdexcept>

// A rule the user broke: the command wrapper shows the message and nothing is
// written (the transaction it interrupts rolls back).
class RuleError : public std::runtime_error
{
public:
    explicit RuleError(const QString &message, const QString &title = QStringLiteral("Atenção"))
        : std::runtime_error(message.toStdString()), m_message(message), m_title(title) {}
    const QString &message() const { return m_message; }
    const QString &title() const { return m_title; }

private:
    QString m_message;
    QString m_title;
};

// A fault of the program itself (a field that does not exist, an operation in
// the wrong state): shown in the standard error box, never the user's doing.
class ProgrammingError : public std::logic_error
{
public:
    explicit ProgrammingError(const QString &text) : std::logic_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};
