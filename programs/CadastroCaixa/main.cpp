// The cash register program of the suite.
#include "finance/uCadastroCaixa.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    // When inicia returns false the program ends at once with exit code 0, never entering the
    // event loop.
    if (!programa.inicia(TFrmCadastroCaixa::programa()))
        return 0;
    return app.exec();
}
