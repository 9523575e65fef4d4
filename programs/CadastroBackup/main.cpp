// The backup program of the suite: the day's automatic copy when the hub
// starts it hidden (no parameter line), its window when opened from the exit
// window (with the user) or by hand ("--janela").
#include "backup/uCadastroBackup.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    const QStringList argumentos = QApplication::arguments();
    ProgramaDaSuite programa(argumentos);
    if (argumentos.size() < 2)
        return programa.executaSemJanela(QStringLiteral("CadastroBackup"), [] { return TFrmCadastroBackup::copiaDoDia(); });
    if (!programa.inicia(TFrmCadastroBackup::programa()))
        return 0;
    return app.exec();
}
