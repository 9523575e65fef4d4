#pragma once
#include "platform/data/Connection.h"
#include "platform/textprint/TextDocument.h"
#include <QDate>
#include <QList>

// The current-account statement printed on the text printer.
struct MovimentoConta
{
    QDate data;
    QString tipo;       // the group
    QString tipos;      // "CREDITO" or "DEBITO"
    QString fornecedor; // the description
    double valor = 0;   // credit
    double debito = 0;
};

struct ExtratoParametros
{
    QString loja;
    QString dataInicial; // as typed
    QString dataFinal;
    QDate emissao;
    bool saldoAnterior = true;
    double valorSaldoAnterior = 0;
};

// Lays the statement out: 95 columns, 66 lines, 12 characters per inch.
textprint::TextDocument MontaExtratoContaCorrente(const QList<MovimentoConta> &movimentos, const ExtratoParametros &p);

// The statement's rows of a period, by group, date and description.
QList<MovimentoConta> MovimentosDaConta(data::Connection &connection, const QDate &inicial, const QDate &final);

// The balance of every row before a date (credits less debits).
double SaldoAnteriorDaConta(data::Connection &connection, const QDate &antesDe);
