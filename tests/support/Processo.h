#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// A program run to its end as a separate process: its exit code (-1 when it
// crashed or ran past two minutes) and what it printed.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// entrada: what the program reads on its standard input (then closed).
Execucao executaPrograma(const QString &programa, const QStringList &argumentos, const QString &pasta = {},
                         const QByteArray &entrada = {});
