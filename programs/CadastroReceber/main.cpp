// The receivables program of the suite.
#include "finance/uCadastroReceber.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    // A false result from inicia ends the program with code 0; otherwise control passes to Qt's
    // event loop.
    if (!programa.inicia(TFrmCadastroReceber::programa()))
        return 0;
    return app.exec();
}
