#include "reports/Rentabilidade.h"
#include "common/Listagem.h"
#include "common/RelatorioPeriodo.h"
#include "platform/core/Errors.h"
#include "platform/data/Dataset.h"
#include "platform/data/ScratchLock.h"
#include "platform/ui/Format.h"
#include <QSqlQuery>
#include <cmath>

using namespace report;

namespace {

const QStringList kAVista = {QStringLiteral("VENDA À VISTA"), QStringLiteral("VENDA A VISTA")};
const QString kMoedaRent = QStringLiteral("#,##0.00");

// The items of the period to copy.
QString itensDoPeriodo(const OpcoesRentabilidade &o)
{
    QString condicao = QStringLiteral("i.Data >= :DataI AND i.Data <= :DataF AND i.NFCancelada = 'N'");
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    if (umGrupo)
        condicao += QStringLiteral(" AND i.CodigoGrupo = :grupo");
    // A single group in group order takes every item of it, invoice or not.
    if (o.somenteSemNota && !(o.porGrupo && umGrupo))
        condicao += QStringLiteral(" AND i.nfce IS NULL");
    return condicao;
}

void copia(data::Connection &c, const OpcoesRentabilidade &o, const QVariantMap &params)
{
    // The product's unit and cost and the registered group, read once per item
    // in the same statement; price and cost as the report shows them.
    const QString linhas = QStringLiteral(
        "SELECT i.Codigonota, i.Codigoproduto, i.Produto, i.CodGrifes, i.Codigocliente, i.Cliente, i.CodigoFuncionario, i.Data, i.DescParcela, "
        "NULLIF(i.nfce, 0) AS nfce, i.Qt, i.vale, i.devolucao, i.datadevolucao, "
        "IF(COALESCE(i.codgrupos, 0) > 0 AND COALESCE(i.Grupo, '') <> '', i.codgrupos, COALESCE(g.CodigoGrupo, 99999)) AS CodigoGrupo, "
        "IF(COALESCE(i.codgrupos, 0) > 0 AND COALESCE(i.Grupo, '') <> '', i.Grupo, COALESCE(g.Descricao, 'DIVERSOS')) AS grupo, "
        "p.un, IF(p.un = 'KG' AND i.precocheio <> i.Preco, i.precocheio, i.Preco) AS preco, "
        "IF(COALESCE(i.PrecoCusto, 0) <> 0, i.PrecoCusto, COALESCE(p.PrecoCusto, 0)) AS custo "
        "FROM itenssaida i LEFT JOIN grupo g ON g.CodigoGrupo = i.CodigoGrupo "
        "LEFT JOIN (SELECT CodigoProduto, MIN(LEFT(un, 2)) AS un, MIN(PrecoCusto) AS PrecoCusto FROM produto GROUP BY CodigoProduto) p "
        "ON p.CodigoProduto = i.Codigoproduto WHERE %1");
    c.execute(QStringLiteral("INSERT INTO itenssaidatemp (Codigonota, Codigoproduto, Produto, produto01, produto02, CodigoGrupo, grupo, CodigoGrife, "
                             "Codigocliente, Cliente, CodigoFuncionario, DataI, DataF, descparcela, nfce, un, Qt, vale, devolucao, datadevolucao, "
                             "Preco, PrecoCusto, total, totalcusto, difprecocusto, totallucro) "
                             "SELECT Codigonota, Codigoproduto, LEFT(Produto, 100), LEFT(Produto, 15), SUBSTRING(Produto, 16, 30), CodigoGrupo, "
                             "LEFT(grupo, 50), CodGrifes, Codigocliente, Cliente, CodigoFuncionario, Data, Data, LEFT(DescParcela, 30), nfce, un, "
                             "Qt, vale, IF(devolucao = 'S', devolucao, NULL), IF(devolucao = 'S', datadevolucao, NULL), preco, custo, Qt * preco, "
                             "Qt * custo, Qt * preco - Qt * custo, IF(Qt * custo <> 0, (Qt * preco) / (Qt * custo) * 100 - 100, NULL) "
                             "FROM (%1) linhas ORDER BY Data, Codigonota")
                  .arg(linhas.arg(itensDoPeriodo(o))),
              params);
    // Lines of a group that is not registered (and not "DIVERSOS") are not printed.
    c.execute(QStringLiteral("UPDATE itenssaidatemp t LEFT JOIN grupo g ON g.CodigoGrupo = t.CodigoGrupo "
                             "SET t.imprimi = IF(g.CodigoGrupo IS NULL AND t.CodigoGrupo <> 99999, 'N', 'S')"));
}

// What the store database keeps of the run: the groups copied and the codes of lines without a group name.
void anotaNaLoja(data::Connection &c, data::Connection &loja)
{
    QList<QPair<QVariant, QString>> grupos;
    QSqlQuery q = c.execute(QStringLiteral("SELECT DISTINCT CodigoGrupo, grupo FROM itenssaidatemp ORDER BY CodigoGrupo"));
    while (q.next())
        grupos.push_back({q.value(0), q.value(1).toString()});
    QString semNome;
    QSqlQuery s = c.execute(QStringLiteral("SELECT Codigoproduto FROM itenssaidatemp WHERE COALESCE(grupo, '') = '' ORDER BY Contador"));
    while (s.next())
        semNome += QStringLiteral(" - '") + ui::formatFloat(QStringLiteral("0"), s.value(0).toDouble()) + QLatin1Char('\'');
    data::Transaction transacao(loja);
    loja.execute(QStringLiteral("DELETE FROM gruposnaoimpresso"));
    for (const auto &[codigo, nome] : std::as_const(grupos))
        loja.execute(QStringLiteral("INSERT INTO gruposnaoimpresso (codigogrupo, grupo, dataprocessamento) VALUES (:c, :g, NOW())"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("g"), nome.left(50)}});
    loja.execute(QStringLiteral("DELETE FROM relmemo"));
    loja.execute(QStringLiteral("INSERT INTO relmemo (obs, dataprocessamento) VALUES (:obs, NOW())"), {{QStringLiteral("obs"), semNome}});
    transacao.commit();
}

