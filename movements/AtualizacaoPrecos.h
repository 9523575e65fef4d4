#pragma once
#include "platform/data/Connection.h"

// Every product's prices from its cost: instalment price = cost + 55 %, cash
// price = instalment price - 10 %, each rounded to the cent (halves away from
// zero); margin 55 and discount 10. One statement: all products or none.
// Returns the products updated.
int AtualizaPrecosGeral(data::Connection &connection);

struct ResultadoImportacao
{
    int incluidos = 0;
    int ignorados = 0; // legacy codes the product register already holds
};

// The legacy products (`produtoantigo`, code not 0) appended to the product
// register, in one transaction; a code already registered is skipped, so a
// second run adds nothing.
ResultadoImportacao ImportaProdutosAntigos(data::Connection &connection);

// Every row of `produto_racao` (by description) appended to `produto_boaopcao`,
// each numbered with its own key, in one transaction. Returns the rows copied.
int CopiaProdutosRacao(data::Connection &connection);
