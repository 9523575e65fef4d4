/*
 * Tests the fiscal data window, its look-ups, the tax composition window and the rate register.
 * Each test starts with products 40 (origin '1') and 41 (no origin) and a freshly shown
 * TFrmDadosFiscais. Most tests follow one pattern: search for one product by code, register a
 * handler under the look-up's class name, then click the button that opens that look-up. The
 * handler runs inside the dialog and returns its result. Assertions compare the edit boxes, which
 * show what was written into the product, with the table columns, which show only what was saved.
 */
#include "platform/ui/SearchBox.h"
#include "registers/LookupsFiscais.h"
#include "registers/uDadosFiscais.h"
#include "registers/uImpostosProduto.h"
#include "platform/ui/NavigatorBar.h"
#include "registers/uTabela.h"
#include "tests/support/HubFixture.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QLabel>

namespace {

class FiscalTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Keeps the base products up to controle 24 and removes anything above, so inserting
        // controle 40 and 41 cannot collide with leftovers.
        db->main().execute(QStringLiteral("DELETE FROM produto WHERE controle > 24"));
        db->main().execute(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, TipoProduto, OrigemMercadoria) "
                                          "VALUES (40, 40, 'PRODUTO FISCAL TESTE', 'F', '1'), (41, 41, 'PRODUTO SEM ORIGEM', 'F', NULL)"));
        // The window is created after the rows exist. It is held in a unique_ptr so TearDown can
        // destroy it before the fixture's own teardown runs.
        fiscal = std::make_unique<TFrmDadosFiscais>();
        fiscal->show();
    }
    void TearDown() override
    {
        fiscal.reset();
        HubFixture::TearDown();
    }
    void search(const QString &code)
    {
        child<QLineEdit>(fiscal.get(), "edtPesquisa")->setText(code);
        QTest::mouseClick(fiscal->findChild<QPushButton *>(QStringLiteral("btnPorCodigo")), Qt::LeftButton);
        // An ASSERT inside a void helper only returns from the helper. The calling test goes on
        // even when the search did not find exactly one row.
        ASSERT_EQ(child<QTableView>(fiscal.get(), "grdProduto")->model()->rowCount(), 1);
    }
    // The text of the product's box for that column.
    QString shown(const char *field) { return child<QLineEdit>(fiscal.get(), QStringLiteral("edt") + QLatin1String(field))->text(); }
    // Opens a look-up through its button and runs the handler inside it.
    void pick(const char *button, const QString &lookup, std::function<int(ui::LookupWindow &)> handler)
    {
        // The handler must be registered before the click, because the click shows the dialog. The
        // cast relies on every look-up opened this way being a ui::LookupWindow.
        messages->handlers.insert(lookup, [handler](QDialog &d) { return handler(static_cast<ui::LookupWindow &>(d)); });
        QTest::mouseClick(fiscal->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    static int okOn(ui::LookupWindow &w, const char *field, const QVariant &value)
    {
        // locate moves the look-up's current row onto the match. A failure is reported with the
        // field name, but the Ok click still follows.
        EXPECT_TRUE(w.rows()->locate(QLatin1String(field), value)) << field;
        QTest::mouseClick(child<QPushButton>(&w, "btnOk"), Qt::LeftButton);
        // Returns whatever result btnOk left on the dialog, so the window reacts as if a user had
        // pressed it.
        return w.result();
    }
    QString stored(const char *column, int controle = 40)
    {
        // Column and controle come only from test code and are spliced into the SQL text. The
        // value is read as a string, so NULL compares as empty.
        return db->main().scalar(QStringLiteral("SELECT %1 FROM produto WHERE controle = %2").arg(QLatin1String(column)).arg(controle)).toString();
    }

    std::unique_ptr<TFrmDadosFiscais> fiscal;
};

TEST_F(FiscalTest, LookupsWriteTheirCodeAsTheProductKeepsIt)
{
    search(QStringLiteral("40"));
    pick("btnTabelaCsosn", QStringLiteral("TfrmL_TabelaCson01"), [](ui::LookupWindow &w) { return okOn(w, "cson", 102); });
    pick("btnOrigMercadoria", QStringLiteral("TfrmL_TabelaOrigemMercadoria"), [](ui::LookupWindow &w) { return okOn(w, "Codigo", 0); });
    pick("btnTabelaAliquota", QStringLiteral("TFrmL_Tabela02"), [](ui::LookupWindow &w) {
        EXPECT_TRUE(child<QRadioButton>(&w, "rbDescricao")->isChecked()); // the rate look-up starts on its value
        // A value typed as it is shown, with its point, or with a comma.
        for (const char *digitado : {"12.0", "12,0"}) {
            child<QLineEdit>(&w, "edtPesquisa")->clear();
            QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QLatin1String(digitado));
            EXPECT_FALSE(child<QLineEdit>(&w, "edtPesquisa")->text().isEmpty()) << digitado; // not refused
            // In both spellings the search lands on a row whose desalq starts with "12.".
            EXPECT_TRUE(w.rows()->text(QStringLiteral("desalq")).startsWith(QStringLiteral("12."))) << digitado;
        }
        // Accepts the row with code "02". The box then shows its desalq, as the next checks
        // confirm.
        return okOn(w, "codalq", QStringLiteral("02"));
    });
    EXPECT_EQ(shown("cson"), QStringLiteral("102"));
    EXPECT_EQ(shown("origemmercadoria"), QStringLiteral("0"));
    EXPECT_EQ(shown("codalq"), QStringLiteral("12.00")); // the value, not the code
    EXPECT_TRUE(stored("cson").isEmpty()); // nothing saved yet
    // Only this save writes the three picked values to the table.
    QTest::mouseClick(fiscal->findChild<QPushButton *>(QStringLiteral("btnSalvarDados")), Qt::LeftButton);
    EXPECT_EQ(stored("cson"), QStringLiteral("102"));
    EXPECT_EQ(stored("OrigemMercadoria"), QStringLiteral("0"));
    EXPECT_EQ(stored("codalq"), QStringLiteral("12.00"));
    // Each showing reads its table afresh: a row added meanwhile is listed.
    db->main().execute(QStringLiteral("INSERT INTO cson (cson, descricao) VALUES (999, 'NOVO CSOSN')"));
    bool listado = false;
    pick("btnTabelaCsosn", QStringLiteral("TfrmL_TabelaCson01"), [&listado](ui::LookupWindow &w) {
        listado = w.rows()->locate(QStringLiteral("cson"), 999);
        return int(QDialog::Rejected);
    });
    // The row is removed before the assertion so the table is restored even when the check fails.
    db->main().execute(QStringLiteral("DELETE FROM cson WHERE cson = 999"));
    EXPECT_TRUE(listado);
}

