// The sale cancellation program of the suite.
#include "movements/uCancelamento.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    // The event loop runs only after inicia succeeds; a failed start quits immediately with exit
    // code 0.
    if (!programa.inicia(TFrmCancelamento::programa()))
        return 0;
    return app.exec();
}
