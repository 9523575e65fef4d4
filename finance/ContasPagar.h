#pragma once
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>

// The store's payables (`pagar`): bills entered whole or in instalments,
// edited and deleted while open, paid from the register or from a bank
// account in whole or in part, payments cancelled, and the purchase notes'
// instalments brought in as payables.

struct ContaPagar
{
    int controle = 0;
    QVariant codigoFornecedor;
    QString fornecedor;
    QString nota;
    QDate emissao, vencimento, quitacao;
    Centavos valor;    // the amount owed (what a part payment settled, once paid)
    Centavos totalPago; // what left the register or the account: interest in, discount out
    Centavos desconto;
    QVariant codigoTipo;
    QString tipo;
    QVariant codigoGerencial;
    QString gerencial;
    QString especie; // "CAIXA" or "BANCO" once paid
    QString obs;
    QString origem; // Controle of the row whose part payment left this one open

    enum class Situacao { Aberta, Vencida, Paga };
    Situacao situacao(const QDate &hoje) const;
    static QString textoDaSituacao(Situacao s);
};

enum class FiltroPagar { Abertas, Vencidas, Pagas, Todas };

// What the list asks: open and overdue by due date, paid by payment date, all
// by due date; optionally one supplier and one heading.
struct BuscaPagar
{
    FiltroPagar filtro = FiltroPagar::Abertas;
    QDate de, ate; // invalid: no bound
    QVariant codigoFornecedor;
    QVariant codigoGerencial;
    int limite = 2000;
};
QList<ContaPagar> BuscaContasPagar(data::Connection &connection, const BuscaPagar &busca, const QDate &hoje);

// A bill as entered: in one payable, or in n instalments every `dias` days
// from the first due date whose parts add up to the total (the last takes
// what rounding left).
struct NovaContaPagar
{
    QVariant codigoFornecedor;
    QString nota;
    QDate emissao;
    QDate vencimento;
    Centavos total;
    int parcelas = 1;
    int dias = 30;
    QVariant codigoTipo;
    QVariant codigoGerencial;
    QString obs;
    QString usuario;
};
// Writes the instalments in one transaction; returns their Controles.
QList<int> LancaContaPagar(data::Connection &connection, const NovaContaPagar &conta, const QDateTime &agora);

// Changes an open payable (supplier, document, dates, amount, type, heading,
// remark); refused once it is paid, also when another desktop paid it meanwhile.
void AlteraContaPagar(data::Connection &connection, int controle, const NovaContaPagar &dados);
// Deletes an open payable; a paid one is refused.
void ExcluiContaPagar(data::Connection &connection, int controle);

enum class OrigemPagamento { Caixa, Banco };

// What is paid of one payable: the part of the amount owed it settles, and
// the interest and discount of this payment.
struct PagamentoConta
{
    int controle = 0;
    Centavos valor;
    Centavos juros;
    Centavos desconto;
};

struct PagamentoContas
{
    QList<PagamentoConta> contas;
    QDate data;
    OrigemPagamento origem = OrigemPagamento::Caixa;
    QVariant codigoConta; // the bank account (`conta`), when paid from a bank
    QString usuario;
    QString numCaixa;
};

struct ResultadoPagamento
{
    QList<int> quitadas;
    QList<int> restantes; // open rows holding what a part payment left
    Centavos total;       // what left the register or the account
    QList<int> linhasCaixa;
    QList<int> linhasConta;
};

// Pays in one transaction retried whole: each payable settled only while still
// open with the amount read (another desktop first: "already paid", nothing
// written); a part payment settles the part and leaves the rest as a new open
// payable with the same due date; from the register, one money-out row without
// document number per payable in this register's opening (the closing counts
// it as a payment); from a bank, one debit of the account per payable.
ResultadoPagamento PagaContas(data::Connection &connection, const PagamentoContas &pagamento, const QDateTime &agora);

// Reopens a paid payable (merging back the open rest its part payment left)
// and puts the money back where it came from: a money-in row of the register,
// or a credit of the account the payment debited.
void EstornaPagamentoConta(data::Connection &connection, int controle, const QString &usuario, const QString &numCaixa, const QDateTime &agora);

// The purchase notes whose payables are still to be entered, and the entry of
// one note's instalments by its payment condition (`nota.CodigoParcela`):
// parts adding up to the note's value, due every condition's `dias` from the
// note's entry date, Nota "<note number>/<n>", codigonota the note's Codigonota.
struct NotaAPagar
{
    QVariant codigoNota;
    QString notaFiscal;
    QString fornecedor;
    QDate entrada;
    Centavos valor;
    QString condicao;
};
QList<NotaAPagar> NotasSemContasPagar(data::Connection &connection);
QList<int> LancaContasDaNota(data::Connection &connection, const QVariant &codigoNota, const QString &usuario, const QDateTime &agora);

// The report statements (parameters :inicio and :fim).
QString SqlDasContasAPagar();            // open, due in the period, by due date
QString SqlDasContasPagasPorGerencial(); // paid in the period, by heading
QString SqlDasContasPagasPorFornecedor(); // paid in the period, by supplier
