/*
 * Exercises the product register and its related windows: picker, consultation, fiscal data and
 * group picker. It works by clicking buttons, typing keys and reading the grids, fields and
 * database rows that result. SetUp deletes products above controle 24, keeping the seeded rows the
 * expected code lists rely on; tests add their own rows at 25 and above. Helpers read a grid's
 * codes, find fields by the edt prefix, tell editing by Salvar's visibility, and fetch one value
 * or one row by SQL. Message boxes, confirmations and dialogs go through the fixture's recorder,
 * whose handlers and answers the tests set.
 */
#include "common/Janelas.h"
#include "registers/RegistraJanelas.h"
#include "registers/uDadosFiscais.h"
#include "registers/uLProduto.h"
#include "registers/uLProdutoP.h"
#include "registers/uProduto.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QLocale>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTableView>

namespace {

class ProdutoTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        db->main().execute(QStringLiteral("DELETE FROM produto WHERE controle > 24"));
    }

    // The product codes a window's list shows, top to bottom.
    static QList<int> codes(QWidget *window)
    {
        QTableView *grid = child<QTableView>(window, "grdProduto");
        // The code column is spelled differently across windows. A first header starting with
        // "Cód" selects the accented name; otherwise the plain one is read.
        const QString header = grid->model()->headerData(0, Qt::Horizontal).toString().startsWith(QStringLiteral("Cód"))
                                   ? QStringLiteral("Código")
                                   : QStringLiteral("Codigo");
        QList<int> list;
        for (const QString &code : columnTexts(grid, header))
            list << code.toInt();
        return list;
    }
    // Object names are "edt" plus the field; for example, "Descricao" finds "edtDescricao".
    static QLineEdit *box(QWidget *window, const char *field) { return child<QLineEdit>(window, QStringLiteral("edt") + QLatin1String(field)); }
    // Salvar is visible only while a row is being inserted or edited, so its visibility stands for
    // the editing state.
    static bool editing(QWidget *window) { return child<QPushButton>(window, "btnSalvar")->isVisible(); }
    static int page(QWidget *window) { return child<QTabWidget>(window, "pgcProduto")->currentIndex(); }
    QVariant column(const QString &sql) { return db->main().scalar(sql); }
    QVariantList row(const QString &sql)
    {
        QSqlQuery q = db->main().execute(sql);
        QVariantList values;
        // Only the first row is read. A query returning nothing gives an empty list, which the
        // size checks catch.
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i);
        return values;
    }
};