TEST_F(FiscalTest, CstLookupSavesFirstAndListsTheProductsOrigin)
{
    search(QStringLiteral("40"));
    QLineEdit *pis = child<QLineEdit>(fiscal.get(), "edtpercentualpis");
    pis->setFocus();
    // Typed into the PIS box and not saved. Its presence in the table afterwards is what proves
    // the CST look-up saves first.
    QTest::keyClicks(pis, QStringLiteral("1,65"));
    QSet<int> origins;
    // Collects the origin of every row the CST look-up lists before accepting "100".
    pick("btnTabelaCst", QStringLiteral("TfrmL_TabelaCst01"), [&origins](ui::LookupWindow &w) {
        for (int r = 0; r < w.rows()->recordCount(); ++r)
            origins << w.rows()->valueAt(r, QStringLiteral("OrigemMercadoria")).toInt();
        return okOn(w, "Codigo_CST", QStringLiteral("100"));
    });
    // Only origin 1 is listed, which is product 40's OrigemMercadoria.
    EXPECT_EQ(origins, QSet<int>{1});
    EXPECT_EQ(stored("percentualpis"), QStringLiteral("1.65")); // saved before the look-up opened
    EXPECT_EQ(shown("csticms"), QStringLiteral("0"));
    EXPECT_EQ(shown("cst"), QStringLiteral("100"));

    // A product without an origin sees every CST row.
    QTest::mouseClick(fiscal->findChild<QPushButton *>(QStringLiteral("btnCancelar")), Qt::LeftButton);
    search(QStringLiteral("41"));
    int rows = 0;
    pick("btnTabelaCst", QStringLiteral("TfrmL_TabelaCst01"), [&rows](ui::LookupWindow &w) {
        rows = w.rows()->recordCount();
        return int(QDialog::Rejected);
    });
    // With no origin on the product, the look-up shows exactly as many rows as the whole cst
    // table.
    EXPECT_EQ(rows, db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cst")).toInt());
}

TEST_F(FiscalTest, IncrementalSearchBothWaysAndInvalidCharacters)
{
    search(QStringLiteral("40"));
    pick("btnTabelaCfop", QStringLiteral("TfrmL_TabelaCfop01"), [](ui::LookupWindow &w) {
        // Searching by code, "54" moves to the first CFOP whose MESMA_UF starts with those digits,
        // here 5401.
        QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QStringLiteral("54"));
        EXPECT_EQ(w.rows()->text(QStringLiteral("MESMA_UF")), QStringLiteral("5401"));
        // Switching the search to the description column empties the box.
        QTest::mouseClick(child<QRadioButton>(&w, "rbDescricao"), Qt::LeftButton);
        EXPECT_TRUE(child<QLineEdit>(&w, "edtPesquisa")->text().isEmpty());
        QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QStringLiteral("devol"));
        EXPECT_TRUE(w.rows()->text(QStringLiteral("DESCR_OPERACAO_SERVICO")).startsWith(QStringLiteral("Devolução")));
        // No row before the current one starts with "Devol", so the search stopped at the first
        // match.
        for (int r = 0; r < w.rows()->currentRow(); ++r) // the first such row in description order
            EXPECT_FALSE(w.rows()->valueAt(r, QStringLiteral("DESCR_OPERACAO_SERVICO")).toString().startsWith(QStringLiteral("Devol")));
        const int row = w.rows()->currentRow();
        QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QStringLiteral("xyz")); // no match: the row stays
        EXPECT_EQ(w.rows()->currentRow(), row);
        return int(QDialog::Rejected);
    });
    // Neither the prefix search nor the unmatched "xyz" showed any message.
    EXPECT_TRUE(messages->shown.isEmpty());

    pick("btnTabelaCsosn", QStringLiteral("TfrmL_TabelaCson01"), [](ui::LookupWindow &w) {
        QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QStringLiteral("5"));
        // A single "5" already moves to CSOSN 500.
        EXPECT_EQ(w.rows()->number(QStringLiteral("cson")), 500);
        child<QLineEdit>(&w, "edtPesquisa")->clear();
        // A letter is refused in the CSOSN search. The box stays empty and the one message checked
        // after the look-up closes is shown.
        QTest::keyClicks(child<QLineEdit>(&w, "edtPesquisa"), QStringLiteral("A"));
        EXPECT_TRUE(child<QLineEdit>(&w, "edtPesquisa")->text().isEmpty());
        // A double click writes the row and leaves the look-up open; Cancelar keeps it.
        w.rows()->locate(QStringLiteral("cson"), 300);
        QTableView *grade = child<QTableView>(&w, "grdLocalizar");
        const QModelIndex cell = grade->model()->index(w.rows()->currentRow(), 0);
        emit grade->doubleClicked(cell); // the look-up is not on screen here
        EXPECT_TRUE(w.isVisible());
        // Cancelar closes the look-up, but the CSOSN written by the double click stays in the
        // product box.
        QTest::mouseClick(child<QPushButton>(&w, "btnCancelar"), Qt::LeftButton);
        return w.result();
    });
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Caracter Inválido")});
    EXPECT_EQ(shown("cson"), QStringLiteral("300"));
    EXPECT_TRUE(stored("cson").isEmpty()); // written into the product, not saved
}

