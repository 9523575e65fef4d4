/*
 * Tests the sales reports and their option dialogs against two products and four sale items seeded
 * by the fixture. Item 90001 is a cash sale without an invoice, and its own description, group,
 * brand and cost are empty. Item 90002 is a credit sale with an invoice, 90003 is returned and
 * cancelled, and 90004 falls in July, outside the June period most reports are asked for. The
 * tests check which items each report selects, fallbacks to product columns, totals, colours and
 * CSV output. They also check the dialogs after a preview, including an unknown fiscal filter.
 */
#include "common/BuscaRegistro.h"
#include "common/Janelas.h"
#include "platform/report/Csv.h"
#include "reports/RegistraJanelas.h"
#include "reports/RelatoriosVendas.h"
#include "reports/uOpcoesVendas.h"
#include "reports/VendasDoPeriodo.h"
#include "tests/support/HubFixture.h"
#include "tests/support/PaginasDeRelatorio.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using relatorio::linhas;
using relatorio::mostra;

class RelatoriosVendasTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Product 9001 carries group 5, brand 7, subgroup 8 and cost 3; product 9002 carries group
        // 5, brand 7, subgroup 9 and cost 9.
        db->main().execute(QStringLiteral(
            "INSERT INTO produto (CodigoProduto, Descricao, Referencia, Tipoproduto, CodigoGrupo, Descricaogrupo, CodigoGrife, CodigoSubGrupo, "
            "PrecoCusto) VALUES (9001, 'ARO TESTE', 'AT-1', 'F', 5, 'ARMACOES', 7, 8, 3), (9002, 'LENTE TESTE', 'LT-2', 'F', 5, 'ARMACOES', 7, 9, 9)"));
        // The first item as an exchange leaves it: no description, group, brand or cost of its own.
        db->main().execute(QStringLiteral(
            "INSERT INTO itenssaida (Codigonota, Codigoproduto, Produto, Produtos, Codigocliente, Cliente, nomecliente, Data, Qt, Preco, PrecoCusto, "
            "precocsutos, Custos, CodigoGrupo, Grupo, CodigoGrife, codigodevolucao, nfce, CodigoFuncionario, DescParcela, NFCancelada) VALUES "
            "(90001, 9001, '', NULL, 1, 'JOSE', 'JOSE', '2030-06-01', 2, 10, NULL, 4, 0, NULL, NULL, NULL, 0, NULL, 77, 'VENDA À VISTA', 'N'),"
            "(90002, 9002, 'LENTE X', 'LENTE X', 2, 'MARIA', 'MARIA', '2030-06-02', 1, 30, 10, 10, 12, 5, 'ARMACOES', 7, 0, 55, 77, "
            "'CREDIARIO 3X', 'N'),"
            "(90003, 9001, 'ARO TESTE', 'ARO TESTE', 1, 'JOSE', 'JOSE', '2030-06-03', 1, 10, 3, 3, 0, 5, 'ARMACOES', 7, 5, NULL, 77, "
            "'VENDA À VISTA', 'S'),"
            "(90004, 9001, 'ARO TESTE', 'ARO TESTE', 2, 'MARIA', 'MARIA', '2030-07-10', 1, 10, 3, 3, 0, 5, 'ARMACOES', 7, 0, NULL, 77, "
            "'VENDA À VISTA', 'N')"));
    }
    // Collects field n of every report line split at ';', in report order.
    static QStringList coluna(const report::Document &d, int n)
    {
        QStringList valores;
        for (const QString &l : linhas(d))
            valores << l.section(QLatin1Char(';'), n, n);
        return valores;
    }
    // June 2030, which leaves item 90004 of July out.
    const Periodo junho{{2030, 6, 1}, {2030, 6, 30}};
    // SQL fragments passed as the fiscal filter; they choose items by whether Nfce is set.
    const QString semNota = QStringLiteral("(Nfce IS NULL)");
    const QString comNota = QStringLiteral("(Nfce IS NOT NULL)");
};