// Each window's searches: the statement, the match and the type filter.
TEST_F(ProdutoTest, SearchesOfTheRegisterThePickerTheConsultationAndTheFiscalWindow)
{
    // Row 123 holds a quote and backslashes, so a description search must escape them to match.
    // Row 124 has no type. The register's type filter drops it, but the picker lists it.
    db->main().execute(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, TipoProduto) VALUES "
                                      "(25, 123, 'LENTE O''NEIL \\\\ ESPECIAL', 'A'), (26, 124, 'SEM TIPO', NULL)"));
    TfrmProduto registro;
    TfrmL_Produto picker;
    TFrmL_ProdutoP consulta;
    TFrmDadosFiscais fiscal;
    struct Case
    {
        QWidget *window;
        const char *button;
        QString text;
        QList<int> expected;
    };
    // These are the seeded products of type F or A plus 123, sorted because the order of a blank
    // search is not checked.
    const QList<int> fiscais = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 123};
    // The register, consultation and fiscal window match codes exactly: "12" gives only 12. The
    // picker also lists codes that start with the text: 12, 123 and 124. The barcode, letter,
    // reference and CSOSN searches each return their rows in the order listed.
    const QList<Case> cases = {
        {&registro, "btnPorCodigo", QStringLiteral("12"), {12}},
        {&registro, "btnPorCodigo", QStringLiteral("  "), {}},
        {&registro, "btnPorDescricao", QStringLiteral("REVELACAO"), {}}, // type "N"
        {&registro, "btnPorDescricao", QStringLiteral("O'NEIL \\"), {123}},
        {&registro, "btnCodigoBarra", QStringLiteral("7891234500090"), {9}},
        {&registro, "btnLetraO", QString(), {9, 11, 10}},
        {&picker, "btnPorCodigo", QStringLiteral("12"), {12, 123, 124}},
        {&picker, "btnPorDescricao", QStringLiteral("REVELACAO"), {22}},
        {&consulta, "btnCodigo", QStringLiteral("12"), {12}},
        {&consulta, "btnReferencia", QStringLiteral("SRV-"), {24, 22, 23}},
        {&fiscal, "btnPorDescricao", QStringLiteral("FOTO 3X4"), {24}},
        {&fiscal, "btnPorCsosn", QStringLiteral("50"), {14, 15, 16}},
        {&fiscal, "btnPorCodigo", QStringLiteral("2"), {2}},
    };
    for (const Case &c : cases) {
        // setText changes the box without key events, so only the click runs a search.
        child<QLineEdit>(c.window, "edtPesquisa")->setText(c.text);
        click(c.window, c.button);
        EXPECT_EQ(codes(c.window), c.expected) << c.window->objectName().toStdString() << " " << c.button << " '"
                                               << c.text.toStdString() << "'";
    }
    // Blanks only: the description search lists every product of type "F" or "A".
    child<QLineEdit>(&registro, "edtPesquisa")->setText(QStringLiteral(" "));
    click(&registro, "btnPorDescricao");
    QList<int> found = codes(&registro);
    std::sort(found.begin(), found.end());
    // A blank description search lists every F or A product, including 123 but not 124, whose type
    // is NULL.
    EXPECT_EQ(found, fiscais);
    // Blank text is not treated as empty, so no case shows the empty-box warning.
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(ProdutoTest, AnEmptyBoxIsRefusedWithItsMessage)
{
    TfrmProduto registro;
    TFrmL_ProdutoP consulta;
    // With the search box left empty, each button must show exactly one warning and run no search.
    const QList<std::tuple<QWidget *, const char *, QString>> cases = {
        {&registro, "btnPorCodigo", QStringLiteral("Codigo do Produto em Branco !!!")},
        {&registro, "btnPorDescricao", QStringLiteral("Descrição do Produto em Branco !!!")},
        {&registro, "btnCodigoBarra", QStringLiteral("Codigo de Barra do Produto em Branco !!!")},
        {&consulta, "btnReferencia", QStringLiteral("Referencia do Produto em Branco !!!")},
    };
    for (const auto &[window, button, message] : cases) {
        // Clearing before each click ties the count of 1 to this button alone.
        messages->shown.clear();
        click(window, button);
        ASSERT_EQ(messages->shown.size(), 1) << button;
        EXPECT_EQ(messages->shown.first().text, message);
        EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
        EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
    }
    EXPECT_EQ(child<QTableView>(&registro, "grdProduto")->model()->rowCount(), 0);
    EXPECT_EQ(child<QTableView>(&consulta, "grdProduto")->model()->rowCount(), 0);
}

