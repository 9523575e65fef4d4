#pragma once
#include "platform/report/Report.h"

// TRptCliente2: one card per client ("Ficha de Clientes"), headed by the title.
class TRptCliente2
{
public:
    static report::Report relatorio(const QString &titulo, const QString &nomeLoja);
    // "Relatório Cliente por Nome": every client in name order, page by page.
    static report::Printable imprime(data::Connection &connection, const QString &nomeLoja);
};
