/*
 * Writes a once-a-day snapshot of every product's stock from the main connection into the store's
 * snapshot table, and compares two snapshot days. FechaEstoqueDoDia ensures the indexes and claims
 * the day through reivindica. It then clears days whose run never ended and any rows already
 * written for today, and streams the products into multi-row INSERT batches. Finally it marks the
 * claim FECHADO and prunes the days past retention. DiasFechados lists only FECHADO claims.
 * ComparaDias merges two snapshot days with the sales and entries between them, keyed by product
 * code.
 */
#include "movements/FechamentoEstoque.h"
#include "platform/core/Errors.h"
#include "platform/data/RowStream.h"
#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

// Backticks wrap the configured name and any backtick inside it is doubled, so a`b becomes `a``b`
// and is used as one identifier.
QString citado(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// A number as SQL writes it; none is NULL.
QString numero(const QVariant &v)
{
    // Values that fail to convert, or that are NaN or infinite, also become NULL. Finite values
    // print with 17 significant digits so the double reads back unchanged: 0.1 prints as
    // 0.10000000000000001.
    if (v.isNull() || !v.isValid())
        return QStringLiteral("NULL");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("NULL");
}

// The claim of the day: true when this run is to write the snapshot.
ResultadoFechamentoEstoque::Situacao reivindica(data::Connection &loja, const QDate &dia, const QDateTime &agora, const QString &maquina, bool *refeito)
{
    // Under a unique key on dia, only the first run's insert counts 1 and that run owns the day.
    // Every other run gets 0 and goes on to inspect the existing claim. The machine name is cut to
    // 50 characters.
    const int novas = loja.executeCommand(QStringLiteral("INSERT IGNORE INTO fechamentoestoque (dia, inicio, maquina) VALUES (:dia, :agora, :maquina)"),
                                          {{QStringLiteral("dia"), dia}, {QStringLiteral("agora"), agora}, {QStringLiteral("maquina"), maquina.left(50)}});
    if (novas == 1)
        return ResultadoFechamentoEstoque::Situacao::Feito;
    QSqlQuery q = loja.execute(QStringLiteral("SELECT inicio, fim FROM fechamentoestoque WHERE dia = :dia"), {{QStringLiteral("dia"), dia}});
    // If the insert was ignored and still no row exists, the day cannot be claimed.
    if (!q.next())
        throw RuleError(QStringLiteral("O fechamento de estoque de %1 não pôde ser registrado !!!").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
    // A set fim means some run already finished this day.
    if (!q.value(1).isNull())
        return ResultadoFechamentoEstoque::Situacao::JaFeito;
    const QDateTime inicio = q.value(0).toDateTime();
    // A claim younger than kMinutosDeUmFechamento (15 min, 900 s) is taken as still running. A
    // claim started at 10:00 and seen at 10:14 gives 840 < 900, so EmAndamento.
    if (inicio.secsTo(agora) < kMinutosDeUmFechamento * 60)
        return ResultadoFechamentoEstoque::Situacao::EmAndamento;
    // Left unfinished: taken over by one run only.
    const int tomadas = loja.executeCommand(
        QStringLiteral("UPDATE fechamentoestoque SET inicio = :agora, maquina = :maquina WHERE dia = :dia AND fim IS NULL AND inicio = :inicio"),
        {{QStringLiteral("agora"), agora}, {QStringLiteral("maquina"), maquina.left(50)}, {QStringLiteral("dia"), dia}, {QStringLiteral("inicio"), inicio}});
    // The UPDATE matches only while inicio still holds the value read. When two runs race to take
    // over a claim, the loser changes 0 rows and backs off as EmAndamento.
    if (tomadas == 0)
        return ResultadoFechamentoEstoque::Situacao::EmAndamento;
    *refeito = true;
    return ResultadoFechamentoEstoque::Situacao::Feito;
}

} // namespace

void PreparaFechamentoEstoque(data::Connection &loja, const QString &tabela)
{
    // A blank name is refused here, because citado would otherwise turn it into an empty
    // identifier.
    if (tabela.trimmed().isEmpty())
        throw RuleError(QStringLiteral("A tabela de estoque (TABELAESTOQUE) não está configurada no Admin.ini !!!"));
    // IF NOT EXISTS makes this safe to repeat on every run. The (Data, Codigoproduto) key matches
    // the per-day deletes and reads in this file.
    loja.execute(QStringLiteral("ALTER TABLE %1 ADD KEY IF NOT EXISTS `ix_data_produto` (`Data`, `Codigoproduto`), "
                                "ADD KEY IF NOT EXISTS `ix_produto_data` (`Codigoproduto`, `Data`)")
                     .arg(citado(tabela)));
}

ResultadoFechamentoEstoque FechaEstoqueDoDia(data::Connection &principal, data::Connection &loja, const QString &tabela, const QDateTime &agora,
                                             const QString &maquina, int retencaoMeses, int lote)
{
    PreparaFechamentoEstoque(loja, tabela);
    const QString t = citado(tabela);
    const QDate dia = agora.date();
    ResultadoFechamentoEstoque r;
    // Only Feito continues. JaFeito and EmAndamento return with nothing written beyond the claim
    // attempt.
    r.situacao = reivindica(loja, dia, agora, maquina, &r.refeito);
    if (r.situacao != ResultadoFechamentoEstoque::Situacao::Feito)
        return r;
    // Days whose run never ended hold a part of their products: dropped and marked.
    QSqlQuery pela = loja.execute(QStringLiteral("SELECT dia FROM fechamentoestoque WHERE fim IS NULL AND dia < :dia"), {{QStringLiteral("dia"), dia}});
    QList<QDate> incompletos;
    while (pela.next())
        incompletos << pela.value(0).toDate();
    // The partial rows of each such day are deleted, and its claim is ended with produtos 0 and
    // INCOMPLETO, so DiasFechados never lists it.
    for (const QDate &d : std::as_const(incompletos)) {
        loja.executeCommand(QStringLiteral("DELETE FROM %1 WHERE Data = :d").arg(t), {{QStringLiteral("d"), d}});
        loja.executeCommand(QStringLiteral("UPDATE fechamentoestoque SET fim = :agora, produtos = 0, situacao = 'INCOMPLETO' WHERE dia = :d"),
                            {{QStringLiteral("agora"), agora}, {QStringLiteral("d"), d}});
    }
    // A run taken over starts again from nothing.
    loja.executeCommand(QStringLiteral("DELETE FROM %1 WHERE Data = :dia").arg(t), {{QStringLiteral("dia"), dia}});

    const QString inicio = QStringLiteral("INSERT INTO %1 (Codigoproduto, Quantidade, Data, Fechada, Hora, custo, preco) VALUES ").arg(t);
    // The day, the 'S' for Fechada and the time are identical for every row and are formatted
    // once. Each row reads (codigo,quantidade,'day','S','time',custo,preco).
    const QString constantes = QStringLiteral(",'%1','S','%2',").arg(dia.toString(Qt::ISODate), agora.time().toString(QStringLiteral("HH:mm:ss")));
    QString valores;
    int noLote = 0;
    // Sends the pending VALUES as one INSERT and resets the batch. An empty batch writes nothing,
    // so the call after the loop is harmless when the count is zero or a multiple of lote.
    auto grava = [&] {
        if (noLote == 0)
            return;
        loja.execute(inicio + valores);
        valores.clear();
        noLote = 0;
    };
    {
        data::RowStream produtos(principal, QStringLiteral("SELECT CodigoProduto, Quantidade, PrecoCusto, PrecoVenda FROM produto"));
        // Rows are appended as they stream, so at most lote rows are held at a time.
        while (produtos.next()) {
            const data::RowRef p = produtos.row();
            if (noLote > 0)
                valores += QLatin1Char(',');
            valores += QLatin1Char('(') + numero(p.value(QStringLiteral("CodigoProduto"))) + QLatin1Char(',') + numero(p.value(QStringLiteral("Quantidade")))
                       + constantes + numero(p.value(QStringLiteral("PrecoCusto"))) + QLatin1Char(',') + numero(p.value(QStringLiteral("PrecoVenda")))
                       + QLatin1Char(')');
            ++r.produtos;
            // With lote 2000, the 2000th row triggers a write and the count restarts. A lote of 0
            // or less writes after every row, since ++noLote >= lote then always holds.
            if (++noLote >= lote)
                grava();
        }
    }
    grava();
    // fim takes the current clock rather than agora, so it records when the writing actually
    // ended.
    loja.executeCommand(QStringLiteral("UPDATE fechamentoestoque SET fim = :fim, produtos = :n, situacao = 'FECHADO' WHERE dia = :dia"),
                        {{QStringLiteral("fim"), QDateTime::currentDateTime()}, {QStringLiteral("n"), r.produtos}, {QStringLiteral("dia"), dia}});

    // The days past the retention, a slice at a time (short statements, each a small write set on a cluster).
    const QDate limite = dia.addMonths(-std::max(1, retencaoMeses));
    for (;;) {
        const int apagados =
            loja.executeCommand(QStringLiteral("DELETE FROM %1 WHERE Data < :limite LIMIT 20000").arg(t), {{QStringLiteral("limite"), limite}});
        r.apagadosPelaRetencao += apagados;
        // A slice shorter than 20000 means nothing older remains. For example, 45000 old rows go
        // as 20000, 20000 and then 5000.
        if (apagados < 20000)
            break;
    }
    // Claims are pruned with the same limit as the snapshot rows, so the listed days keep their
    // data.
    loja.executeCommand(QStringLiteral("DELETE FROM fechamentoestoque WHERE dia < :limite"), {{QStringLiteral("limite"), limite}});
    return r;
}

QList<DiaFechado> DiasFechados(data::Connection &loja, int limite)
{
    QList<DiaFechado> dias;
    // Reads only the claim table, newest first, capped at limite rows (400 by default).
    QSqlQuery q = loja.execute(QStringLiteral("SELECT dia, produtos, fim, maquina FROM fechamentoestoque WHERE situacao = 'FECHADO' ORDER BY dia DESC LIMIT %1")
                                   .arg(limite));
    while (q.next())
        dias << DiaFechado{q.value(0).toDate(), q.value(1).toInt(), q.value(2).toDateTime(), q.value(3).toString()};
    return dias;
}

QList<ComparacaoEstoque> ComparaDias(data::Connection &principal, data::Connection &loja, const QString &tabela, const QDate &primeiro,
                                     const QDate &segundo)
{
    // Refuses the same day twice, a reversed order, or an invalid date.
    if (!primeiro.isValid() || !segundo.isValid() || segundo <= primeiro)
        throw RuleError(QStringLiteral("Escolha dois dias fechados, o primeiro antes do segundo !!!"));
    // std::map keeps the result in ascending product code. operator[] creates a zeroed entry, so a
    // product found only on the second day has antes 0.
    std::map<double, ComparacaoEstoque> porProduto;
    const QString t = citado(tabela);
    // The first pass fills antes from primeiro and the second fills depois from segundo.
    for (const bool depois : {false, true}) {
        data::RowStream s(loja, QStringLiteral("SELECT Codigoproduto, Quantidade FROM %1 WHERE Data = :d").arg(t),
                          {{QStringLiteral("d"), depois ? segundo : primeiro}});
        while (s.next()) {
            ComparacaoEstoque &c = porProduto[s.row().number(QStringLiteral("Codigoproduto"))];
            c.codigoProduto = s.row().number(QStringLiteral("Codigoproduto"));
            (depois ? c.depois : c.antes) = s.row().number(QStringLiteral("Quantidade"));
        }
    }
    // The period stops the day before segundo. With primeiro on a Monday and segundo on a
    // Thursday, the movements of Monday through Wednesday count.
    const QVariantMap periodo{{QStringLiteral("de"), primeiro}, {QStringLiteral("ate"), segundo.addDays(-1)}};
    {
        // Sales count only rows whose NfCancelada is exactly 'N'. Entries below count any row not
        // marked 'S', NULL included.
        data::RowStream vendas(principal,
                               QStringLiteral("SELECT Codigoproduto, SUM(Qt) AS q FROM itenssaida WHERE Data BETWEEN :de AND :ate AND NfCancelada = 'N' "
                                              "GROUP BY Codigoproduto"),
                               periodo);
        while (vendas.next()) {
            ComparacaoEstoque &c = porProduto[vendas.row().number(QStringLiteral("Codigoproduto"))];
            c.codigoProduto = vendas.row().number(QStringLiteral("Codigoproduto"));
            c.vendas = vendas.row().number(QStringLiteral("q"));
        }
    }
    {
        data::RowStream entradas(principal,
                                 QStringLiteral("SELECT Codigoproduto, SUM(Qt) AS q FROM itensnota WHERE Data BETWEEN :de AND :ate "
                                                "AND COALESCE(NFCancelada, 'N') <> 'S' GROUP BY Codigoproduto"),
                                 periodo);
        while (entradas.next()) {
            ComparacaoEstoque &c = porProduto[entradas.row().number(QStringLiteral("Codigoproduto"))];
            c.codigoProduto = entradas.row().number(QStringLiteral("Codigoproduto"));
            c.entradas = entradas.row().number(QStringLiteral("q"));
        }
    }
    QList<ComparacaoEstoque> mudaram;
    // A product is kept when its quantity changed or it had any movement, even if the two balance
    // out. An example is 10 sold and 10 entered with antes equal to depois.
    for (auto &[codigo, c] : porProduto)
        if (c.diferenca() != 0 || c.vendas != 0 || c.entradas != 0)
            mudaram << c;
    // The descriptions of what is listed, in slices of the product index.
    QHash<qint64, QString> descricoes;
    // Codes are looked up 500 per IN list, so 1200 listed products take three queries (500, 500
    // and 200).
    for (qsizetype i = 0; i < mudaram.size(); i += 500) {
        QStringList codigos;
        for (qsizetype j = i; j < std::min(mudaram.size(), i + 500); ++j)
            codigos << numero(mudaram.at(j).codigoProduto);
        QSqlQuery d = principal.execute(QStringLiteral("SELECT CodigoProduto, Descricao FROM produto WHERE CodigoProduto IN (%1)").arg(codigos.join(u',')));
        while (d.next())
            descricoes.insert(qint64(d.value(0).toDouble()), d.value(1).toString());
    }
    // A product without a description row gets an empty description.
    for (ComparacaoEstoque &c : mudaram)
        c.descricao = descricoes.value(qint64(c.codigoProduto));
    return mudaram;
}
