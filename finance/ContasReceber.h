#pragma once
#include "platform/core/Centavos.h"
#include "platform/data/Connection.h"
#include "platform/textprint/TextDocument.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>

// The store's receivables (`receber`): a client's instalments found, paid in
// whole or in part with late interest and fine, payments cancelled, open
// instalments refinanced into a new plan, receipts and payment booklets.

// One instalment as the receivables program shows and pays it.
struct ParcelaReceber
{
    int controle = 0;
    QVariant codigoCliente;
    QString nome;
    QString codigoNota;
    QString controles;
    QString condicao;
    QDate emissao, vencimento, quitacao, inativacao;
    Centavos valor, totalPago, juros, desconto;
    QString especie;
    QVariant codigoParcela;

    enum class Situacao { Aberta, Vencida, Paga, Inativa };
    // The colours of the client's "Histórico Contas": paid, else inactive, else overdue.
    Situacao situacao(const QDate &hoje) const;
    static QString textoDaSituacao(Situacao s);
};

// The description of an instalment receipt's cash row, before the instalment.
inline const QString kDescricaoRecebimento = QStringLiteral("RECEB. PARCELA ");

enum class BuscaReceber { Nome, Codigo, Cpf, Venda };

// A client's instalments: by the start of the name, the client's code, the
// CPF (digits compared) or the sale number; open and overdue only unless all
// are asked. Ordered by client, due date and Controle, at most `limite` rows.
QList<ParcelaReceber> BuscaParcelas(data::Connection &connection, BuscaReceber por, const QString &texto, bool todas, int limite = 2000);

// Late charges of the store (configuracao): grace days and the fine in
// percent, capped at 2 % whatever is stored.
struct RegraAtraso
{
    int diasCarencia = 0;
    double multaPercentual = 0;
};
RegraAtraso RegraAtrasoDaLoja(data::Connection &connection);

// The payment condition's interest: `TipoJuros` "C" compound, anything else
// simple; the monthly rate in percent from `JurosMensal`, else `JurosAM`.
struct JurosDaCondicao
{
    bool composto = false;
    double taxaMensal = 0;
};
JurosDaCondicao JurosDaParcela(data::Connection &connection, const QVariant &codigoParcela);

struct Encargos
{
    int diasAtraso = 0;
    Centavos juros; // interest pro rata by day (30-day month)
    Centavos multa;
    Centavos total() const { return juros + multa; }
};
// Nothing while paid within the grace days after the due date; past them, the
// fine and the interest of every day late.
Encargos EncargosDeAtraso(Centavos valor, const QDate &vencimento, const QDate &pagamento, const JurosDaCondicao &juros,
                          const RegraAtraso &regra);

enum class FormaRecebimento { Dinheiro, CartaoDebito, CartaoCredito, Cheque, Pix };
// A form of payment: its name in the payment window, the short form stored in
// receber.especie ("DINHEIRO", "CARTAO CREDITO", "PIX"...) and the species of
// its cash row as the closing counts it.
struct DadosDaForma
{
    FormaRecebimento forma;
    QString nome;
    QString especie;
    QString especieDoCaixa;
};
const QList<DadosDaForma> &FormasDeRecebimento();
const DadosDaForma &DadosDe(FormaRecebimento forma);

// What is paid of one instalment: the amount handed for it (interest first,
// then the instalment), the interest charged and the discount granted.
struct PagamentoParcela
{
    int controle = 0;
    Centavos pago;
    Centavos juros;
    Centavos desconto;
};

// Spreads what the client pays over the chosen instalments in their order:
// the discount from the first ones, each instalment paid whole (its interest
// too) before the next; the last one reached may be paid in part. Refused
// when the amount is more than due or leaves a part that does not cover the
// interest of its instalment.
QList<PagamentoParcela> DistribuiPagamento(const QList<ParcelaReceber> &parcelas, const QList<Encargos> &encargos, Centavos valorPago,
                                           Centavos desconto);

struct Recebimento
{
    QList<PagamentoParcela> parcelas;
    FormaRecebimento forma = FormaRecebimento::Dinheiro;
    Centavos recebido; // handed over; more than due only in cash (the change)
    QDate data;
    QString usuario;
    QString numCaixa;
};

struct ResultadoRecebimento
{
    QList<int> quitadas;  // the settled rows
    QList<int> restantes; // the open rows holding what was left to pay
    Centavos total;
    Centavos troco;
    QList<int> linhasCaixa;
};

// Takes the payment in one transaction retried whole: each instalment settled
// only while still open with the amount read (another desktop's payment first:
// "already paid", nothing written); a part payment settles the part and leaves
// the rest as a new open row with the same due date; one cash money-in row
// per sale paid in this register's opening.
ResultadoRecebimento RecebeParcelas(data::Connection &connection, const Recebimento &recebimento, const QDateTime &agora);

// Reopens a paid instalment (merging back the open rest a part payment left)
// and pays the money back with a money-out row without document number.
void EstornaPagamento(data::Connection &connection, int controle, const QString &usuario, const QString &numCaixa, const QDateTime &agora);

// Replaces a client's open instalments by the plan of a payment condition:
// the old rows kept, inactive since today with a remark naming the plan; the
// new ones (parts adding up to the total) due every `dias` (30 by default)
// from the first due date, their Controles suffixed "R<n>". Returns the new rows.
QList<int> RefinanciaParcelas(data::Connection &connection, const QList<int> &controles, const QVariant &codigoParcela,
                              const QDate &primeiroVencimento, const QString &usuario, const QDate &hoje);

// Printouts on the text printer (40 columns): the receipt of a payment and a
// sale's payment booklet (one slip per instalment with the store's counterfoil).
textprint::TextDocument ReciboDePagamento(data::Connection &connection, const ResultadoRecebimento &resultado, const QString &nomeLoja);
textprint::TextDocument CarneDaVenda(data::Connection &connection, const QString &codigoNota, const QString &nomeLoja);

// The report statements (parameters as named).
QString SqlDasParcelasEmAberto();      // :vencimento (due up to), open and active
QString SqlDosRecebimentosDoPeriodo(); // :inicio, :fim paid, by species
QString SqlDoExtratoDoCliente();       // :cliente, every row
