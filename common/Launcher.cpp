#include "common/Launcher.h"
#include "platform/core/SilentAbort.h"
#include "platform/system/SiblingPrograms.h"
#include "platform/ui/MessageService.h"
#include <QProcess>

bool Executa(const QString &fileName, const QString &userName, const QString &displayName)
{
    if (sys::findSibling(fileName).isEmpty()) {
        ui::messages().show(QStringLiteral("ERRO"), displayName + QStringLiteral(" não instalado"), ui::MessageIcon::Error);
        throw SilentAbort();
    }
    const QString parameterLine = QStringLiteral("QOXsistemas ") + userName;
    return sys::runAndWait(fileName, QProcess::splitCommand(parameterLine));
}

QString UsuarioDaLinhaDeParametros(const QStringList &arguments)
{
    const QStringList words = arguments.mid(1);
    if (words.size() < 2 || words.first().compare(QLatin1String("QOXsistemas"), Qt::CaseInsensitive) != 0)
        return {};
    return words.at(1);
}
