/*
 * Lays out the prescription reports. relatorio builds a period listing from one column table that
 * header, detail and totals share. The listing is grouped on Dataentrada, with a subtotal of Valor
 * for each date and a count and grand total at the end. layout runs it over rows already read, and
 * imprimePeriodo asks for the period through RelatorioDoPeriodo and pages it from the database
 * with the DataI and DataF bounds. ReceitaIndividual instead places one prescription's fields at
 * fixed positions in a single title band and lays that out with no rows.
 */
#include "registers/URptReceitaG.h"
#include "app/uDM.h"
#include "common/RelatorioPeriodo.h"
#include "platform/report/Columns.h"
#include "platform/ui/Format.h"
#include "registers/ReceitasDoPeriodo.h"

using namespace report;

Report TRptReceitaG::relatorio(const QDate &dataInicial, const QDate &dataFinal, const QString &nomeLoja)
{
    Report r(QStringLiteral("Relatório de Receita no Periodo "));
    storePageHeader(r, nomeLoja, QStringLiteral("Relatório de Receita no Período: ") + TextoDoPeriodo(dataInicial, dataFinal));
    // The widths add up to 180 (16+69+16+20+24+35). The table supplies the header captions, the
    // detail fields and the rectangles that the subtotal, total and rule below reuse, so changing
    // a width moves all of them together.
    const ColumnTable columns({{QStringLiteral("Código"), QStringLiteral("CodigoCliente"), 16, Qt::AlignRight, QStringLiteral("0")},
                               {QStringLiteral("Nome do Cliente"), QStringLiteral("NomeCliente"), 69},
                               {QStringLiteral("Nº Nota"), QStringLiteral("Controle"), 16},
                               {QStringLiteral("Dt.Entrega"), QStringLiteral("Dataentrega"), 20},
                               {QStringLiteral("Valor R$"), QStringLiteral("Valor"), 24, Qt::AlignRight, QStringLiteral("#,##0.00")},
                               {QStringLiteral("Tratou"), QStringLiteral("Descricao"), 35}});
    columns.header(r.band(BandKind::ColumnHeader));
    columns.detail(r.band(BandKind::Detail));
    // The group key is the Dataentrada of each row, and its header shows that field in a 100-wide
    // box at the top of each group.
    Group &data = r.addGroup(QStringLiteral("Dataentrada"), [](const Context &c) { return c.row.value(QStringLiteral("Dataentrada")); });
    data.header.height = 7;
    data.header.items << Report::field(QStringLiteral("Dataentrada"), {0, 1, 100, 6});
    data.header.items.last().text = QStringLiteral("Data de Entrada =>");
    data.header.items.last().bold = true;
    data.footer.height = 8;
    // The caption ends at 126, beside the Valor column; the sum and a rule the width of that
    // column follow it.
    data.footer.items << Report::text(QStringLiteral("Sub-Total => "), {80, 1, 46, 6}, 9, true, Qt::AlignRight)
                      << columns.sum(QStringLiteral("subTotal"), QStringLiteral("Valor"), 1) << Report::line(columns.rect(QStringLiteral("Valor"), 0.5, 0.2));
    Band &summary = r.band(BandKind::Summary);
    summary.height = 12;
    // The summary holds a rule across the page, the number of rows counted, and the grand total of
    // Valor under the same column.
    summary.items << Report::line({0, 1, 190, 0.3})
                  << Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, QStringLiteral("Quantidade de Receitas => "))
                  << columns.sum(QStringLiteral("total"), QStringLiteral("Valor"), 3);
    // Index 1 is the count item, the second one appended above.
    summary.items[1].bold = true;
    return r;
}

Document TRptReceitaG::layout(const data::Dataset &receitas, const QDate &dataInicial, const QDate &dataFinal, const QString &nomeLoja)
{
    // Builds a fresh Report on each call and lays it out over the given rows.
    return relatorio(dataInicial, dataFinal, nomeLoja).layout(receitas);
}

void TRptReceitaG::imprimePeriodo()
{
    // The lambda receives the chosen bounds and binds them as DataI and DataF of the period SQL.
    // The store name is read from DM each time it runs.
    RelatorioDoPeriodo([](const QDate &inicial, const QDate &final) {
        return pagedReport(relatorio(inicial, final, DM->nomeLoja()), DM->MyConnection1, SqlDasReceitasDoPeriodo(),
                           {{QStringLiteral("DataI"), inicial}, {QStringLiteral("DataF"), final}}, {QStringLiteral("Contador")});
    });
}

