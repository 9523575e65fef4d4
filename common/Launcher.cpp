/*
 * Starts a sibling program with the parameter line "QOXsistemas <user>", trying the launcher set
 * by DefineLancador first, and reads the user back out of such a line; the launcher lives in one
 * static shared by every call.
 */
#include "common/Launcher.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/SiblingPrograms.h"
#include "platform/ui/MessageService.h"
#include <QProcess>

namespace {
LancadorDePrograma &lancadorDefinido()
{
    static LancadorDePrograma lancador;
    return lancador;
}
} // namespace

void DefineLancador(LancadorDePrograma lancador)
{
    lancadorDefinido() = std::move(lancador);
}

bool Executa(const QString &fileName, const QString &userName, const QString &displayName)
{
    // For user "ANA" the arguments are "QOXsistemas" and "ANA".
    const QStringList argumentos = QProcess::splitCommand(QStringLiteral("QOXsistemas ") + userName);
    // A launcher that returns false falls through to the program folder, the same as having no
    // launcher.
    if (const LancadorDePrograma &lancador = lancadorDefinido(); lancador && lancador(fileName, argumentos))
        return true;
    if (sys::findSibling(fileName).isEmpty()) {
        ui::messages().show(QStringLiteral("ERRO"), displayName + QStringLiteral(" não instalado"), ui::MessageIcon::Error);
        throw SilentAbort();
    }
    return sys::runAndWait(fileName, argumentos);
}

QString UsuarioDaLinhaDeParametros(const QStringList &arguments)
{
    // The first argument is the program itself: "prog QOXsistemas ANA" gives "ANA", while any
    // other first word, or a missing user, gives an empty text.
    const QStringList words = arguments.mid(1);
    if (words.size() < 2 || words.first().compare(QLatin1String("QOXsistemas"), Qt::CaseInsensitive) != 0)
        return {};
    return words.at(1);
}