TEST_F(RelatoriosVendasTest, EachReportSelectsItsItems)
{
    data::Connection &c = db->main();
    const QString loja = DM->nomeLoja();
    struct Caso
    {
        const char *nome;
        report::Document documento;
        int coluna;
        QStringList esperado;
    };
    // Product 9001 lists only 90001, because 90003 has codigodevolucao 5 and 90004 is in July.
    // Product 9002 was sold once, with invoice 55, so the without-invoice case is empty. For brand
    // 7, 9002 sold 1 unit and 9001 sold 2, hence 9002 first. Item 90001 has no brand of its own
    // and reaches brand 7 only through product 9001.
    const QList<Caso> casos = {
        // Returned and out-of-period items never count; the fiscal filter picks by invoice.
        {"product, all", TRptProdutosVen(c, 9001, junho, {}, loja), 0, {"90001"}},
        {"product with invoice", TRptProdutosVen(c, 9002, junho, comNota, loja), 0, {"90002"}},
        {"product without invoice", TRptProdutosVen(c, 9002, junho, semNota, loja), 0, {}},
        {"client", TRptClienteProduto01(c, 2, QStringLiteral("MARIA"), junho, {}, loja), 0, {"90002"}},
        // The brand of the item, or its product's: least sold first.
        {"brand", TRptVendaGrife(c, 7, junho, {}, loja), 0, {"9002", "9001"}},
        // The product's subgroup.
        {"subgroup", TRptVendaSubGrupo(c, 8, junho, {}, loja, QDateTime()), 0, {"90001"}},
        {"composite, subgroup left empty", TRptVendaComposta(c, {5, 7, {}, "ARMACOES", "G7", {}}, junho, {}, loja), 0, {"90001", "90002"}},
        {"composite, subgroup 9", TRptVendaComposta(c, {5, 7, 9, "ARMACOES", "G7", "S9"}, junho, {}, loja), 0, {"90002"}},
        {"employee: items not cancelled", TRptVendaSinteticoFunc(c, 77, QStringLiteral("ANA"), junho, false, {}, loja), 1, {"90001", "90002"}},
        {"employee: only without invoice", TRptVendaSinteticoFunc(c, 77, QStringLiteral("ANA"), junho, true, {}, loja), 1, {"90001"}},
    };
    // The employee cases read field 1, because their lines start with the date.
    for (const Caso &caso : casos)
        EXPECT_EQ(coluna(caso.documento, caso.coluna), caso.esperado) << caso.nome;
}

// A product code repeated in the register: each item once, with the first row's columns.
TEST_F(RelatoriosVendasTest, ARepeatedProductCodeListsEachItemOnce)
{
    // Adds a second register row for 9001, with group 6, brand 8 and subgroup 9. Every expectation
    // below matches the single-row results: for example, subgroup 9 still lists only 90002, so
    // this row's columns never reach item 90001.
    db->main().execute(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, Tipoproduto, CodigoGrupo, CodigoGrife, CodigoSubGrupo) "
                                      "VALUES (9001, 'ARO REPETIDO', 'F', 6, 8, 9)"));
    data::Connection &c = db->main();
    const QString loja = DM->nomeLoja();
    EXPECT_EQ(coluna(TRptVendaSubGrupo(c, 8, junho, {}, loja, QDateTime()), 0), QStringList{QStringLiteral("90001")});
    EXPECT_EQ(coluna(TRptVendaSubGrupo(c, 9, junho, {}, loja, QDateTime()), 0), QStringList{QStringLiteral("90002")});
    EXPECT_EQ(coluna(TRptVendaGrife(c, 7, junho, {}, loja), 0), (QStringList{QStringLiteral("9002"), QStringLiteral("9001")}));
    EXPECT_EQ(coluna(TRptVendaComposta(c, {5, 7, {}, "ARMACOES", "G7", {}}, junho, {}, loja), 0),
              (QStringList{QStringLiteral("90001"), QStringLiteral("90002")}));
    EXPECT_EQ(coluna(TRptProdutosVen(c, 9001, junho, {}, loja), 0), QStringList{QStringLiteral("90001")});
}

