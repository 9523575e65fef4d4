// The fiscal product register, run as a program of the suite.
#include "hub/Hub.h"
#include "registers/ProgramasDeCadastro.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    RegistraJanelasDoHub(); // the windows the register opens from its toolbars
    ProgramaDaSuite programa(QApplication::arguments());
    if (!programa.inicia(ProgramaCadastroProduto(QApplication::arguments())))
        return 0;
    return app.exec();
}
