#include "registers/URptReceitaG.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "common/uGeral.h"
#include "platform/report/Preview.h"
#include "platform/ui/Format.h"

using namespace report;

namespace {

QString nomeLoja()
{
    return DM->MyConnection1.scalar(QStringLiteral("SELECT Nome FROM configuracao ORDER BY Controle LIMIT 1")).toString();
}

void pageHeader(Report &r, const QString &title)
{
    Band &header = r.band(BandKind::PageHeader);
    header.height = 20;
    header.items << Report::text(nomeLoja(), {0, 0, 140, 8}, 14, true)
                 << Report::text(title, {0, 9, 150, 6}, 10, true)
                 << Report::system(ItemKind::Date, {145, 0, 45, 5}, QStringLiteral("Data : "), Qt::AlignRight)
                 << Report::system(ItemKind::PageNumber, {145, 5, 45, 5}, QStringLiteral("Página : "), Qt::AlignRight)
                 << Report::line({0, 17, 190, 0.3});
}

} // namespace

TRptReceitaG::TRptReceitaG() : qryReceita(&DM->MyConnection1, QStringLiteral("qryReceita"))
{
    qryReceita.setSql(QStringLiteral(
        "SELECT Contador, Controle, CodigoDoenca, DescricaoDoenca, CodigoCliente, NomeCliente, CodigoDependente, "
        "NomeDependente, Descricao, Dataentrada, Dataentrega, Datacomissao, Obs, strLDPtCon, strLODESFtCon, strLODCILtCon, "
        "strLODEIXOtCon, strLOEESFtCon, strLOECILtCon, strLOEEIXOtCon, strPDPtCon, strPODESFtCon, strPODCILtCon, "
        "strPODEIXOtCon, strPOEESFtCon, strPOECILtCon, strPOEEIXOtCon, Medico, strConstCon, CodigoFuncionario, Vendedor, "
        "bLancamentotCon, Endereco, Numero, Cep, Bairro, Cidade, Uf, Idade, Complemento, Valor, Comissao, Tcomissao\n"
        "FROM Controle\n"
        "WHERE   (Dataentrada >=:DataI)  AND  (Dataentrada <=:DataF)\n"
        "ORDER BY NomeCliente"));
    // Grouped by entry date; within a date, the statement's order by client name.
    qryReceita.setSort(QStringLiteral("Dataentrada"));
}

