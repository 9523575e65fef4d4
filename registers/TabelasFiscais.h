#pragma once
#include "platform/data/Dataset.h"

// The fiscal code tables as the product's fiscal windows read them, one
// dataset each; the look-ups show them and write into a product.
struct TabelasFiscais
{
    explicit TabelasFiscais(data::Connection *connection);

    data::Dataset tbTabela;
    data::Dataset tbTabelaNcm;
    data::Dataset tbCest;
    data::Dataset tbCfop;
    data::Dataset tbCst;
    data::Dataset tbCson;
    data::Dataset tbPis;
    data::Dataset tbCofins;
    data::Dataset tbIpi;
    data::Dataset tbOrigemMercadoria;
};
