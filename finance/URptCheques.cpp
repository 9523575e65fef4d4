/*
 * Builds four cheque reports through one shared builder. Each public function only fills a
 * `Definicao`: the query, the title, the date the rows are grouped by and its label, the date
 * column shown, and whether a summary is added. `monta` lays out the page header, five columns,
 * one group per value of the grouping date with a subtotal, and the optional summary. It then
 * reads rows a page at a time, keyed by Contador, with the period bound to DataI and DataF.
 */
#include "finance/URptCheques.h"
#include "common/RelatorioPeriodo.h"
#include "platform/data/Dataset.h"
#include "platform/report/Columns.h"
#include "platform/ui/Format.h"

using namespace report;

namespace {

// The trailing space is needed because each client report appends its WHERE clause directly after
// this text.
const QString kColunasCliente = QStringLiteral("SELECT Contador, Banco, Agencia, Conta, Cheque, Emitente, Cpf, Cnpj, DataEmissao, "
                                               "Datavencimento, DataDevolucao, DataBaixa, Valor, Local, Obs FROM Cheque ");

// One report's variable parts. `dataCampo` and `dataTitulo` name the date column printed beside
// Valor, and `resumo` adds the summary band with the count and total.
struct Definicao
{
    QString sql;
    QString titulo;
    QString grupoCampo;   // the date each group is of
    QString grupoTexto;
    QString dataCampo;    // the date column
    QString dataTitulo;
    bool resumo;
};

Printable monta(data::Connection &connection, const Definicao &d, const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    // The title ends with the period text for the two dates. The same text goes on the page
    // header.
    const QString titulo = d.titulo + TextoDoPeriodo(inicial, final);
    Report r(titulo);
    r.setPage(QPageSize::Letter, QPageLayout::Portrait);
    storePageHeader(r, nomeLoja, titulo);
    const ColumnTable columns({{QStringLiteral("Nome do Emitente"), QStringLiteral("Emitente"), 72},
                               {QStringLiteral("Nº Cheque"), QStringLiteral("Cheque"), 25},
                               {QStringLiteral("Banco"), QStringLiteral("Banco"), 35},
                               {d.dataTitulo, d.dataCampo, 22, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy")},
                               {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 28, Qt::AlignRight, QStringLiteral("#,##0.00")}});
    columns.header(r.band(BandKind::ColumnHeader));
    columns.detail(r.band(BandKind::Detail));
    // The column name is copied so that the group's key lambda does not refer to the `Definicao`
    // after `monta` returns.
    const QString campo = d.grupoCampo;
    Group &grupo = r.addGroup(campo, [campo](const Context &c) { return c.row.value(campo); });
    grupo.header.height = 7;
    grupo.header.items << Report::text(d.grupoTexto, {0, 1, 45, 6}, 9, true)
                       << Report::field(campo, {45, 1, 40, 6}, QStringLiteral("dd/mm/yyyy"));
    grupo.header.items.last().bold = true;
    grupo.footer.height = 8;
    grupo.footer.items << Report::text(QStringLiteral("Sub-Total => "), {100, 1, 60, 6}, 9, true, Qt::AlignRight)
                       << columns.sum(QStringLiteral("subTotal"), QStringLiteral("Valor"), 1)
                       << Report::line(columns.rect(QStringLiteral("Valor"), 0.5, 0.2));
    if (d.resumo) {
        Band &resumo = r.band(BandKind::Summary);
        resumo.height = 12;
        resumo.items << Report::line({0, 1, 190, 0.3})
                     << Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, QStringLiteral("Quantidade de Cheques => "))
                     << columns.sum(QStringLiteral("total"), QStringLiteral("Valor"), 3);
        // Index 1 is the count item, since the line was added first.
        resumo.items[1].bold = true;
    }
    // Rows are read a page at a time, with Contador as the paging key.
    return pagedReport(std::move(r), connection, d.sql, {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}},
                       {QStringLiteral("Contador")});
}

} // namespace

// Open client cheques, those with no DataBaixa, that fall due in the period. This report has no
// summary band.
Printable TRptChequeVenc(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    return monta(connection,
                 {kColunasCliente + QStringLiteral("WHERE (Datavencimento >= :DataI) AND (DataVencimento <= :DataF) AND (DataBaixa IS NULL) "
                                                   "ORDER BY Datavencimento, Emitente"),
                  QStringLiteral("Relatório de Cheque de Cliente Por Data de Vencimento no Período: "), QStringLiteral("Datavencimento"),
                  QStringLiteral("Data de Vencimento => "), QStringLiteral("DataEmissao"), QStringLiteral("Emissão "), false},
                 inicial, final, nomeLoja);
}

// Client cheques written off in the period. Rows whose Cheque equals a single space are left out.
Printable TRptChequeBaixado(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    return monta(connection,
                 {kColunasCliente + QStringLiteral("WHERE (DataBaixa >= :DataI) AND (DataBaixa <= :DataF) AND (DataBaixa IS NOT NULL) "
                                                   "AND (Cheque <> ' ') ORDER BY DataBaixa, Emitente"),
                  QStringLiteral("Relatório de Cheque de Cliente Por Data de Baixado no Período: "), QStringLiteral("DataBaixa"),
                  QStringLiteral("Data da Baixa => "), QStringLiteral("DataEmissao"), QStringLiteral("Emissão "), true},
                 inicial, final, nomeLoja);
}

// Company cheques due in the period and still open. They are read with SELECT * instead of the
// client column list.
Printable TRptChequeVencEmpresa(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    return monta(connection,
                 {QStringLiteral("SELECT * FROM Cheque WHERE (DataVencimento >= :DataI) AND (DataVencimento <= :DataF) AND (DataBaixa IS NULL) "
                                 "ORDER BY DataVencimento, Emitente"),
                  QStringLiteral("Relatório de Cheque da Empresa Por Data de Vencimento no Período: "), QStringLiteral("Datavencimento"),
                  QStringLiteral("Data do Vencimento => "), QStringLiteral("DataEmissao"), QStringLiteral("Emissão "), true},
                 inicial, final, nomeLoja);
}

// Unlike the other three reports, this one prints the due date in the date column instead of the
// emission date.
Printable TRptChequeBaixadoEmpresa(data::Connection &connection, const QDate &inicial, const QDate &final, const QString &nomeLoja)
{
    return monta(connection,
                 {QStringLiteral("SELECT * FROM Cheque WHERE (DataBaixa >= :DataI) AND (DataBaixa <= :DataF) AND (DataBaixa IS NOT NULL) "
                                 "ORDER BY DataBaixa, Emitente"),
                  QStringLiteral("Relatório de Cheque da Empresa Por Data da Baixa no Período: "), QStringLiteral("DataBaixa"),
                  QStringLiteral("Data da Baixa => "), QStringLiteral("Datavencimento"), QStringLiteral("Dt.Venc."), true},
                 inicial, final, nomeLoja);
}