TEST_F(FiscalTest, SearchesOfTheFiscalWindowRefuseAnEmptyBox)
{
    // Each search button paired with the message it must show when the search box is empty. The
    // box is never filled in this test.
    const QList<std::pair<const char *, QString>> cases = {
        {"btnPorAliquota", QStringLiteral("Codigo da Aliquota do Produto em Branco !!!")},
        {"btnPorNcm", QStringLiteral("Ncm do Produto em Branco !!!")},
        {"btnPorCst", QStringLiteral("Cst do Produto em Branco !!!")},
        {"btnPorPis", QStringLiteral("Pis do Produto em Branco !!!")},
    };
    for (const auto &[button, message] : cases) {
        // Cleared on each pass so the texts hold only this button's message. The ASSERT stops the
        // test at the first button that shows anything else.
        messages->shown.clear();
        QTest::mouseClick(fiscal->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        ASSERT_EQ(messages->texts(), QStringList{message});
        EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
    }
    // None of the refused searches loaded any rows.
    EXPECT_EQ(child<QTableView>(fiscal.get(), "grdProduto")->model()->rowCount(), 0);
}

TEST_F(FiscalTest, PriceCompositionCastsToCents)
{
    // Worked example: 12345.678 × 18% = 2222.222, shown as 2.222,22. 10% IPI gives 1234.5678,
    // shown as 1.234,57. 1.65% PIS gives 203.7037, shown as 203,70. The costs round to two
    // decimals, with points for thousands and a comma for decimals.
    db->main().execute(QStringLiteral("UPDATE produto SET PrecoCusto = 12345.678, PercICMS = 18, bPercIPItPrd = 10, "
                                      "PercPIS = 1.65, CustoTotalNF = 9876543.214 WHERE controle = 40"));
    // The product is passed as the double 40.0, matching controle 40 updated above.
    TfrmImpostosProduto janela(40.0);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // QTRY_COMPARE polls until the box is filled, since the values may arrive after show.
    QTRY_COMPARE(child<QLineEdit>(&janela, "edtICMS")->text(), QStringLiteral("2.222,22"));
    EXPECT_EQ(child<QLineEdit>(&janela, "edtIPI")->text(), QStringLiteral("1.234,57"));
    EXPECT_EQ(child<QLineEdit>(&janela, "edtPIS")->text(), QStringLiteral("203,70"));
    EXPECT_EQ(child<QLineEdit>(&janela, "edtPrecoCusto")->text(), QStringLiteral("12.345,68"));
    EXPECT_EQ(child<QLineEdit>(&janela, "edtCustoTotalNF")->text(), QStringLiteral("9.876.543,21"));
    EXPECT_EQ(child<QLabel>(&janela, "lblProduto")->text(), QStringLiteral("Produto: 40 - PRODUTO FISCAL TESTE"));
}

TEST_F(FiscalTest, RateRegisterDeletesWithoutAQuestionAndEnablesMoves)
{
    // A rate of its own that can be deleted without touching base data.
    db->main().execute(QStringLiteral("INSERT INTO tabela (codalq, desalq, descricao) VALUES ('99', '1.00', 'TESTE')"));
    TFrmTabela janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    QTableView *grade = child<QTableView>(&janela, "grdTabela");
    ASSERT_GT(grade->model()->rowCount(), 1); // opened on show
    // Ctrl+F1 lands on the first record. Once the menu refreshes, first and previous are disabled
    // and last is enabled.
    QTest::keyClick(grade, Qt::Key_F1, Qt::ControlModifier);
    QMenu *movimentar = child<QMenu>(&janela, "mnuMovimentar");
    emit movimentar->aboutToShow(); // as the menu opens
    EXPECT_FALSE(child<QAction>(&janela, "actPrimeiro")->isEnabled());
    EXPECT_FALSE(child<QAction>(&janela, "actAnterior")->isEnabled());
    EXPECT_TRUE(child<QAction>(&janela, "actUltimo")->isEnabled());
    // Ctrl+F4 lands on the last record, which flips the state: next is disabled and first is
    // enabled.
    QTest::keyClick(child<QTableView>(&janela, "grdTabela"), Qt::Key_F4, Qt::ControlModifier);
    emit movimentar->aboutToShow();
    EXPECT_FALSE(child<QAction>(&janela, "actProximo")->isEnabled());
    EXPECT_TRUE(child<QAction>(&janela, "actPrimeiro")->isEnabled());

    ASSERT_TRUE(clickRowWith(grade, QStringLiteral("Codigo"), QStringLiteral("99")));
    // Ctrl+E deletes the selected rate at once. No confirmation is recorded and the row is gone.
    QTest::keyClick(child<QTableView>(&janela, "grdTabela"), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(messages->confirmations.isEmpty());
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE codalq = '99'")).toInt(), 0);

    // Ctrl+I, typing (upper case) and Ctrl+S write a rate.
    QTest::keyClick(child<QTableView>(&janela, "grdTabela"), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(child<QLineEdit>(&janela, "edtCodigo"), QStringLiteral("98"));
    // Return in the code box moves focus to the value box.
    QTest::keyClick(child<QLineEdit>(&janela, "edtCodigo"), Qt::Key_Return);
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtValor")->hasFocus());
    QTest::keyClicks(child<QLineEdit>(&janela, "edtDescricao"), QStringLiteral("reduzida"));
    // Ctrl+S from the description box saves the new rate, and the description is stored in upper
    // case.
    QTest::keyClick(child<QLineEdit>(&janela, "edtDescricao"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT descricao FROM tabela WHERE codalq = '98'")).toString(), QStringLiteral("REDUZIDA"));
    // Removes the rate written just above so the table returns to its base rows.
    db->main().execute(QStringLiteral("DELETE FROM tabela WHERE codalq = '98'"));
    EXPECT_EQ(child<ui::NavigatorBar>(&janela, "navBar")->button(ui::NavigatorBar::Delete)->toolTip(), QStringLiteral("Excluir Registro"));

    // A code already in use: the server's refusal in Portuguese, its own text as detail, the row kept.
    QTest::keyClick(child<QTableView>(&janela, "grdTabela"), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(child<QLineEdit>(&janela, "edtCodigo"), QStringLiteral("01"));
    // Code "01" already exists, so the save is refused by the database.
    QTest::keyClick(child<QLineEdit>(&janela, "edtCodigo"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Já existe um registro com este código."));
    EXPECT_TRUE(messages->shown.first().detail.contains(QStringLiteral("Duplicate entry")));
    EXPECT_EQ(child<QLineEdit>(&janela, "edtCodigo")->text(), QStringLiteral("01")); // still the new row, as typed
    QTest::keyClick(child<QLineEdit>(&janela, "edtCodigo"), Qt::Key_N, Qt::ControlModifier);
    // After the refusal and Ctrl+N, exactly one row with code 01 remains. The refused insert added
    // nothing.
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM tabela WHERE codalq = '01'")).toInt(), 1);
}

} // namespace
