/*
 * Builds two commission reports for one employee over a period, plus the option dialogs that
 * launch them. TRptComissaoInd lists the employee's sales from saida under an employee header,
 * with a count and a total of the sale values. TRptComissaoPro lists receber rows settled in the
 * period and prints a commission of one hundredth of each amount paid. It totals the paid amount,
 * the commission and the paid amount split by installment code. Both hand their layout, SQL and
 * parameters to pagedReport; the dialogs supply the employee, dates and store name.
 */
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

// kComissao is the two-decimal mask of the commission column and of both column totals.
// kParcelaAVista is the CodigoParcela value that the Total a Vista line counts.
const QString kComissao = QStringLiteral("0.00");
const int kParcelaAVista = 11;

} // namespace

Printable TRptComissaoInd(data::Connection &connection, double codigoFuncionario, const QDate &inicial, const QDate &final,
                         const QString &nomeLoja)
{
    // Each sale row gets the employee name, the client name and the Controles of the first receber
    // row (lowest Controle). That receber row is the one whose CodigoNota equals the sale code
    // cast to signed and converted to a latin1 string. A sale with no such row gets NULL in Nº
    // Nota.
    const QString sql = QStringLiteral("SELECT s.Codigonota, s.Data, s.CodigoFuncionario, s.Codigocliente, s.Condicao, s.Total, "
                       "(SELECT f.NomeFuncionario FROM funcionario f WHERE f.CodigoFuncionario = s.CodigoFuncionario LIMIT 1) AS NomeFuncionario, "
                       "(SELECT c.Nome FROM cliente c WHERE c.Codigocliente = s.Codigocliente LIMIT 1) AS NomeCliente, "
                       "(SELECT r.Controles FROM receber r WHERE r.CodigoNota = CONVERT(CAST(s.Codigonota AS SIGNED) USING latin1) "
                       "ORDER BY r.Controle LIMIT 1) AS Controles "
                       "FROM saida s WHERE s.Data >= :DataI AND s.Data <= :DataF AND s.CodigoFuncionario = :MFuncionario "
                       "ORDER BY s.Data, s.Codigonota");
    const QVariantMap params{{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}, {QStringLiteral("MFuncionario"), codigoFuncionario}};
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
    // Index 4 is the period line in the order the items were streamed, so reordering the title
    // items changes which one shrinks.
    titulo.items[4].shrinkToFit = true;
    const ColumnTable colunas({{QStringLiteral("Controle"), QStringLiteral("Codigonota"), 20, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Data"), QStringLiteral("Data"), 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Nº Nota"), QStringLiteral("Controles"), 20},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("NomeCliente"), 60},
                               {QStringLiteral("Condição"), QStringLiteral("Condicao"), 30},
                               {QStringLiteral("Valor R$"), QStringLiteral("Total"), 28, Qt::AlignRight, Centavos::mascara()}});
    colunas.header(r.band(BandKind::ColumnHeader));
    colunas.detail(r.band(BandKind::Detail));
    // The SQL filters on a single employee, so there is one group. Its header reads, for code 7.0
    // formatted with mask 0, " Nome do Funcionario => 7-" followed by NomeFuncionario.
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
    // Item 1 is the count line. The total after it is the column table's sum placed under Total.
    resumo.items[1].bold = true;
    return pagedReport(std::move(r), connection, sql, params, {QStringLiteral("Codigonota")});
}

