#pragma once
#include "platform/data/Connection.h"
#include <QDate>
#include <QDateTime>
#include <QList>

// The day's stock closing: a snapshot of every product's stock as the day
// opens, written once per day into the store's snapshot table (named by
// TABELAESTOQUE, possibly on another server than the products). The
// day is claimed in `fechamentoestoque` on the store connection: a second run
// that day writes nothing; a run left unfinished (its claim without an end
// for longer than kMinutosDeUmFechamento) is taken over and redone whole.

inline constexpr int kMinutosDeUmFechamento = 15;

struct ResultadoFechamentoEstoque
{
    enum class Situacao { Feito, JaFeito, EmAndamento };
    Situacao situacao = Situacao::JaFeito;
    int produtos = 0;
    bool refeito = false;    // a run left unfinished was redone
    int apagadosPelaRetencao = 0;
};

// The snapshot table's indexes (by day and product, by product and day),
// created when missing.
void PreparaFechamentoEstoque(data::Connection &loja, const QString &tabela);

// Reads the products on the main connection in one forward pass and writes
// them to the snapshot table in batches of `lote` rows; then drops snapshot
// days older than `retencaoMeses` months.
ResultadoFechamentoEstoque FechaEstoqueDoDia(data::Connection &principal, data::Connection &loja, const QString &tabela, const QDateTime &agora,
                                             const QString &maquina, int retencaoMeses = 24, int lote = 2000);

// The closed days, newest first (from the claims: no scan of the snapshots).
struct DiaFechado
{
    QDate dia;
    int produtos = 0;
    QDateTime fim;
    QString maquina;
};
QList<DiaFechado> DiasFechados(data::Connection &loja, int limite = 400);

// Two closed days per product: the quantity then and now, the difference,
// and the sales and entries of the days between (from the first day to the
// day before the second), for the products where anything changed, in
// product order.
struct ComparacaoEstoque
{
    double codigoProduto = 0;
    QString descricao;
    double antes = 0;
    double depois = 0;
    double vendas = 0;
    double entradas = 0;
    double diferenca() const { return depois - antes; }
};
QList<ComparacaoEstoque> ComparaDias(data::Connection &principal, data::Connection &loja, const QString &tabela, const QDate &primeiro,
                                     const QDate &segundo);
