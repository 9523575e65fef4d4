#include "finance/URptCaixaNovo.h"
#include "app/uDM.h"
#include "common/Funcoes.h"
#include "platform/report/Preview.h"
#include "platform/system/Clock.h"
#include "platform/ui/Format.h"

using namespace report;

TRptCaixaNovo::TRptCaixaNovo() : qryCaixa(&DM->MyConnection1, QStringLiteral("qryCaixa"))
{
    qryCaixa.setSql(QStringLiteral("SELECT Controle, CodigoNota, CodigoCliente, CodigoFuncionario, Descricao, Usuario, Data, "
                                   "Credito, Debito, Opcao, Tipo, TP, Condicao, Hora\n"
                                   "FROM Caixa\n"
                                   "WHERE   (Data >=:DataI)   AND  (Data <=:DataF)\n"
                                   "ORDER BY DATA, Tipo"));
}

Document TRptCaixaNovo::layout()
{
    const QDate hoje = sys::today();
    qryCaixa.close();
    qryCaixa.setParam(QStringLiteral("DataI"), hoje);
    qryCaixa.setParam(QStringLiteral("DataF"), hoje);
    qryCaixa.open();
    nomeLoja = DM->MyConnection1.scalar(QStringLiteral("SELECT Nome FROM configuracao ORDER BY Controle LIMIT 1")).toString();

    Report r(QStringLiteral("Relatório de Caixa do Dia"));
    r.setPage(QPageSize::A4, QPageLayout::Portrait);
    r.setDataset(&qryCaixa);
    Band &header = r.band(BandKind::PageHeader);
    header.height = 22;
    header.items << Report::text(nomeLoja, {0, 0, 130, 8}, 14, true)
                 << Report::text(QStringLiteral("Relatório de Caixa do Dia: ") + ui::formatDate(hoje), {0, 9, 130, 6}, 10, true)
                 << Report::text(DataExtenso(1, hoje), {120, 0, 70, 6}, 8, false, Qt::AlignRight)
                 << Report::system(ItemKind::PageNumber, {150, 6, 40, 6}, QStringLiteral("Página : "), Qt::AlignRight)
                 << Report::line({0, 19, 190, 0.3});
    Band &columns = r.band(BandKind::ColumnHeader);
    columns.height = 7;
    columns.items << Report::text(QStringLiteral("Histórico "), {0, 0, 80, 6}, 9, true)
                  << Report::text(QStringLiteral("Especie"), {82, 0, 35, 6}, 9, true)
                  << Report::text(QStringLiteral("Nº Nota"), {118, 0, 20, 6}, 9, true, Qt::AlignRight)
                  << Report::text(QStringLiteral("Crédito"), {140, 0, 24, 6}, 9, true, Qt::AlignRight)
                  << Report::text(QStringLiteral("Débito"), {166, 0, 24, 6}, 9, true, Qt::AlignRight)
                  << Report::line({0, 6.5, 190, 0.3});
    Group &tipo = r.addGroup(QStringLiteral("Tipo"), [](const Context &c) { return c.row.value(QStringLiteral("Tipo")); });
    tipo.header.height = 8;
    tipo.header.items << Report::line({0, 1, 190, 0.3}) << Report::field(QStringLiteral("Tipo"), {0, 2, 100, 6});
    tipo.header.items.last().text = QStringLiteral("Tipo => ");
    tipo.header.items.last().bold = true;
    tipo.footer.height = 7;
    tipo.footer.items << Report::text(QStringLiteral("Sub-Total => "), {100, 0, 38, 6}, 9, true, Qt::AlignRight)
                      << Report::sum(QStringLiteral("subCredito"), QStringLiteral("Credito"), {140, 0, 24, 6})
                      << Report::sum(QStringLiteral("subDebito"), QStringLiteral("Debito"), {166, 0, 24, 6});
    Band &detail = r.band(BandKind::Detail);
    detail.height = 5;
    detail.items << Report::field(QStringLiteral("Descricao"), {0, 0, 80, 5})
                 << Report::field(QStringLiteral("Condicao"), {82, 0, 35, 5})
                 << Report::field(QStringLiteral("CodigoNota"), {118, 0, 20, 5}, {}, Qt::AlignRight)
                 << Report::field(QStringLiteral("Credito"), {140, 0, 24, 5}, QStringLiteral("#,##0.00"), Qt::AlignRight)
                 << Report::field(QStringLiteral("Debito"), {166, 0, 24, 5}, QStringLiteral("#,##0.00"), Qt::AlignRight);
    for (Item &i : detail.items)
        i.pointSize = 8;
    Band &summary = r.band(BandKind::Summary);
    summary.height = 30;
    summary.items << Report::count(QStringLiteral("notas"), {0, 2, 80, 6}, QStringLiteral("Quantidade de Notas => "))
                  << Report::text(QStringLiteral("Total de Crédito =>"), {90, 2, 48, 6}, 9, true, Qt::AlignRight)
                  << Report::sum(QStringLiteral("totalCredito"), QStringLiteral("Credito"), {140, 2, 24, 6})
                  << Report::text(QStringLiteral("Total de Débito => "), {90, 8, 48, 6}, 9, true, Qt::AlignRight)
                  << Report::sum(QStringLiteral("totalDebito"), QStringLiteral("Debito"), {166, 8, 24, 6})
                  << Report::line({90, 15, 100, 0.3})
                  << Report::text(QStringLiteral("Saldo                   =>"), {90, 17, 48, 6}, 9, true, Qt::AlignRight)
                  << Report::expression(QStringLiteral("saldo"),
                                        [](const Context &c) {
                                            return c.value(QStringLiteral("totalCredito")).toDouble()
                                                   - c.value(QStringLiteral("totalDebito")).toDouble();
                                        },
                                        {140, 17, 50, 6}, QStringLiteral("####,##0.00"), Qt::AlignRight);
    return r.layout();
}

void TRptCaixaNovo::imprime()
{
    TRptCaixaNovo rpt;
    preview(rpt.layout());
}
