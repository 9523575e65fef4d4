#pragma once
#include "platform/report/Report.h"
#include <QDate>

// TRptReceitaG: "Relatório de Receita no Periodo ", the prescriptions of a
// period grouped by entry date.
class TRptReceitaG
{
public:
    static report::Report relatorio(const QDate &dataInicial, const QDate &dataFinal, const QString &nomeLoja);
    // Over rows already read.
    static report::Document layout(const data::Dataset &receitas, const QDate &dataInicial, const QDate &dataFinal,
                                   const QString &nomeLoja);
    // The period through the shared period window, then the preview.
    static void imprimePeriodo();
};

// One prescription on one page ("Receita Individual").
report::Document ReceitaIndividual(const data::Dataset &receita, const QString &nomeLoja);