// "Grupo(s) que não foram impressos : " and the product codes of those groups.
QStringList gruposDeixados(data::Connection &c)
{
    QStringList nomes, codigos;
    QSqlQuery q = c.execute(QStringLiteral("SELECT CodigoGrupo, MIN(grupo), MIN(Codigoproduto) FROM itenssaidatemp WHERE imprimi = 'N' "
                                           "GROUP BY CodigoGrupo ORDER BY CodigoGrupo"));
    while (q.next()) {
        nomes << QStringLiteral(" - ") + q.value(1).toString();
        if (codigos.size() < 15)
            codigos << QStringLiteral(" - '") + ui::formatFloat(QStringLiteral("0"), q.value(2).toDouble()) + QLatin1Char('\'');
    }
    if (nomes.isEmpty())
        return {};
    return {QStringLiteral("Grupo(s) que não foram impressos : ") + nomes.join(QString()),
            QStringLiteral("Codigo Produto sem Grupo(s) : ") + codigos.join(QString()) + QStringLiteral(" - Exitem mais de : ")
                + QString::number(codigos.size() + 1) + QStringLiteral(" Codigos")};
}

Document porVenda(data::Connection &c, const OpcoesRentabilidade &o, const QString &filtro, const QString &nomeLoja, const QStringList &deixados)
{
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Rentabilidade da Loja Por Grupo no Período: ") + TextoDoPeriodo(o.periodo.inicial, o.periodo.final);
    if (umGrupo)
        l.linhasDoTitulo = {QStringLiteral(" Descrição do Grupo => ") + o.nomeGrupo};
    l.paisagem = true;
    QStringList condicoes = {QStringLiteral("imprimi = 'S'")};
    if (umGrupo)
        condicoes << QStringLiteral("CodigoGrupo = :Mgrupo");
    if (!filtro.isEmpty())
        condicoes << filtro;
    l.sql = QStringLiteral("SELECT DataI, Codigonota, un, Codigoproduto, Produto, Qt, PrecoCusto, Preco, totalcusto, total, difprecocusto, "
                           "totallucro, descparcela FROM itenssaidatemp WHERE %1 ORDER BY DataI, Codigonota, Produto, Contador")
                .arg(condicoes.join(QStringLiteral(" AND ")));
    if (umGrupo)
        l.parametros = {{QStringLiteral("Mgrupo"), o.grupo}};
    l.colunas = {{QStringLiteral("Data"), QStringLiteral("DataI"), 18, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Nº Nota"), QStringLiteral("Codigonota"), 15, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("UN."), QStringLiteral("un"), 8},
                 {QStringLiteral("Codigo"), QStringLiteral("Codigoproduto"), 15, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 60},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 17, Qt::AlignRight, QStringLiteral("#,##0.000")},
                 {QStringLiteral("Pr.Custo"), QStringLiteral("PrecoCusto"), 17, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("Pr.Venda"), QStringLiteral("Preco"), 17, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("T.Custo"), QStringLiteral("totalcusto"), 19, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("T.Venda "), QStringLiteral("total"), 19, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("Lucro R$"), QStringLiteral("difprecocusto"), 19, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("Lucro %"), QStringLiteral("totallucro"), 16, Qt::AlignRight, kMoedaRent}};
    QStringList campos;
    for (const Column &coluna : std::as_const(l.colunas))
        campos << coluna.field;
    l.antesDaLinha = CoresPorPagamento(campos, QStringLiteral("descparcela"), kAVista);
    l.rotuloContagem = QStringLiteral("Quantidade de Itens => ");
    l.somasDoResumo = {QStringLiteral("Qt"), QStringLiteral("totalcusto"), QStringLiteral("total"), QStringLiteral("difprecocusto"),
                       QStringLiteral("totallucro")};
    l.finalDoResumo = [deixados](const data::Dataset &linhas) {
        qint64 custo = 0, lucro = 0;
        for (int r = 0; r < linhas.recordCount(); ++r) {
            custo += std::llround(linhas.valueAt(r, QStringLiteral("totalcusto")).toDouble() * 100.0);
            lucro += std::llround(linhas.valueAt(r, QStringLiteral("difprecocusto")).toDouble() * 100.0);
        }
        // No cost, no division: the average is zero.
        const double media = custo != 0 ? double(lucro) / double(custo) * 100.0 : 0.0;
        QStringList finais = VendasAVistaEAPrazo(linhas, QStringLiteral("total"), QStringLiteral("descparcela"), kAVista);
        finais << QStringLiteral("Media de Percentual neste Periodo       : ") + ui::formatFloat(kMoedaRent, media) + QLatin1Char('%');
        return finais + deixados;
    };
    const auto rows = data::openQuery(c, QStringLiteral("Rentabilidade"), l.sql, l.parametros);
    return MontaListagem(*rows, nomeLoja, l);
}

