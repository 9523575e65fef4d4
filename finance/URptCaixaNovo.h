#pragma once
#include "platform/report/Report.h"
#include <QDate>

// TRptCaixaNovo: "Relatório de Caixa do Dia", the day's cash-book rows grouped by type.
class TRptCaixaNovo
{
public:
    static report::Document layout(const data::Dataset &caixa, const QDate &dia, const QString &nomeLoja);
    static void imprime(); // today's rows in the preview
};