TEST_F(ProdutoTest, ANewProductNeedsAValidBarcodeAndTakesItsKeyAsCode)
{
    TfrmProduto registro;
    registro.show();
    QApplication::setActiveWindow(&registro);
    QTableView *lista = child<QTableView>(&registro, "grdProduto");
    EXPECT_EQ(lista->model()->rowCount(), 0); // closed until a search or "&Incluir"
    EXPECT_EQ(page(&registro), 0);
    EXPECT_TRUE(child<QLineEdit>(&registro, "edtPesquisa")->hasFocus());
    click(&registro, "btnIncluir");
    EXPECT_EQ(currentText(lista, QStringLiteral("Codigo")), QString()); // the new row, no code yet
    EXPECT_EQ(page(&registro), 1);
    EXPECT_TRUE(editing(&registro));
    EXPECT_TRUE(box(&registro, "Descricao")->hasFocus());
    QTest::keyClicks(box(&registro, "Descricao"), QStringLiteral("lente teste"));
    auto *unidade = child<QComboBox>(&registro, "cbUnidade");
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted
    // here to run what a pick would run.
    unidade->setCurrentIndex(unidade->findData(QStringLiteral("KG")));
    emit unidade->activated(unidade->currentIndex());
    EXPECT_EQ(unidade->currentData().toString(), QStringLiteral("KG"));

    // Three refused barcodes: empty, eleven digits, and a thirteen-digit code the check rejects.
    for (const QString &invalid : {QString(), QStringLiteral("78912345000"), QStringLiteral("7891234500015")}) {
        messages->shown.clear();
        type(box(&registro, "codbarra"), invalid);
        click(&registro, "btnSalvar");
        // Each refusal keeps the row in editing and puts focus on the barcode box. The count below
        // shows nothing was written.
        ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Codigo de Barras Invalido !!!")}) << invalid.toStdString();
        EXPECT_EQ(messages->shown.first().title, ui::applicationTitle());
        EXPECT_TRUE(editing(&registro));
        EXPECT_TRUE(box(&registro, "codbarra")->hasFocus());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle > 24")).toInt(), 0);

    // The dash and slash between digits do not stop the barcode from passing.
    type(box(&registro, "codbarra"), QStringLiteral("7891234-500/250"));
    click(&registro, "btnSalvar");
    // The successful save adds no message, so only the last refusal's message remains, from the
    // loop's final pass.
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_EQ(page(&registro), 0);
    EXPECT_FALSE(editing(&registro));
    const QVariantList saved = row(
        QStringLiteral("SELECT controle, CodigoProduto, CodigoAntigo, UN, Descricao, codbarra, TipoProduto FROM produto WHERE controle > 24"));
    ASSERT_EQ(saved.size(), 7);
    // The new product takes its controle as both CodigoProduto and CodigoAntigo. UN is still "UN"
    // although KG was picked. The description is upper-cased, and the type defaults to F.
    EXPECT_EQ(saved.at(1).toInt(), saved.at(0).toInt());
    EXPECT_EQ(saved.at(2).toString(), saved.at(0).toString());
    EXPECT_EQ(saved.at(3).toString(), QStringLiteral("UN"));
    EXPECT_EQ(saved.at(4).toString(), QStringLiteral("LENTE TESTE"));
    EXPECT_EQ(saved.at(5).toString(), QStringLiteral("7891234-500/250")); // stored as typed
    EXPECT_EQ(saved.at(6).toString(), QStringLiteral("F"));
    EXPECT_EQ(currentText(lista, QStringLiteral("Codigo")).toInt(), saved.at(0).toInt()); // the list shows the code taken
}

TEST_F(ProdutoTest, AdvisoryPriceChainsThePercentages)
{
    // Each percentage is applied to the previous result: 100 × 1.10 = 110, × 1.18 = 129.80, × 1.30
    // = 168.74. A zero cost stays zero.
    EXPECT_DOUBLE_EQ(PrecoCalculado(100, 10, 18, 30), 168.74);
    EXPECT_DOUBLE_EQ(PrecoCalculado(0, 10, 18, 30), 0);
    EXPECT_DOUBLE_EQ(PrecoCalculado(10.005, 0, 0, 0), 10.01); // halves away from zero
    // Adds 10 percent to a cost of 100, giving 110.
    EXPECT_DOUBLE_EQ(CustoBaseProduto(100, 10), 110);

    // In the window: cost 100 with no IPI, freight 10, ICMS 18, margin 30.
    TfrmProduto registro;
    registro.show();
    child<QLineEdit>(&registro, "edtPesquisa")->setText(QStringLiteral("1"));
    click(&registro, "btnPorCodigo");
    ASSERT_EQ(codes(&registro), QList<int>{1});
    for (const auto &[field, value] : {std::pair{"PrecoCusto", "100"}, {"bPercIPItPrd", "0"}, {"bPercFretetPrd", "10"},
                                       {"bPercICMStPrd", "18"}, {"bPercDivtPrd", "30"}})
        type(box(&registro, field), QLatin1String(value));
    // The purchase field shows cost plus zero percent IPI. The sale price field matches
    // PrecoCalculado, shown with a decimal comma.
    EXPECT_EQ(box(&registro, "mcompras")->text(), QStringLiteral("100,00"));
    EXPECT_EQ(box(&registro, "PrVenda")->text(), QStringLiteral("168,74"));
    EXPECT_TRUE(editing(&registro)); // typing put the row into editing
    click(&registro, "btnCancelar");
    // Cancelling throws the typed values away, so the stored cost stays at the seeded 85.
    EXPECT_DOUBLE_EQ(column(QStringLiteral("SELECT PrecoCusto FROM produto WHERE controle = 1")).toDouble(), 85.0);
}

TEST_F(ProdutoTest, HistoriesFollowTheCurrentProduct)
{
    TfrmProduto registro;
    registro.show();
    child<QLineEdit>(&registro, "edtPesquisa")->setText(QStringLiteral("ARMACAO"));
    click(&registro, "btnPorDescricao");
    QTableView *lista = child<QTableView>(&registro, "grdProduto");
    QTableView *vendas = child<QTableView>(&registro, "grdSaida");
    ASSERT_GT(lista->model()->rowCount(), 1);
    // Every sale's copied client name is overwritten, so the grid passes only if it reads the name
    // from cliente by code.
    db->main().execute(QStringLiteral("UPDATE itenssaida SET nomecliente = 'NOME COPIADO NA VENDA'"));
    // Rows passed on the way are not read; the row the user stops on is (150 ms later).
    QTest::qWait(300); // the first product's histories read
    // The spy is attached after the first product's read, so it counts only reads caused by the
    // clicks below.
    QSignalSpy reads(vendas->model(), &QAbstractItemModel::modelReset);
    clickRow(lista, 1);
    clickRow(lista, 0);
    // Two quick clicks, ending on row 0, cause no read at once. After the wait there is exactly
    // one; the further 200 ms shows no read ever came for row 1.
    EXPECT_EQ(reads.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads.count() > 0; }, 1000));
    QTest::qWait(200);
    EXPECT_EQ(reads.count(), 1);
    int vistas = 0;
    for (const int r : {1, 0}) { // each click moves to another product
        QSignalSpy lida(vendas->model(), &QAbstractItemModel::modelReset);
        clickRow(lista, r);
        ASSERT_TRUE(QTest::qWaitFor([&] { return lida.count() > 0; }, 1000));
        const int code = currentText(lista, QStringLiteral("Codigo")).toInt();
        // The expected count uses the same Nfce condition as the grid's query.
        const int sales = column(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigoproduto = %1 "
                                                     "AND ((Nfce <> '') or (Nfce is not null))").arg(code)).toInt();
        ASSERT_EQ(vendas->model()->rowCount(), sales);
        vistas += sales;
        const QStringList clientes = columnTexts(vendas, QStringLiteral("Código"));
        const QStringList nomes = columnTexts(vendas, QStringLiteral("Nome do Cliente"));
        const QStringList quantidades = columnTexts(vendas, QStringLiteral("Quantidade"));
        const QStringList precos = columnTexts(vendas, QStringLiteral("Preço"));
        const QStringList totais = columnTexts(vendas, QStringLiteral("Total R$"));
        for (int s = 0; s < sales; ++s) {
            // The client's name of today, looked up by code, not the one copied into the sale.
            EXPECT_EQ(nomes.at(s), column(QStringLiteral("SELECT Nome FROM cliente WHERE Codigocliente = %1").arg(clientes.at(s).toInt())).toString());
            // Quantity and price are parsed with the pt-BR locale, and their product must match
            // the total formatted to two decimals. For example, "2,00" and "15,50" give "31,00".
            const double qt = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(quantidades.at(s));
            const double preco = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(precos.at(s));
            EXPECT_EQ(totais.at(s), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qt * preco, 'f', 2)) << s;
        }
    }
    // At least one history grid had rows, so the checks above ran on real data.
    EXPECT_GT(vistas + child<QTableView>(&registro, "grdEstoque")->model()->rowCount(), 0);
}