Document TRptReceitaG::layout(const QDate &dataInicial, const QDate &dataFinal)
{
    qryReceita.close();
    qryReceita.setParam(QStringLiteral("DataI"), dataInicial);
    qryReceita.setParam(QStringLiteral("DataF"), dataFinal);
    qryReceita.open();

    const QString title = QStringLiteral("Relatório de Receita no Período: ") + ui::formatDate(dataInicial)
                          + QStringLiteral(" à ") + ui::formatDate(dataFinal);
    Report r(QStringLiteral("Relatório de Receita no Periodo "));
    r.setDataset(&qryReceita);
    pageHeader(r, title);
    Band &columns = r.band(BandKind::ColumnHeader);
    columns.height = 7;
    columns.items << Report::text(QStringLiteral("Código"), {0, 0, 16, 6}, 9, true, Qt::AlignRight)
                  << Report::text(QStringLiteral("Nome do Cliente"), {19, 0, 70, 6}, 9, true)
                  << Report::text(QStringLiteral("Nº Nota"), {90, 0, 18, 6}, 9, true)
                  << Report::text(QStringLiteral("Dt.Entrega"), {108, 0, 22, 6}, 9, true)
                  << Report::text(QStringLiteral("Valor R$"), {130, 0, 24, 6}, 9, true, Qt::AlignRight)
                  << Report::text(QStringLiteral("Tratou"), {158, 0, 32, 6}, 9, true)
                  << Report::line({0, 6.5, 190, 0.3});
    Group &data = r.addGroup(QStringLiteral("Dataentrada"), [](const Context &c) { return c.row.value(QStringLiteral("Dataentrada")); });
    data.header.height = 7;
    data.header.items << Report::field(QStringLiteral("Dataentrada"), {0, 1, 80, 6});
    data.header.items.last().text = QStringLiteral("Data de Entrada =>");
    data.header.items.last().bold = true;
    data.footer.height = 8;
    data.footer.items << Report::text(QStringLiteral("Sub-Total => "), {90, 1, 38, 6}, 9, true, Qt::AlignRight)
                      << Report::sum(QStringLiteral("subTotal"), QStringLiteral("Valor"), {130, 1, 24, 6})
                      << Report::line({110, 0.5, 44, 0.2});
    Band &detail = r.band(BandKind::Detail);
    detail.height = 5;
    detail.items << Report::field(QStringLiteral("CodigoCliente"), {0, 0, 16, 5}, QStringLiteral("0"), Qt::AlignRight)
                 << Report::field(QStringLiteral("NomeCliente"), {19, 0, 70, 5})
                 << Report::field(QStringLiteral("Controle"), {90, 0, 18, 5})
                 << Report::field(QStringLiteral("Dataentrega"), {108, 0, 22, 5})
                 << Report::field(QStringLiteral("Valor"), {130, 0, 24, 5}, QStringLiteral("#,##0.00"), Qt::AlignRight)
                 << Report::field(QStringLiteral("Descricao"), {158, 0, 32, 5});
    for (Item &i : detail.items)
        i.pointSize = 8;
    Band &summary = r.band(BandKind::Summary);
    summary.height = 12;
    summary.items << Report::line({0, 1, 190, 0.3})
                  << Report::count(QStringLiteral("quantidade"), {0, 3, 90, 6}, QStringLiteral("Quantidade de Receitas => "))
                  << Report::sum(QStringLiteral("total"), QStringLiteral("Valor"), {130, 3, 24, 6});
    summary.items[1].bold = true;
    summary.items[2].bold = true;
    return r.layout();
}

void TRptReceitaG::imprimePeriodo()
{
    QDate inicial, final;
    if (!frmGeral->choosePeriod(inicial, final))
        return;
    {
        TRptReceitaG rpt;
        DM->tbConfiguracao->open();
        preview(rpt.layout(inicial, final));
        DM->tbConfiguracao->close();
    }
    LiberaMemoria();
}

Document ReceitaIndividual(const data::Dataset &receita)
{
    Report r(QStringLiteral("Receita ") + receita.text("Controle"));
    pageHeader(r, QStringLiteral("Receita Nº ") + receita.text("Controle"));
    Band &body = r.band(BandKind::Title);
    body.height = 150;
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
    for (int c = 0; c < heads.size(); ++c) {
        body.items << Report::text(heads.at(c), {25.0 + c * 23, 32, 22, 6}, 9, true, Qt::AlignCenter)
                   << Report::text(receita.text(longe.at(c)), {25.0 + c * 23, 39, 22, 6}, 10, false, Qt::AlignCenter)
                   << Report::text(receita.text(perto.at(c)), {25.0 + c * 23, 46, 22, 6}, 10, false, Qt::AlignCenter);
    }
    body.items << Report::text(QStringLiteral("Longe"), {0, 39, 24, 6}, 9, true) << Report::text(QStringLiteral("Perto"), {0, 46, 24, 6}, 9, true)
               << Report::line({0, 31, 190, 0.3}) << Report::line({0, 53, 190, 0.3});
    label(QStringLiteral("Cons:"), receita.text("strConstCon"), 0, 57);
    label(QStringLiteral("Valor R$:"), ui::formatFloat(QStringLiteral("#,##0.00"), receita.number("Valor")), 95, 57);
    label(QStringLiteral("Vendedor:"), receita.text("Vendedor"), 0, 64, 190);
    label(QStringLiteral("Observação:"), receita.text("Obs").simplified(), 0, 71, 190);
    return r.layout();
}
