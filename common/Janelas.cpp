/*
 * Keeps one process-wide map from window class names to openers. Registering an empty opener
 * removes the name. open looks the name up and runs its opener with the caller's arguments, so
 * each registration must happen before the first open of that name.
 */
#include "common/Janelas.h"
#include "platform/core/Errors.h"
#include <QHash>

namespace janelas {

namespace {
QHash<QString, OpenerWithArgs> &openers()
{
    static QHash<QString, OpenerWithArgs> map;
    return map;
}
} // namespace

void registerWindow(const QString &className, Opener opener)
{
    // An opener without arguments is wrapped so the map holds a single kind; the wrapper ignores
    // the arguments, and insert replaces any earlier opener for the name.
    if (opener)
        openers().insert(className, [opener = std::move(opener)](const QVariantMap &) { opener(); });
    else
        openers().remove(className);
}

void registerWindow(const QString &className, OpenerWithArgs opener)
{
    if (opener)
        openers()[className] = std::move(opener);
    else
        openers().remove(className);
}

void unregisterWindow(const QString &className)
{
    openers().remove(className);
}

QStringList registeredWindows()
{
    QStringList names = openers().keys();
    names.sort();
    return names;
}

bool isRegistered(const QString &className)
{
    return openers().contains(className);
}

bool open(const QString &className, const QVariantMap &args)
{
    const OpenerWithArgs opener = openers().value(className);
    // A name that is not registered throws instead of returning false, so open returns true
    // whenever it returns at all.
    if (!opener)
        throw ProgrammingError(QStringLiteral("Janela não registrada: ") + className);
    opener(args);
    return true;
}

} // namespace janelas
