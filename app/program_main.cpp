// Program entry: application, locale and translations, the hub, the loop.
// "--smoke USER PASSWORD": the installed program's quick check (hub/VerificacaoRapida.h).
#include "hub/Hub.h"
#include "hub/VerificacaoRapida.h"
#include "platform/system/IdleTime.h"
#include "platform/ui/Translations.h"
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ui::loadQtTranslations(QLocale(QLocale::Portuguese, QLocale::Brazil)); // standard dialogs in Portuguese
    sys::installInputWatcher();

    const QStringList args = app.arguments();
    const qsizetype smoke = args.indexOf(QStringLiteral("--smoke"));
    if (smoke > 0 && smoke + 2 >= args.size()) {
        std::fputs("uso: QoxAdmin --smoke USUARIO SENHA\n", stderr);
        return 2;
    }
    std::unique_ptr<VerificacaoRapida> verificacao;
    if (smoke > 0)
        verificacao = std::make_unique<VerificacaoRapida>(args.at(smoke + 1), args.at(smoke + 2));
    // The check runs beside a hub already open on this desktop, without its backup.
    Hub hub(verificacao ? QStringLiteral("QoxSistemas-verificacao") : QStringLiteral("QoxSistemas"));
    if (verificacao)
        hub.semCopiaDeSeguranca();
    if (!hub.start()) {
        if (verificacao)
            std::fputs("verificação: o programa terminou ao iniciar\n", stderr);
        return verificacao ? 1 : 0;
    }
    const int code = app.exec();
    return verificacao ? verificacao->resultado() : code;
}
