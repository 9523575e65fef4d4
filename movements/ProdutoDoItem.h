#pragma once
#include "platform/data/Connection.h"
#include <optional>

// What an item of a quote, an exchange or a transfer takes from its product.
struct ProdutoDoItem
{
    QString descricao;
    QVariant precoVenda;
    QVariant precoCusto;
    QVariant precoCompra;
    QVariant codigoGrupo;
    QString grupo;
    QVariant codigoGrife;
    QString grife;
};
// Nothing when the product does not exist.
std::optional<ProdutoDoItem> LeProdutoDoItem(data::Connection &connection, const QVariant &codigoProduto);

// The stock warning of an item: "Quantidade em Estoque é:N" when the product's
// stock is below the quantity typed. A product unknown or without stock has none.
struct ConferenciaEstoque
{
    bool temEstoque = false; // the product exists and has a stock figure
    QString aviso;
};
ConferenciaEstoque ConfereEstoque(data::Connection &connection, const QVariant &codigoProduto, double quantidade);

// The product's prices as an item stores them when saved.
QVariant PrecoDeCompra(data::Connection &connection, const QVariant &codigoProduto);
QVariant PrecoDeCusto(data::Connection &connection, const QVariant &codigoProduto);

// Sum of quantity × price of a document's items (table of items by Codigonota).
double TotalDosItens(data::Connection &connection, const QString &tabelaItens, const QVariant &codigoNota);
