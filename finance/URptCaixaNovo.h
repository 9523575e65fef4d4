#pragma once
#include "platform/report/Report.h"
#include <QDate>

// TRptCaixaNovo: "Relatório de Caixa do Dia", the day's cash-book rows grouped by type.
class TRptCaixaNovo
{
public:
    // The day's rows read a page at a time.
    static report::Printable relatorio(data::Connection &connection, const QDate &dia, const QString &nomeLoja);
    static void imprime(); // today's rows in the preview
};
