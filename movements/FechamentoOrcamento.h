#pragma once
#include "platform/data/Connection.h"
#include <QDate>
#include <QList>
#include <QStringList>

// The cheque details typed in the quote for a cheque condition; the same on
// every cheque of the sale.
struct DadosCheque
{
    QString banco, agencia, conta, cheque, cpf, cnpj;
};

struct FechamentoOrcamento
{
    QStringList avisos; // "Erro Nº 50, Comunique ao Suporte" per item whose product was not found
    double total = 0;
    double parcela = 0;
    int partes = 0;
    int caixa = 0; // the down payment's cash row (0: none)
};

// Closes quote codigoNota: checks it first (not closed, a condition with at
// least one part, at least one item; a RuleError otherwise, nothing written),
// then in one transaction takes the items out of stock, marks the quote
// closed (only if no other desktop closed it: "Venda já Foi Fechada"), sets
// the client's last purchase, and writes the down payment, the instalments
// and, for a cheque condition, one cheque per receivable. The down payment
// received is also a money-in row of the register (this desktop's, numCaixa)
// under the species of the condition; the sale and its items carry the shift
// of the hour.
FechamentoOrcamento FechaOrcamento(data::Connection &connection, int codigoNota, const DadosCheque &cheque, const QDate &hoje,
                                   const QString &numCaixa = QStringLiteral("001"));

// Deletes open quote codigoNota with its items in one transaction, the header
// first and only while open: a quote another desktop closed meanwhile is
// refused with "Orçamento Fechado !" and keeps every row.
void ExcluiOrcamento(data::Connection &connection, int codigoNota);
