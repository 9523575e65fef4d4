// The stock closing program of the suite: unattended when the hub launches it
// at the first start of the day, its window when opened by hand.
#include "movements/uFechamentoEstoque.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    if (ProgramaDaSuite::semUsuarioPeloHub(QApplication::arguments()))
        return programa.executaSemJanela(QStringLiteral("Fechamento"), [] { return TFrmFechamentoEstoque::fechamentoDoDia(); });
    if (!programa.inicia(TFrmFechamentoEstoque::programa()))
        return 0;
    return app.exec();
}
