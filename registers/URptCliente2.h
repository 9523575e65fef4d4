#pragma once
#include "platform/report/Report.h"

// TRptCliente2: one card per client ("Ficha de Clientes"), headed by the title.
class TRptCliente2
{
public:
    static report::Document layout(const data::Dataset &clientes, const QString &titulo, const QString &nomeLoja);
    // "Relatório Cliente por Nome": the client table opened in name order for
    // the report, then closed.
    static report::Document imprime(data::Dataset &tabelaClientes, const QString &nomeLoja);
};
