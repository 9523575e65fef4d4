#include "reports/Comissoes.h"
#include "platform/core/Centavos.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/RelatorioPeriodo.h"
#include "platform/data/Dataset.h"
#include "platform/report/Columns.h"
#include "platform/ui/Format.h"
#include <QComboBox>
#include <QDateEdit>

using namespace report;

namespace {

const QString kComissao = QStringLiteral("0.00");
const int kParcelaAVista = 11;

} // namespace

Document TRptComissaoInd(data::Connection &connection, double codigoFuncionario, const QDate &inicial, const QDate &final,
                         const QString &nomeLoja)
{
    const auto vendas = data::openQuery(
        connection, QStringLiteral("qryComissaoInd"),
        QStringLiteral("SELECT s.Codigonota, s.Data, s.CodigoFuncionario, s.Codigocliente, s.Condicao, s.Total, "
                       "(SELECT f.NomeFuncionario FROM funcionario f WHERE f.CodigoFuncionario = s.CodigoFuncionario LIMIT 1) AS NomeFuncionario, "
                       "(SELECT c.Nome FROM cliente c WHERE c.Codigocliente = s.Codigocliente LIMIT 1) AS NomeCliente, "
                       "(SELECT r.Controles FROM receber r WHERE r.CodigoNota = CONVERT(CAST(s.Codigonota AS SIGNED) USING latin1) "
                       "ORDER BY r.Controle LIMIT 1) AS Controles "
                       "FROM saida s WHERE s.Data >= :DataI AND s.Data <= :DataF AND s.CodigoFuncionario = :MFuncionario "
                       "ORDER BY s.Data, s.Codigonota"),
        {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}, {QStringLiteral("MFuncionario"), codigoFuncionario}});
    Report r(QStringLiteral("Relatorio de Comissão Individual "));
    r.setPage(QPageSize::Letter, QPageLayout::Portrait);
    Band &titulo = r.band(BandKind::Title);
    titulo.height = 24;
    titulo.items << Report::text(nomeLoja, {0, 0, 140, 8}, 14, true)
                 << Report::text(QStringLiteral("Relatório de Venda"), {0, 9, 190, 6}, 11, true, Qt::AlignHCenter)
                 << Report::system(ItemKind::Date, {145, 0, 45, 5}, QStringLiteral("Data : "), Qt::AlignRight)
                 << Report::system(ItemKind::PageNumber, {145, 5, 45, 5}, QStringLiteral("Página : "), Qt::AlignRight)
                 << Report::text(QStringLiteral("Por Funcionário Individual no Período: ") + TextoDoPeriodo(inicial, final), {0, 16, 190, 6}, 10, true)
                 << Report::line({0, 23, 190, 0.3});
    titulo.items[4].shrinkToFit = true;
    const ColumnTable colunas({{QStringLiteral("Controle"), QStringLiteral("Codigonota"), 20, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Data"), QStringLiteral("Data"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Nº Nota"), QStringLiteral("Controles"), 20},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("NomeCliente"), 60},
                               {QStringLiteral("Condição"), QStringLiteral("Condicao"), 30},
                               {QStringLiteral("Valor R$"), QStringLiteral("Total"), 28, Qt::AlignRight, Centavos::mascara()}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    Group &funcionario = r.addGroup(QStringLiteral("CodigoFuncionario"),
                                    [](const Context &c) { return c.row.value(QStringLiteral("CodigoFuncionario")); });
    funcionario.header.height = 7;
    funcionario.header.items << Report::expression(
        QStringLiteral("funcionario"),
        [](const Context &c) {
            return QVariant(QStringLiteral(" Nome do Funcionario => ")
                            + ui::formatFloat(QStringLiteral("0"), c.row.value(QStringLiteral("CodigoFuncionario")).toDouble())
                            + QStringLiteral("-") + c.row.value(QStringLiteral("NomeFuncionario")).toString());
        },
        {0, 1, 190, 6});
    funcionario.header.items.last().bold = true;
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 10;
    resumo.items << Report::line({0, 1, 190, 0.3})
                 << Report::count(QStringLiteral("quantidade"), {0, 3, 100, 6}, QStringLiteral("Quantidades de Itens => "))
                 << colunas.sum(QStringLiteral("total"), QStringLiteral("Total"), 3);
    resumo.items[1].bold = true;
    return r.layout(*vendas);
}

