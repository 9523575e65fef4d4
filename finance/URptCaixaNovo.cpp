/*
 * Builds the day's cash report. The page header shows the store and the day, with the long form of
 * the date on the right. Five columns are listed, rows are grouped by Tipo with a credit and debit
 * subtotal per group, and a summary gives the note count, the totals and the balance. `imprime`
 * runs it for today on the main connection.
 */
#include "finance/URptCaixaNovo.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "finance/CaixaDoDia.h"
#include "platform/report/Columns.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Format.h"

using namespace report;

Printable TRptCaixaNovo::relatorio(data::Connection &connection, const QDate &dia, const QString &nomeLoja)
{
    Report r(QStringLiteral("Relatório de Caixa do Dia"));
    storePageHeader(r, nomeLoja, QStringLiteral("Relatório de Caixa do Dia: ") + ui::formatDate(dia));
    r.band(BandKind::PageHeader).items << Report::text(DataExtenso(1, dia), {100, 11, 90, 5}, 8, false, Qt::AlignRight);
    // The "Especie" column prints the Condicao field, not Especie.
    const ColumnTable columns({{QStringLiteral("Histórico "), QStringLiteral("Descricao"), 80},
                               {QStringLiteral("Especie"), QStringLiteral("Condicao"), 34},
                               {QStringLiteral("Nº Nota"), QStringLiteral("CodigoNota"), 20, Qt::AlignRight},
                               {QStringLiteral("Crédito"), QStringLiteral("Credito"), 24, Qt::AlignRight, QStringLiteral("#,##0.00")},
                               {QStringLiteral("Débito"), QStringLiteral("Debito"), 24, Qt::AlignRight, QStringLiteral("#,##0.00")}});
    columns.header(r.band(BandKind::ColumnHeader));
    columns.detail(r.band(BandKind::Detail));
    // A new group starts whenever the row's Tipo value changes from the previous row.
    Group &tipo = r.addGroup(QStringLiteral("Tipo"), [](const Context &c) { return c.row.value(QStringLiteral("Tipo")); });
    tipo.header.height = 8;
    tipo.header.items << Report::line({0, 1, 190, 0.3}) << Report::field(QStringLiteral("Tipo"), {0, 2, 100, 6});
    // The last item added is the Tipo field. Its text and bold settings make it print with the
    // "Tipo => " label.
    tipo.header.items.last().text = QStringLiteral("Tipo => ");
    tipo.header.items.last().bold = true;
    tipo.footer.height = 7;
    tipo.footer.items << Report::text(QStringLiteral("Sub-Total => "), {90, 0, 40, 6}, 9, true, Qt::AlignRight)
                      << columns.sum(QStringLiteral("subCredito"), QStringLiteral("Credito"), 0)
                      << columns.sum(QStringLiteral("subDebito"), QStringLiteral("Debito"), 0);
    // The balance is derived from the summary's two running sums. For example, totalCredito 150.00
    // and totalDebito 40.00 give 110.00.
    const auto saldo = [](const Context &c) {
        return c.value(QStringLiteral("totalCredito")).toDouble() - c.value(QStringLiteral("totalDebito")).toDouble();
    };
    Band &summary = r.band(BandKind::Summary);
    summary.height = 30;
    summary.items << Report::count(QStringLiteral("notas"), {0, 2, 80, 6}, QStringLiteral("Quantidade de Notas => "))
                  << Report::text(QStringLiteral("Total de Crédito =>"), {82, 2, 48, 6}, 9, true, Qt::AlignRight)
                  << columns.sum(QStringLiteral("totalCredito"), QStringLiteral("Credito"), 2)
                  << Report::text(QStringLiteral("Total de Débito => "), {82, 8, 48, 6}, 9, true, Qt::AlignRight)
                  << columns.sum(QStringLiteral("totalDebito"), QStringLiteral("Debito"), 8) << Report::line({82, 15, 108, 0.3})
                  << Report::text(QStringLiteral("Saldo                   =>"), {82, 17, 48, 6}, 9, true, Qt::AlignRight)
                  << Report::expression(QStringLiteral("saldo"), saldo, {140, 17, 50, 6}, QStringLiteral("####,##0.00"), Qt::AlignRight);
    // The period's start and end are the same day, and rows are paged by the Controle key.
    return pagedReport(std::move(r), connection, SqlDosMovimentosDoCaixa(), {{QStringLiteral("DataI"), dia}, {QStringLiteral("DataF"), dia}},
                       {QStringLiteral("Controle")});
}

void TRptCaixaNovo::imprime()
{
    preview(relatorio(DM->MyConnection1, sys::today(), DM->nomeLoja()));
}