Document ReceitaIndividual(const data::Dataset &receita, const QString &nomeLoja)
{
    Report r(QStringLiteral("Receita ") + receita.text("Controle"));
    storePageHeader(r, nomeLoja, QStringLiteral("Receita Nº ") + receita.text("Controle"));
    Band &body = r.band(BandKind::Title);
    body.height = 150;
    // label draws a 32-wide bold caption and the value from x + 33 to x + w. With the default w of
    // 90 at x 95, the value runs from 128 to 185; a w of 190 fills the line.
    auto label = [&body](const QString &caption, const QString &value, double x, double y, double w = 90) {
        body.items << Report::text(caption, {x, y, 32, 6}, 9, true) << Report::text(value, {x + 33, y, w - 33, 6}, 9);
    };
    label(QStringLiteral("Titular:"), receita.text("Codigocliente") + QStringLiteral(" - ") + receita.text("NomeCliente"), 0, 0, 190);
    label(QStringLiteral("Dependente:"), receita.text("NomeDependente"), 0, 7, 190);
    label(QStringLiteral("Data Entrada:"), ui::formatDate(receita.value("Dataentrada").toDate()), 0, 14);
    label(QStringLiteral("Provável Entrega:"), ui::formatDate(receita.value("Dataentrega").toDate()), 95, 14);
    label(QStringLiteral("Médico:"), receita.text("Medico"), 0, 21);
    label(QStringLiteral("Tratou:"), receita.text("Descricao"), 95, 21);
    const QStringList heads = {QStringLiteral("D.P."), QStringLiteral("OD-ESF"), QStringLiteral("OD CIL"), QStringLiteral("OD EIXO"),
                               QStringLiteral("OE-ESF"), QStringLiteral("OE CIL"), QStringLiteral("OE EIXO")};
    const QStringList longe = {"strLDPtCon", "strLODESFtCon", "strLODCILtCon", "strLODEIXOtCon", "strLOEESFtCon", "strLOECILtCon", "strLOEEIXOtCon"};
    const QStringList perto = {"strPDPtCon", "strPODESFtCon", "strPODCILtCon", "strPODEIXOtCon", "strPOEESFtCon", "strPOECILtCon", "strPOEEIXOtCon"};
    // Seven columns start at 25, each 22 wide and 23 apart, so the last starts at 163 and ends at
    // 185. Each column has its caption at 32, the far value at 39 and the near one at 46, so
    // heads, longe and perto must keep the same order and size.
    for (int c = 0; c < heads.size(); ++c) {
        body.items << Report::text(heads.at(c), {25.0 + c * 23, 32, 22, 6}, 9, true, Qt::AlignCenter)
                   << Report::text(receita.text(longe.at(c)), {25.0 + c * 23, 39, 22, 6}, 10, false, Qt::AlignCenter)
                   << Report::text(receita.text(perto.at(c)), {25.0 + c * 23, 46, 22, 6}, 10, false, Qt::AlignCenter);
    }
    // The row captions sit in the 24 units left of the first column, and two rules frame the grid
    // at 31 and 53.
    body.items << Report::text(QStringLiteral("Longe"), {0, 39, 24, 6}, 9, true) << Report::text(QStringLiteral("Perto"), {0, 46, 24, 6}, 9, true)
               << Report::line({0, 31, 190, 0.3}) << Report::line({0, 53, 190, 0.3});
    label(QStringLiteral("Cons:"), receita.text("strConstCon"), 0, 57);
    // Valor is read as a number and shown with two decimals and thousands separators.
    label(QStringLiteral("Valor R$:"), ui::formatFloat(QStringLiteral("#,##0.00"), receita.number("Valor")), 95, 57);
    label(QStringLiteral("Vendedor:"), receita.text("Vendedor"), 0, 64, 190);
    label(QStringLiteral("Observação:"), receita.text("Obs").simplified(), 0, 71, 190);
    // Only a title band and no rows, so the page shows just this one record.
    return r.layout();
}
