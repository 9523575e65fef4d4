#pragma once
#include "platform/report/Report.h"
#include <QDate>

// "Relatório de Receita no Periodo ": the prescriptions of a period by entry date.
class TRptReceitaG
{
public:
    TRptReceitaG();
    report::Document layout(const QDate &dataInicial, const QDate &dataFinal);
    // The period through the shared period window, then the preview.
    static void imprimePeriodo();

    data::Dataset qryReceita;
};

// One prescription on one page ("Receita Individual").
report::Document ReceitaIndividual(const data::Dataset &receita);
