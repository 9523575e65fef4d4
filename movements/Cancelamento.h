#pragma once
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <optional>

// A closed sale undone: its goods back in stock, the sale and its items
// marked cancelled, its receivables, cheques and commissions removed, its
// money given back through the register, and who did it and why logged.

struct VendaCancelavel
{
    int codigo = 0;
    QString numero;
    QDate data;
    QVariant cliente;
    QString nomeCliente;
    QString condicao;
    Centavos total;
    bool cancelada = false;
    QString documentoFiscal; // nfce or chave when a fiscal document was issued
};

// A closed sale by its number (not an exchange's exit); nothing when none.
std::optional<VendaCancelavel> VendaParaCancelar(data::Connection &connection, int codigo);

// The statements the window lists a sale with (:nota the sale's code).
QString SqlDosItensDaVenda();
QString SqlDasParcelasDaVenda();
QString SqlDoCaixaDaVenda();
// Closed sales by number, client name or date (:numero, :nome, :data; unset ones ignored).
QString SqlDasVendasFechadas();

struct PedidoCancelamento
{
    int codigo = 0;
    QString motivo;
    QString usuario;
    QString numCaixa;
};

struct ResultadoCancelamento
{
    QStringList avisos;        // products not found when the stock went back
    int linhasCaixaCanceladas = 0;
    Centavos devolvido;        // paid back by money-out rows (register already closed)
};

// Cancels the sale in one transaction retried whole. Refused, nothing
// written, when it is cancelled already (also by another desktop meanwhile),
// when an instalment other than the down payment was paid, or when items of
// it were returned in an exchange (named). Cash rows of a register still open
// are marked cancelled; those of a closed register are paid back by a
// money-out row without document number in this register's opening.
ResultadoCancelamento CancelaVenda(data::Connection &connection, const PedidoCancelamento &pedido, const QDateTime &agora);
