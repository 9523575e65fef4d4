#include "common/Janelas.h"
#include <QHash>

namespace janelas {

namespace {
QHash<QString, Opener> &openers()
{
    static QHash<QString, Opener> map;
    return map;
}
} // namespace

void registerWindow(const QString &className, Opener opener)
{
    openers().insert(className, std::move(opener));
}

bool isRegistered(const QString &className)
{
    return openers().contains(className);
}

bool open(const QString &className)
{
    const Opener opener = openers().value(className);
    if (!opener)
        return false;
    opener();
    return true;
}

} // namespace janelas