TEST_F(RelatoriosVendasTest, FallbacksTotalsAndColours)
{
    data::Connection &c = db->main();
    const QString loja = DM->nomeLoja();
    // The exchange's item prints its product's description.
    const report::Document produto = TRptProdutosVen(c, 9001, junho, {}, loja);
    // The item's empty Produto is replaced by product 9001's description, ARO TESTE.
    EXPECT_TRUE(mostra(produto, QStringLiteral("Descrição do Produto => 9001- ARO TESTE")));
    // Only 90001 counts, so quantity 2 and value 2 x 10,00 = 20,00.
    EXPECT_EQ(produto.pages.first().named(QStringLiteral("sub_Qt"))->text, QStringLiteral("2"));
    EXPECT_EQ(produto.pages.first().named(QStringLiteral("sub_Valor"))->text, QStringLiteral("20,00"));

    const report::Document subGrupo = TRptVendaSubGrupo(c, 8, junho, {}, loja, QDateTime(QDate(2030, 7, 1), QTime(8, 5)));
    // Group 5 comes from product 9001, because item 90001's own group is NULL.
    EXPECT_TRUE(mostra(subGrupo, QStringLiteral("Descrição do Grupo => 5 ARMACOES")));
    // The timestamp argument is printed as the heading's date and time.
    EXPECT_TRUE(mostra(subGrupo, QStringLiteral("Data/Hora : 01/07/2030 08:05")));

    const report::Document cliente = TRptClienteProduto01(c, 1, QStringLiteral("JOSE"), junho, {}, loja);
    EXPECT_TRUE(mostra(cliente, QStringLiteral("Nome do Cliente: JOSE")));
    // Only one of JOSE's items counts, because 90003 is returned and cancelled.
    EXPECT_TRUE(mostra(cliente, QStringLiteral("Total de Itens => 1")));

    // Cost of the product where the item has none; cash lines green, the others red.
    const report::Document funcionario = TRptVendaSinteticoFunc(c, 77, QStringLiteral("ANA"), junho, false, {}, loja);
    // Item 90001 has no cost, so product 9001's 3,00 is used: 2 x 3,00 = 6,00 of cost, 2 x 10,00 =
    // 20,00 sold, and a profit of 14,00. For 90002 the profit is 30,00 - 10,00 = 20,00, so total
    // profit is 34,00. The cash total is 20,00 and the credit total is 30,00.
    EXPECT_EQ(linhas(funcionario), (QStringList{QStringLiteral("01/06/2030;90001;ARO TESTE;2,00;3,00;10,00;6,00;20,00;14,00"),
                                                QStringLiteral("02/06/2030;90002;LENTE X;1,00;10,00;30,00;10,00;30,00;20,00")}));
    const report::Page &p = funcionario.pages.first();
    EXPECT_EQ(p.find(QStringLiteral("ARO TESTE"))->color, QColor(Qt::darkGreen));
    EXPECT_EQ(p.find(QStringLiteral("LENTE X"))->color, QColor(Qt::red));
    EXPECT_TRUE(mostra(funcionario, QStringLiteral("Venda a Vista => 20,00")));
    EXPECT_TRUE(mostra(funcionario, QStringLiteral("Venda a Prazo => 30,00")));
    EXPECT_EQ(p.named(QStringLiteral("total_Lucro"))->text, QStringLiteral("34,00"));
}

TEST_F(RelatoriosVendasTest, TheSpreadsheetOfAGroupedReportKeepsItsGroupsSubtotalsAndTotal)
{
    // The June bounds are passed as two separate dates.
    const report::Document vendidos = TRptProdutoVendidos01(db->main(), junho.inicial, junho.final, {}, DM->nomeLoja());
    // The product (its description empty on the exchange's item) on every row; 2 x 10 + 1 x 30.
    EXPECT_EQ(report::csvText(vendidos),
              QStringLiteral("Linha;Codigo/Descrição do Produto;Codigo;Nome do Cliente;Nº Nota;Data;Qtd.;Preço;Valor R$\r\n"
                             "Item;9001;1;JOSE;90001;01/06/2030;2,00;10,00;20,000\r\n"
                             "Subtotal;9001;Sub-Total =>;;;;;;20,000\r\n"
                             "Item;9002 LENTE X;2;MARIA;90002;02/06/2030;1,00;30,00;30,000\r\n"
                             "Subtotal;9002 LENTE X;Sub-Total =>;;;;;;30,000\r\n"
                             "Total;;Quantidade de Itens Listados => 2;;;;;;50,000\r\n"));
}

