/*
 * Appends dated lines to a program's log in a writable folder, as "yyyy-MM-dd HH:mm:ss", two
 * spaces, then the text.
 */
#include "common/RegistroDoPrograma.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramFolder.h"
#include <QFile>

QString ArquivoDeLog(const QString &programa)
{
    return sys::writableFilePath(programa + QStringLiteral(".log"));
}

void RegistraNoLog(const QString &programa, const QString &texto)
{
    QFile log(ArquivoDeLog(programa));
    // A log that cannot be opened drops the line without any message.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QDateTime agora(sys::today(), sys::timeOfDay());
    log.write((agora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") + texto + QLatin1Char('\n')).toUtf8());
}
