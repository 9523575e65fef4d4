/*
 * Runs a program to its end with QProcess and collects its exit code and its output decoded from
 * UTF-8.
 */
#include "tests/support/Processo.h"
#include <QProcess>

Execucao executaPrograma(const QString &programa, const QStringList &argumentos, const QString &pasta, const QByteArray &entrada)
{
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start();
    p.write(entrada);
    p.closeWriteChannel();
    // After two minutes the process is killed and the default Execucao, with code -1, is returned.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
