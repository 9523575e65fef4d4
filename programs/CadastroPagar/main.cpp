// The payables program of the suite.
#include "finance/uCadastroPagar.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    // A refused start returns 0 straight away; only a successful one reaches app.exec and shows
    // the payables window.
    if (!programa.inicia(TFrmCadastroPagar::programa()))
        return 0;
    return app.exec();
}
