// The tax table's import: silent when the hub starts it hidden (no parameter
// line), its small window when launched with the parameter line.
#include "registers/uImportaIbpt.h"
#include "signin/ProgramaDaSuite.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramaDaSuite::preparaAplicacao();
    ProgramaDaSuite programa(QApplication::arguments());
    if (QApplication::arguments().size() < 2)
        return programa.executaSemJanela(QStringLiteral("ImportaIbpt"), [] { return TFrmImportaIbpt::importaSemJanela(); });
    return programa.executaSemJanela(QStringLiteral("ImportaIbpt"), [] {
        TFrmImportaIbpt janela;
        janela.exec();
        return !janela.situacao().startsWith(QStringLiteral("ERRO"));
    });
}
