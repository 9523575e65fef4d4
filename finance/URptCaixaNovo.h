#pragma once
#include "platform/report/Report.h"

// The daily cash report of today's cash-book rows, grouped by type.
class TRptCaixaNovo
{
public:
    TRptCaixaNovo();
    report::Document layout();
    static void imprime(); // builds, previews, frees

    data::Dataset qryCaixa;
    QString nomeLoja;
};