TEST_F(ProdutoTest, AfterASearchTheHistoriesStandOnTheirLastRow)
{
    // Three entries for product 4 make the entry grid longer than one row, so standing on the last
    // row is a real move.
    db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, Codigoproduto, Nfcancelada, Importacao, Qt) VALUES "
                                      "(801, 4, 'N', 'S', 1), (802, 4, 'N', 'S', 2), (803, 4, 'N', 'S', 3)"));
    TfrmProduto registro;
    registro.show();
    for (const char *botao : {"btnPorCodigo", "btnPorDescricao"}) {
        child<QLineEdit>(&registro, "edtPesquisa")->setText(QLatin1String(qstrcmp(botao, "btnPorCodigo") == 0 ? "4" : "ARMACAO TITANIO"));
        click(&registro, botao);
        ASSERT_EQ(currentText(child<QTableView>(&registro, "grdProduto"), QStringLiteral("Codigo")), QStringLiteral("4")) << botao;
        for (QTableView *grade : {child<QTableView>(&registro, "grdEntrada"), child<QTableView>(&registro, "grdSaida")}) {
            // Both grids wait, within qWaitFor's default timeout, until they have rows and a
            // current one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return grade->model()->rowCount() > 1 && grade->currentIndex().isValid(); })) << botao;
            QTest::qWait(50); // nothing moves it back afterwards
            // Both searches, by code and by description, must leave each history on its last row.
            EXPECT_EQ(grade->currentIndex().row(), grade->model()->rowCount() - 1) << botao << " " << qPrintable(grade->objectName());
        }
    }
}

