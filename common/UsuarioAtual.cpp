/*
 * Holds the signed-in user's name in one static for the whole run and builds the machine label.
 */
#include "common/UsuarioAtual.h"
#include <QSysInfo>
#include <QtGlobal>

namespace usuario {

namespace {
QString &current()
{
    static QString name;
    return name;
}
} // namespace

QString nome()
{
    return current();
}

void setNome(const QString &name)
{
    current() = name;
}

QString maquina()
{
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        host = QStringLiteral("(Unknown)");
    // USER is tried before USERNAME. A missing host or user becomes "(Unknown)", as in
    // "PC1-(Unknown)".
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QStringLiteral("(Unknown)");
    return host + QLatin1Char('-') + user;
}

} // namespace usuario