TEST_F(RelatoriosVendasTest, DialogsThatStayOpenAfterThePreviewClearTheirChoices)
{
    // Registers the report windows so janelas::open can find them by name.
    RegistraJanelasRelatorios();
    // These rows give the brand, subgroup and employee the names that are typed into the choosers
    // below.
    db->main().execute(QStringLiteral("INSERT INTO grife (CodigoGrife, DescricaoGrife) VALUES (7, 'G7')"));
    db->main().execute(QStringLiteral("INSERT INTO subgrupo (CodigoSubGrupo, DescricaoSubGrupo) VALUES (8, 'S8')"));
    db->main().execute(QStringLiteral("INSERT INTO funcionario (CodigoFuncionario, NomeFuncionario) VALUES (77, 'ANA')"));
    // Every preview is accepted without being shown.
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    struct Caso
    {
        const char *janela;
        QString escolha;
        QString depois; // the chooser after the preview
    };
    // After the preview every chooser is empty, except the profitability dialog's, which shows
    // GERAL.
    const QList<Caso> casos = {{"TOpVendaGrife01", QStringLiteral("G7"), QString()},
                               {"TOPVendaSubGrupo", QStringLiteral("S8"), QString()},
                               {"TOPVendaComposta", QStringLiteral("FOTOGRAFIA"), QString()},
                               {"TOPVendaSinteticoFuncNovo", QStringLiteral("ANA"), QString()},
                               {"TOPVendaRentabilidadeGeral", QStringLiteral("FOTOGRAFIA"), QStringLiteral("GERAL")}};
    for (const Caso &caso : casos) {
        // The record is cleared on each pass, so the comparison below sees only this case's
        // dialogs.
        messages->dialogs.clear();
        // The handler runs inside janelas::open further down this same pass, while caso still
        // refers to the current element.
        messages->handlers.insert(QLatin1String(caso.janela), [&caso](QDialog &d) {
            auto &o = static_cast<OpcaoRelatorio &>(d);
            auto *escolha = o.findChild<QComboBox *>();
            // Selecting all first makes the typed text replace whatever the editable combo showed.
            escolha->lineEdit()->selectAll();
            QTest::keyClicks(escolha, caso.escolha);
            child<QDateEdit>(&o, "dtpDataInicial")->setDate(QDate(2030, 6, 1));
            child<QDateEdit>(&o, "dtpDataFinal")->setDate(QDate(2030, 6, 30));
            // Only dialogs that have a group-order button get it checked.
            if (auto *ordem = o.findChild<QRadioButton *>(QStringLiteral("rbOrdemGrupo")))
                ordem->setChecked(true);
            child<QPushButton>(&o, "btnOk")->click();
            // OK opens the preview from within the dialog and leaves the dialog visible, with its
            // result still Rejected, ready for another choice.
            EXPECT_TRUE(o.isVisible()) << caso.janela;
            EXPECT_EQ(o.result(), int(QDialog::Rejected)) << caso.janela;
            EXPECT_EQ(escolha->currentText(), caso.depois) << caso.janela;
            EXPECT_TRUE(child<QPushButton>(&o, "btnOk")->isVisible() && child<QPushButton>(&o, "btnCancelar")->isVisible()) << caso.janela;
            // Cancel ends the dialog, and the handler returns that result to janelas::open.
            child<QPushButton>(&o, "btnCancelar")->click();
            return o.result();
        });
        EXPECT_TRUE(janelas::open(QLatin1String(caso.janela)));
        EXPECT_EQ(messages->dialogs, (QStringList{QLatin1String(caso.janela), QStringLiteral("PreviewDialog")})) << caso.janela;
    }
    // No dialog raised a message; on failure, every message text is printed.
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(RelatoriosVendasTest, ProductChosenByTypingInTheDialog)
{
    RegistraJanelasRelatorios();
    // Captures this to reach the fixture's messages record.
    messages->handlers.insert(QStringLiteral("TOPReltProdutoVendido"), [this](QDialog &d) {
        auto &o = static_cast<TOPReltProdutoVendido &>(d);
        // OK with an empty product must raise the blank-description message and leave the dialog
        // open for typing.
        child<QPushButton>(&o, "btnOk")->click(); // no product yet
        EXPECT_EQ(messages->texts().value(0), QStringLiteral("Descrição do Produto em Branco !!!"));
        // Lower-case, partial text is typed; the expected dialogs show that the report still
        // reaches its preview.
        QTest::keyClicks(child<QLineEdit>(&o, "edtProduto"), QStringLiteral("aro te"));
        child<QDateEdit>(&o, "dtpDataInicial")->setDate(QDate(2030, 6, 1));
        child<QDateEdit>(&o, "dtpDataFinal")->setDate(QDate(2030, 6, 30));
        child<QPushButton>(&o, "btnOk")->click();
        return o.result();
    });
    messages->handlers.insert(QStringLiteral("PreviewDialog"), [](QDialog &) { return int(QDialog::Accepted); });
    EXPECT_TRUE(janelas::open(QStringLiteral("TOPReltProdutoVendido")));
    EXPECT_EQ(messages->dialogs, (QStringList{QStringLiteral("TOPReltProdutoVendido"), QStringLiteral("PreviewDialog")}));

    // An unknown fiscal filter: nothing is printed.
    configure(QStringLiteral("FILTRORELATORIOFISCAL=X"));
    // The record is cleared so only the second opening's dialogs are compared.
    messages->dialogs.clear();
    messages->handlers.insert(QStringLiteral("TOPReltProdutoVendido"), [](QDialog &d) {
        auto &o = static_cast<TOPReltProdutoVendido &>(d);
        QTest::keyClicks(child<QLineEdit>(&o, "edtProduto"), QStringLiteral("ARO"));
        child<QPushButton>(&o, "btnOk")->click();
        return o.result();
    });
    janelas::open(QStringLiteral("TOPReltProdutoVendido"));
    // With the fiscal filter set to the unknown value X, the dialog is recorded but no preview
    // follows.
    EXPECT_EQ(messages->dialogs, QStringList{QStringLiteral("TOPReltProdutoVendido")});
}

} // namespace