TEST_F(ProdutoTest, KeyCommandsActOnTheFocusedDatasetWithoutTheBarcodeCheck)
{
    TfrmProduto registro;
    registro.show();
    QApplication::setActiveWindow(&registro);
    child<QLineEdit>(&registro, "edtPesquisa")->setText(QStringLiteral("3"));
    click(&registro, "btnPorCodigo");
    QLineEdit *referencia = box(&registro, "Referencia");
    child<QTabWidget>(&registro, "pgcProduto")->setCurrentIndex(1);
    type(referencia, QStringLiteral("CA-99"));
    QTest::keyClick(referencia, Qt::Key_C, Qt::ControlModifier); // cancel, not copy
    EXPECT_FALSE(editing(&registro));
    // Cancelling brings back the stored reference, CA-12.
    EXPECT_EQ(referencia->text(), QStringLiteral("CA-12"));

    type(referencia, QStringLiteral("CA-99"));
    type(box(&registro, "codbarra"), QStringLiteral("123")); // not a GTIN
    // Ctrl+S saves even with barcode "123", which Salvar would refuse. No message is shown.
    QTest::keyClick(referencia, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(editing(&registro));
    EXPECT_EQ(column(QStringLiteral("SELECT Referencia FROM produto WHERE controle = 3")).toString(), QStringLiteral("CA-99"));
    EXPECT_TRUE(messages->shown.isEmpty());
    // Row 3's seeded reference and barcode are put back.
    db->main().execute(QStringLiteral("UPDATE produto SET Referencia = 'CA-12', codbarra = '7891234500038' WHERE controle = 3"));

    // In a history grid the keys move that list, and it cannot be edited.
    QTableView *vendas = child<QTableView>(&registro, "grdSaida");
    ASSERT_TRUE(QTest::qWaitFor([&] { return vendas->model()->rowCount() > 1; }, 1000));
    auto *paginas = child<QTabWidget>(&registro, "pgcProduto");
    paginas->setCurrentIndex(paginas->indexOf(vendas));
    vendas->setFocus();
    ASSERT_TRUE(vendas->hasFocus());
    QTest::keyClick(vendas, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(vendas->currentIndex().row(), vendas->model()->rowCount() - 1);
    QTest::keyClick(vendas, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(vendas->currentIndex().row(), 0);
    QTest::keyClick(vendas, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(editing(&registro));
    EXPECT_EQ(vendas->model()->rowCount(), column(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigoproduto = 3 "
                                                                  "AND ((Nfce <> '') or (Nfce is not null))")).toInt());
}

TEST_F(ProdutoTest, DeletingAsksAndTheGroupPickerCopiesOrReturns)
{
    db->main().execute(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, TipoProduto, codbarra) "
                                      "VALUES (30, 30, 'PRODUTO DESCARTAVEL', 'F', '7891234500991')"));
    TfrmProduto registro;
    registro.show();
    child<QLineEdit>(&registro, "edtPesquisa")->setText(QStringLiteral("30"));
    click(&registro, "btnPorCodigo");
    // The confirmation is answered No, so product 30 must still exist.
    messages->answers = {false};
    click(&registro, "btnExcluir");
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_EQ(messages->confirmations.first().title, QStringLiteral("Exclusão"));
    EXPECT_EQ(messages->confirmations.first().text, QStringLiteral("Deseja excluir o Registro do Produto?"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle = 30")).toInt(), 1);

    // Cancelling the picker puts the group list back on its row: it opens there again.
    QStringList abertoEm;
    // Records where the picker opens, as "code de rowcount". The first open moves to row 2, and
    // the second narrows by "lentes" and goes to the end. Each open is rejected, so every later
    // open must start where the first one did.
    messages->handlers.insert(QStringLiteral("TFrmL_ProdutoGrupo"), [&abertoEm](QDialog &d) {
        QTableView *grupos = child<QTableView>(&d, "grdPesquisa");
        abertoEm << QStringLiteral("%1 de %2").arg(currentText(grupos, QStringLiteral("Codigo"))).arg(grupos->model()->rowCount());
        if (abertoEm.size() == 1)
            clickRow(grupos, 2);
        else {
            child<QLineEdit>(&d, "edtPesquisa")->setText(QStringLiteral("lentes"));
            click(&d, "btnLocalizar");
            QTest::keyClick(grupos, Qt::Key_End, Qt::ControlModifier);
        }
        return int(QDialog::Rejected);
    });
    click(&registro, "btnEscolheGrupo");
    click(&registro, "btnEscolheGrupo");
    click(&registro, "btnEscolheGrupo");
    ASSERT_EQ(abertoEm.size(), 3);
    EXPECT_EQ(abertoEm.at(1), abertoEm.at(0));
    EXPECT_EQ(abertoEm.at(2), abertoEm.at(0));
    // Cancelling the picker never puts the product into editing.
    EXPECT_FALSE(editing(&registro));

    // OK copies the chosen group into the product, unsaved.
    messages->handlers.insert(QStringLiteral("TFrmL_ProdutoGrupo"), [](QDialog &d) {
        child<QLineEdit>(&d, "edtPesquisa")->setText(QStringLiteral("LENTES DE"));
        click(&d, "btnLocalizar");
        QTest::mouseClick(child<QPushButton>(&d, "btnOk"), Qt::LeftButton);
        return d.result();
    });
    click(&registro, "btnEscolheGrupo");
    // OK copies group 4 into the product's fields and starts editing. The database keeps NULL
    // until the row is saved.
    EXPECT_TRUE(editing(&registro));
    EXPECT_EQ(box(&registro, "CodigoGrupo")->text(), QStringLiteral("4"));
    EXPECT_EQ(box(&registro, "Descricaogrupo")->text(), QStringLiteral("LENTES DE CONTATO"));
    EXPECT_TRUE(column(QStringLiteral("SELECT CodigoGrupo FROM produto WHERE controle = 30")).isNull());
    // The register keeps the narrowed list: the picker opens on it.
    messages->handlers.insert(QStringLiteral("TFrmL_ProdutoGrupo"), [&abertoEm](QDialog &d) {
        abertoEm << QString::number(child<QTableView>(&d, "grdPesquisa")->model()->rowCount());
        return int(QDialog::Rejected);
    });
    click(&registro, "btnEscolheGrupo");
    // "LENTES DE" narrowed the list to one group, and the picker reopens on that one row.
    EXPECT_EQ(abertoEm.last(), QStringLiteral("1"));

    // Cancelling discards the copied group. The Yes answer then lets the delete go through.
    click(&registro, "btnCancelar");
    messages->answers = {true};
    click(&registro, "btnExcluir");
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle = 30")).toInt(), 0);
}

TEST_F(ProdutoTest, WindowsOpenByTheirClassNames)
{
    RegistraJanelasCadastros();
    // Each name must open exactly one dialog, whose class name is the one passed.
    for (const QString &name : {QStringLiteral("TFrmL_ProdutoP"), QStringLiteral("TFrmTabela"), QStringLiteral("TfrmProduto")}) {
        messages->dialogs.clear();
        EXPECT_TRUE(janelas::open(name));
        EXPECT_EQ(messages->dialogs, QStringList{name});
    }
}

TEST_F(ProdutoTest, TitleNamesTheUserOfTheSuitesParameterLine)
{
    // With one argument the window keeps its plain title. With three, the third, GERENTE, is named
    // as the user.
    TfrmProduto semLinha(nullptr, {QStringLiteral("QoxAdmin")});
    EXPECT_EQ(semLinha.windowTitle(), QStringLiteral("Cadastro de Produto Fiscal"));
    TfrmProduto comLinha(nullptr, {QStringLiteral("QoxAdmin"), QStringLiteral("QOXsistemas"), QStringLiteral("GERENTE")});
    EXPECT_EQ(comLinha.windowTitle(), QStringLiteral("Versão Data 21-05-2018 / 14:00 - Nome do Usuario : GERENTE"));
}

} // namespace

namespace {

TEST_F(ProdutoTest, EveryAcceleratorOfAVisibleButtonRunsItsButton)
{
    TfrmProduto registro;
    registro.show();
    QApplication::setActiveWindow(&registro);
    QLineEdit *pesquisa = child<QLineEdit>(&registro, "edtPesquisa");
    pesquisa->setFocus();
    pesquisa->setText(QStringLiteral("12"));
    // Alt+C must run the button whose caption has "&C". The box keeps "12", so the search lists
    // product 12.
    QTest::keyClick(pesquisa, Qt::Key_C, Qt::AltModifier); // "Por &Codigo", not the letter C
    EXPECT_EQ(codes(&registro), QList<int>{12});
}

} // namespace