Document porGrupo(data::Connection &c, const OpcoesRentabilidade &o, const QString &filtro, const QString &nomeLoja, const QDateTime &agora)
{
    Listagem l;
    l.titulo = QStringLiteral("Relatório de Rentabilidade da Loja Por Grupo no Período: ") + TextoDoPeriodo(o.periodo.inicial, o.periodo.final);
    l.linhasDoTitulo = {QStringLiteral(" Descrição do Grupo => ") + o.nomeGrupo};
    l.paisagem = true;
    l.sql = QStringLiteral("SELECT Codigonota, DataI, Produto, Qt, PrecoCusto, Preco, totalcusto, total, CodigoGrupo, grupo FROM itenssaidatemp "
                           "WHERE imprimi = 'S'%1 ORDER BY grupo, CodigoGrupo, DataI, Codigonota, Produto, Contador")
                .arg(filtro.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro);
    l.colunas = {{QStringLiteral("Nota"), QStringLiteral("Codigonota"), 18, Qt::AlignRight, QStringLiteral("0")},
                 {QStringLiteral("Dt.Emissão"), QStringLiteral("DataI"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                 {QStringLiteral("Descrição do Produto"), QStringLiteral("Produto"), 100},
                 {QStringLiteral("Quant."), QStringLiteral("Qt"), 20, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("P.Custo"), QStringLiteral("PrecoCusto"), 22, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("P.Venda"), QStringLiteral("Preco"), 22, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("T.Custo R$"), QStringLiteral("totalcusto"), 26, Qt::AlignRight, kMoedaRent},
                 {QStringLiteral("T.Venda R$"), QStringLiteral("total"), 26, Qt::AlignRight, kMoedaRent}};
    l.grupo = [](const data::RowRef &r) { return r.value(QStringLiteral("CodigoGrupo")); };
    l.cabecalhoDoGrupo = [](const data::RowRef &r) {
        return QStringLiteral("Descrição do Grupo => ") + ui::formatFloat(QStringLiteral("0"), r.number(QStringLiteral("CodigoGrupo")))
               + QLatin1Char(' ') + r.text(QStringLiteral("grupo"));
    };
    l.rotuloSubTotal = QStringLiteral("SubTotal => ");
    l.somasDoGrupo = {QStringLiteral("Qt"), QStringLiteral("totalcusto"), QStringLiteral("total")};
    l.rotuloContagem = QStringLiteral("Qtd.Itens Listados => ");
    l.rotuloResumo = QStringLiteral("Total R$ => ");
    l.somasDoResumo = l.somasDoGrupo;
    l.ajuste = [agora](Report &r, const ColumnTable &) {
        r.band(BandKind::PageHeader).items << Report::text(QStringLiteral("Data/Hora : ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                                           {217, 10, 60, 5}, 9, false, Qt::AlignRight);
    };
    return MontaListagem(c, nomeLoja, l);
}

} // namespace

std::optional<Document> RelatorioDeRentabilidade(data::Connection &connection, data::Connection &loja, const OpcoesRentabilidade &o,
                                                 const std::optional<QString> &filtro, const QString &nomeLoja, const QDateTime &agora)
{
    QVariantMap params = {{QStringLiteral("DataI"), o.periodo.inicial}, {QStringLiteral("DataF"), o.periodo.final}};
    const bool umGrupo = !o.grupo.isNull() && o.grupo.isValid();
    if (umGrupo)
        params.insert(QStringLiteral("grupo"), o.grupo);
    if (o.porGrupo && umGrupo
        && !connection.scalar(QStringLiteral("SELECT 1 FROM itenssaida i WHERE %1 LIMIT 1").arg(itensDoPeriodo(o)), params).isValid())
        throw RuleError(QStringLiteral("Não Existe(s) Registro com este Grupo !!!"));

    data::ScratchLock guarda(connection, QStringLiteral("itenssaidatemp"));
    connection.execute(QStringLiteral("TRUNCATE TABLE itenssaidatemp"));
    {
        data::Transaction transacao(connection);
        copia(connection, o, params);
        transacao.commit();
    }
    anotaNaLoja(connection, loja);
    if (!filtro)
        return std::nullopt;
    if (o.porGrupo)
        return porGrupo(connection, o, *filtro, nomeLoja, agora);
    return porVenda(connection, o, *filtro, nomeLoja, gruposDeixados(connection));
}