Printable TRptComissaoPro(data::Connection &connection, double codigoFuncionario, const QString &nomeFuncionario, const QDate &inicial,
                         const QDate &final, const QString &nomeLoja)
{
    const QString sql = QStringLiteral("SELECT * FROM receber WHERE codigofuncionario = :MFuncionario AND dataquitacao >= :DataI "
                                       "AND dataquitacao <= :DataF AND dataquitacao IS NOT NULL ORDER BY dataquitacao, controles");
    const QVariantMap params{{QStringLiteral("MFuncionario"), codigoFuncionario}, {QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}};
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
    // Index 1 is the period line, shrunk to fit its 145-wide box; reordering the header items
    // moves this to another line.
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
    // The Comissao cell becomes an expression: TotalPg divided by 100, rounded by
    // ArredondaCentavos. So 1234.56 paid gives 12.3456, printed as 12.35.
    for (Item &item : detalhe.items) {
        if (item.field == QLatin1String("Comissao")) {
            item.kind = ItemKind::Expression;
            item.expression = [](const Context &c) { return QVariant(ArredondaCentavos(c.row.value(QStringLiteral("TotalPg")).toDouble() / 100)); };
        }
    }
    Band &resumo = r.band(BandKind::Summary);
    resumo.height = 22;
    // Each row's commission in cents; the totals add what is printed.
    auto soma = [](const QString &name, const QString &prefixo, QRectF rect, const QString &mask, std::function<double(const data::RowRef &)> valor) {
        Item i = Report::sum(name, {}, rect, mask);
        i.text = prefixo;
        i.bold = true;
        i.expression = [valor = std::move(valor)](const Context &c) { return QVariant(valor(c.row)); };
        return i;
    };
    auto pago = [](const data::RowRef &r) { return r.number(QStringLiteral("TotalPg")); };
    // parte(true) keeps TotalPg only for rows whose CodigoParcela is kParcelaAVista, and
    // parte(false) only for the others, so the two lines add up to totalPago. For example, a row
    // with parcela 11 and 50.00 paid adds 50.00 to Total a Vista and 0 to Total a Prazo.
    auto parte = [pago](bool vista) {
        return [pago, vista](const data::RowRef &r) { return (r.value(QStringLiteral("CodigoParcela")).toInt() == kParcelaAVista) == vista ? pago(r) : 0.0; };
    };
    Item aVista = soma(QStringLiteral("aVista"), QStringLiteral("Total a Vista => "), {0, 10, 90, 6}, Centavos::mascara(), parte(true));
    Item aPrazo = soma(QStringLiteral("aPrazo"), QStringLiteral("Total a Prazo => "), {0, 16, 90, 6}, Centavos::mascara(), parte(false));
    aVista.alignment = aPrazo.alignment = Qt::AlignLeft;
    // The paid and commission totals are placed by colunas.rect under their own columns. The
    // commission total rounds each row before adding. For example, two rows of 1.26 give 0.01 +
    // 0.01 = 0.02, where 2.52 / 100 would round to 0.03.
    resumo.items << Report::line({0, 1, 190, 0.3}) << Report::text(QStringLiteral("Total R$ => "), {60, 3, 60, 6}, 9, true, Qt::AlignRight)
                 << soma(QStringLiteral("totalPago"), {}, colunas.rect(QStringLiteral("TotalPg"), 3, 6), kComissao, pago)
                 << soma(QStringLiteral("totalComissao"), {}, colunas.rect(QStringLiteral("Comissao"), 3, 6), kComissao,
                         [pago](const data::RowRef &r) { return ArredondaCentavos(pago(r) / 100); })
                 << aVista << aPrazo;
    return pagedReport(std::move(r), connection, sql, params, {QStringLiteral("Controle")});
}

// Both option dialogs share this base: an employee combo filled from funcionario ordered by name,
// the period pickers, and btnImprimir as another name for the OK button.
OpcaoComissao::OpcaoComissao(const QString &className, const QString &title, const QString &okCaption, QWidget *parent)
    : OpcaoRelatorio(className, title, parent, okCaption)
{
    cbFuncionario = addEscolha(QStringLiteral("Nome do Funcionário"), QStringLiteral("cbFuncionario"),
                               QStringLiteral("SELECT CodigoFuncionario, NomeFuncionario FROM funcionario ORDER BY NomeFuncionario"));
    addPeriodo();
    btnImprimir = btnOk;
}

// With no valid choice this returns -1, which the reports bind as :MFuncionario.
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

// Runs the individual report on the reports connection with the chosen employee, the two dates and
// the store name.
Printable TOpComissaoInd::relatorio()
{
    return TRptComissaoInd(DM->relatorios(), codigoFuncionario(), dtpDataInicial->date(), dtpDataFinal->date(), DM->nomeLoja());
}

TOPComissaoFuncPro::TOPComissaoFuncPro(QWidget *parent)
    : OpcaoComissao(QStringLiteral("TOPComissaoFuncPro"), QStringLiteral("Opção de Relatorio Comissão Produto no Periodo"),
                    QStringLiteral("&Imprimir"), parent)
{
}

// Unlike the individual report, this one also takes the employee's name from the combo for its
// page header.
Printable TOPComissaoFuncPro::relatorio()
{
    return TRptComissaoPro(DM->relatorios(), codigoFuncionario(), nomeFuncionario(), dtpDataInicial->date(), dtpDataFinal->date(),
                           DM->nomeLoja());
}
