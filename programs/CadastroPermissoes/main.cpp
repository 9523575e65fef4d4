// The users-and-rights program of the suite.
#include "signin/uCadastroPermissoes.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    // If inicia reports false, main exits with code 0 and the event loop is never started for the
    // rights window.
    if (!programa.inicia(TFrmCadastroPermissoes::programa()))
        return 0;
    return app.exec();
}