Document TRptComissaoPro(data::Connection &connection, double codigoFuncionario, const QString &nomeFuncionario, const QDate &inicial,
                         const QDate &final, const QString &nomeLoja)
{
    const auto recebidas = data::openQuery(
        connection, QStringLiteral("qryComissaoPro"),
        QStringLiteral("SELECT * FROM receber WHERE codigofuncionario = :MFuncionario AND dataquitacao >= :DataI AND dataquitacao <= :DataF "
                       "AND dataquitacao IS NOT NULL ORDER BY dataquitacao, controles"),
        {{QStringLiteral("MFuncionario"), codigoFuncionario}, {QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}});
    // Each row's commission in cents; the totals add what is printed.
    double totalPago = 0, totalComissao = 0, aVista = 0, aPrazo = 0;
    for (int i = 0; i < recebidas->recordCount(); ++i) {
        const double pago = recebidas->valueAt(i, QStringLiteral("TotalPg")).toDouble();
        totalPago += pago;
        totalComissao += ArredondaCentavos(pago / 100);
        (recebidas->valueAt(i, QStringLiteral("CodigoParcela")).toInt() == kParcelaAVista ? aVista : aPrazo) += pago;
    }
    Report r(QStringLiteral("Relatorio de Comissão de Funcionario Por Produto no Periodo"));
    r.setPage(QPageSize::Letter, QPageLayout::Portrait);
    Band &cabecalho = r.band(BandKind::PageHeader);
    cabecalho.height = 26;
    cabecalho.items << Report::text(nomeLoja, {0, 0, 140, 8}, 14, true)
                    << Report::text(QStringLiteral("Relatório Comissão no Período: ") + TextoDoPeriodo(inicial, final), {0, 9, 145, 6}, 10, true)
                    << Report::text(QStringLiteral("Nome do Funcionário => ") + nomeFuncionario, {0, 16, 145, 6}, 10, true)
                    << Report::system(ItemKind::Date, {145, 0, 45, 5}, QStringLiteral("Data : "), Qt::AlignRight)
                    << Report::system(ItemKind::PageNumber, {145, 5, 45, 5}, QStringLiteral("Página : "), Qt::AlignRight)
                    << Report::line({0, 24, 190, 0.3});
    cabecalho.items[1].shrinkToFit = true;
    const ColumnTable colunas({{QStringLiteral("Código"), QStringLiteral("CodigoCliente"), 16, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("Nome"), 50},
                               {QStringLiteral("Nº Ficha"), QStringLiteral("Controles"), 18},
                               {QStringLiteral("Quitação"), QStringLiteral("DataQuitacao"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Condição"), QStringLiteral("Condicao"), 22},
                               {QStringLiteral("Vl.Nota"), QStringLiteral("TotalPg"), 24, Qt::AlignRight, Centavos::mascara()},
                               {QStringLiteral("T.Comissão"), QStringLiteral("Comissao"), 26, Qt::AlignRight, kComissao}});
    colunas.header(r.band(BandKind::ColumnHeader));
    Band &detalhe = r.band(BandKind::Detail);
    colunas.detail(detalhe);
    for (Item &item : detalhe.items) {
        if (item.field == QLatin1String("Comissao")) {
            item.kind = ItemKind::Expression;
            item.expression = [](const Context &c) { return QVariant(ArredondaCentavos(c.row.value(QStringLiteral("TotalPg")).toDouble() / 100)); };
        }
    }
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 22;
    auto valor = [&colunas](const QString &name, const QString &coluna, double v, double y, const QString &mask) {
        Item i = Report::text(ui::formatFloat(mask, v), colunas.rect(coluna, y, 6), 9, true, Qt::AlignRight);
        i.name = name;
        return i;
    };
    resumo.items << Report::line({0, 1, 190, 0.3}) << Report::text(QStringLiteral("Total R$ => "), {60, 3, 60, 6}, 9, true, Qt::AlignRight)
                 << valor(QStringLiteral("totalPago"), QStringLiteral("TotalPg"), totalPago, 3, kComissao)
                 << valor(QStringLiteral("totalComissao"), QStringLiteral("Comissao"), totalComissao, 3, kComissao)
                 << Report::text(QStringLiteral("Total a Vista => ") + ui::formatFloat(Centavos::mascara(), aVista), {0, 10, 90, 6}, 9, true)
                 << Report::text(QStringLiteral("Total a Prazo => ") + ui::formatFloat(Centavos::mascara(), aPrazo), {0, 16, 90, 6}, 9, true);
    return r.layout(*recebidas);
}

OpcaoComissao::OpcaoComissao(const QString &className, const QString &title, const QString &okCaption, QWidget *parent)
    : OpcaoRelatorio(className, title, parent, okCaption)
{
    cbFuncionario = addEscolha(QStringLiteral("Nome do Funcionário"), QStringLiteral("cbFuncionario"),
                               QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario ORDER BY NomeFuncionario"));
    addPeriodo();
    btnImprimir = btnOk;
}

double OpcaoComissao::codigoFuncionario() const
{
    const QVariant escolhido = codigo(cbFuncionario);
    return escolhido.isValid() ? escolhido.toDouble() : -1;
}

QString OpcaoComissao::nomeFuncionario() const
{
    return descricao(cbFuncionario);
}

TOpComissaoInd::TOpComissaoInd(QWidget *parent)
    : OpcaoComissao(QStringLiteral("TOpComissaoInd"), QStringLiteral("Opção de Relatorio Comissão Individual"), QStringLiteral("OK"), parent)
{
}

Document TOpComissaoInd::relatorio()
{
    return TRptComissaoInd(DM->MyConnection1, codigoFuncionario(), dtpDataInicial->date(), dtpDataFinal->date(), DM->nomeLoja());
}

TOPComissaoFuncPro::TOPComissaoFuncPro(QWidget *parent)
    : OpcaoComissao(QStringLiteral("TOPComissaoFuncPro"), QStringLiteral("Opção de Relatorio Comissão Produto no Periodo"),
                    QStringLiteral("&Imprimir"), parent)
{
}

Document TOPComissaoFuncPro::relatorio()
{
    return TRptComissaoPro(DM->MyConnection1, codigoFuncionario(), nomeFuncionario(), dtpDataInicial->date(), dtpDataFinal->date(),
                           DM->nomeLoja());
}
