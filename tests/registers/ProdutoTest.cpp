#include "platform/ui/KeyCommands.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "platform/ui/SearchDialog.h"
#include "common/Janelas.h"
#include "registers/RegistraJanelas.h"
#include "registers/uDadosFiscais.h"
#include "registers/uLProduto.h"
#include "registers/uLProdutoP.h"
#include "registers/uProduto.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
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

    static QList<int> codes(const data::Dataset &d)
    {
        QList<int> list;
        for (int r = 0; d.isOpen() && r < d.recordCount(); ++r)
            list << d.valueAt(r, QStringLiteral("CodigoProduto")).toInt();
        return list;
    }
    QVariant column(const QString &sql) { return db->main().scalar(sql); }
    QVariantList row(const QString &sql)
    {
        QSqlQuery q = db->main().execute(sql);
        QVariantList values;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i);
        return values;
    }
};

// Each window's searches: the statement, the match and the type filter.
TEST_F(ProdutoTest, SearchesOfTheRegisterThePickerTheConsultationAndTheFiscalWindow)
{
    db->main().execute(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, TipoProduto) VALUES "
                                      "(25, 123, 'LENTE O''NEIL \\\\ ESPECIAL', 'A'), (26, 124, 'SEM TIPO', NULL)"));
    TfrmProduto registro;
    TfrmL_Produto picker;
    TFrmL_ProdutoP consulta;
    TFrmDadosFiscais fiscal;
    struct Case
    {
        QWidget *window;
        ui::SearchBox *box;
        data::Dataset *list;
        const char *button;
        QString text;
        QList<int> expected;
    };
    const QList<int> fiscais = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 123};
    const QList<Case> cases = {
        {&registro, registro.pesquisa, &registro.tbProduto, "btnPorCodigo", QStringLiteral("12"), {12}},
        {&registro, registro.pesquisa, &registro.tbProduto, "btnPorCodigo", QStringLiteral("  "), {}},
        {&registro, registro.pesquisa, &registro.tbProduto, "btnPorDescricao", QStringLiteral("REVELACAO"), {}}, // type "N"
        {&registro, registro.pesquisa, &registro.tbProduto, "btnPorDescricao", QStringLiteral("O'NEIL \\"), {123}},
        {&registro, registro.pesquisa, &registro.tbProduto, "btnCodigoBarra", QStringLiteral("7891234500090"), {9}},
        {&registro, registro.pesquisa, &registro.tbProduto, "btnLetraO", QString(), {9, 11, 10}},
        {&picker, picker.pesquisa, &picker.qryProduto, "btnPorCodigo", QStringLiteral("12"), {12, 123, 124}},
        {&picker, picker.pesquisa, &picker.qryProduto, "btnPorDescricao", QStringLiteral("REVELACAO"), {22}},
        {&consulta, consulta.pesquisa, &consulta.qryProduto, "btnCodigo", QStringLiteral("12"), {12}},
        {&consulta, consulta.pesquisa, &consulta.qryProduto, "btnReferencia", QStringLiteral("SRV-"), {24, 22, 23}},
        {&fiscal, fiscal.pesquisa, &fiscal.qryProduto, "btnPorDescricao", QStringLiteral("FOTO 3X4"), {24}},
        {&fiscal, fiscal.pesquisa, &fiscal.qryProduto, "btnPorCsosn", QStringLiteral("50"), {14, 15, 16}},
        {&fiscal, fiscal.pesquisa, &fiscal.qryProduto, "btnPorCodigo", QStringLiteral("2"), {2}},
    };
    for (const Case &c : cases) {
        c.box->edit->setText(c.text);
        click(c.window, c.button);
        EXPECT_EQ(codes(*c.list), c.expected) << c.window->objectName().toStdString() << " " << c.button << " '"
                                               << c.text.toStdString() << "'";
    }
    // Blanks only: the description search lists every product of type "F" or "A".
    registro.pesquisa->edit->setText(QStringLiteral(" "));
    click(&registro, "btnPorDescricao");
    QList<int> found = codes(registro.tbProduto);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, fiscais);
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(ProdutoTest, AnEmptyBoxIsRefusedWithItsMessage)
{
    TfrmProduto registro;
    TFrmL_ProdutoP consulta;
    const QList<std::tuple<QWidget *, const char *, QString>> cases = {
        {&registro, "btnPorCodigo", QStringLiteral("Codigo do Produto em Branco !!!")},
        {&registro, "btnPorDescricao", QStringLiteral("Descrição do Produto em Branco !!!")},
        {&registro, "btnCodigoBarra", QStringLiteral("Codigo de Barra do Produto em Branco !!!")},
        {&consulta, "btnReferencia", QStringLiteral("Referencia do Produto em Branco !!!")},
    };
    for (const auto &[window, button, message] : cases) {
        messages->shown.clear();
        click(window, button);
        ASSERT_EQ(messages->shown.size(), 1) << button;
        EXPECT_EQ(messages->shown.first().text, message);
        EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
        EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
    }
    EXPECT_FALSE(registro.tbProduto.isOpen());
    EXPECT_FALSE(consulta.qryProduto.isOpen());
}

TEST_F(ProdutoTest, ANewProductNeedsAValidBarcodeAndTakesItsKeyAsCode)
{
    TfrmProduto registro;
    registro.show();
    QApplication::setActiveWindow(&registro);
    EXPECT_FALSE(registro.tbProduto.isOpen()); // closed until a search or "&Incluir"
    EXPECT_EQ(registro.paginas->currentIndex(), 0);
    EXPECT_TRUE(registro.pesquisa->edit->hasFocus());
    click(&registro, "btnIncluir");
    ASSERT_EQ(registro.tbProduto.state(), data::DatasetState::Insert);
    EXPECT_EQ(registro.paginas->currentIndex(), 1);
    EXPECT_TRUE(registro.barras->isShowingEditing());
    EXPECT_TRUE(registro.campos.value(QStringLiteral("Descricao"))->hasFocus());
    QTest::keyClicks(registro.campos.value(QStringLiteral("Descricao")), QStringLiteral("lente teste"));
    registro.cbUnidade->setCurrentIndex(registro.cbUnidade->findData(QStringLiteral("KG")));
    emit registro.cbUnidade->activated(registro.cbUnidade->currentIndex());
    EXPECT_EQ(registro.tbProduto.text(QStringLiteral("UN")), QStringLiteral("KG"));

    for (const QString &invalid : {QString(), QStringLiteral("78912345000"), QStringLiteral("7891234500015")}) {
        messages->shown.clear();
        type(registro.campos.value(QStringLiteral("codbarra")), invalid);
        click(&registro, "btnSalvar");
        ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Codigo de Barras Invalido !!!")}) << invalid.toStdString();
        EXPECT_EQ(messages->shown.first().title, ui::applicationTitle());
        EXPECT_EQ(registro.tbProduto.state(), data::DatasetState::Insert);
        EXPECT_TRUE(registro.campos.value(QStringLiteral("codbarra"))->hasFocus());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle > 24")).toInt(), 0);

    type(registro.campos.value(QStringLiteral("codbarra")), QStringLiteral("7891234-500/250"));
    click(&registro, "btnSalvar");
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_EQ(registro.tbProduto.state(), data::DatasetState::Browse);
    EXPECT_EQ(registro.paginas->currentIndex(), 0);
    EXPECT_FALSE(registro.barras->isShowingEditing());
    const QVariantList saved = row(
        QStringLiteral("SELECT controle, CodigoProduto, CodigoAntigo, UN, Descricao, codbarra, TipoProduto FROM produto WHERE controle > 24"));
    ASSERT_EQ(saved.size(), 7);
    EXPECT_EQ(saved.at(1).toInt(), saved.at(0).toInt());
    EXPECT_EQ(saved.at(2).toString(), saved.at(0).toString());
    EXPECT_EQ(saved.at(3).toString(), QStringLiteral("UN"));
    EXPECT_EQ(saved.at(4).toString(), QStringLiteral("LENTE TESTE"));
    EXPECT_EQ(saved.at(5).toString(), QStringLiteral("7891234-500/250")); // stored as typed
    EXPECT_EQ(saved.at(6).toString(), QStringLiteral("F"));
    EXPECT_EQ(registro.tbProduto.number(QStringLiteral("CodigoProduto")), saved.at(0).toDouble());
}

TEST_F(ProdutoTest, AdvisoryPriceChainsThePercentages)
{
    EXPECT_DOUBLE_EQ(PrecoCalculado(100, 10, 18, 30), 168.74);
    EXPECT_DOUBLE_EQ(PrecoCalculado(0, 10, 18, 30), 0);
    EXPECT_DOUBLE_EQ(PrecoCalculado(10.005, 0, 0, 0), 10.01); // halves away from zero
    EXPECT_DOUBLE_EQ(CustoBaseProduto(100, 10), 110);

    // In the window: cost 100 with no IPI, freight 10, ICMS 18, margin 30.
    TfrmProduto registro;
    registro.show();
    registro.pesquisa->edit->setText(QStringLiteral("1"));
    click(&registro, "btnPorCodigo");
    ASSERT_EQ(codes(registro.tbProduto), QList<int>{1});
    for (const auto &[field, value] : {std::pair{"PrecoCusto", "100"}, {"bPercIPItPrd", "0"}, {"bPercFretetPrd", "10"},
                                       {"bPercICMStPrd", "18"}, {"bPercDivtPrd", "30"}})
        type(registro.campos.value(QLatin1String(field)), QLatin1String(value));
    EXPECT_EQ(registro.campos.value(QStringLiteral("mcompras"))->text(), QStringLiteral("100,00"));
    EXPECT_EQ(registro.campos.value(QStringLiteral("PrVenda"))->text(), QStringLiteral("168,74"));
    EXPECT_TRUE(registro.barras->isShowingEditing()); // typing put the row into editing
    click(&registro, "btnCancelar");
    EXPECT_DOUBLE_EQ(column(QStringLiteral("SELECT PrecoCusto FROM produto WHERE controle = 1")).toDouble(), 85.0);
}

TEST_F(ProdutoTest, HistoriesFollowTheCurrentProduct)
{
    TfrmProduto registro;
    registro.pesquisa->edit->setText(QStringLiteral("ARMACAO"));
    click(&registro, "btnPorDescricao");
    ASSERT_GT(registro.tbProduto.recordCount(), 1);
    db->main().execute(QStringLiteral("UPDATE itenssaida SET nomecliente = 'NOME COPIADO NA VENDA'"));
    // Rows passed on the way are not read; the row the user stops on is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registro.qrySaida.detailPending(); }));
    QSignalSpy reads(&registro.qrySaida, &data::Dataset::rowsReset);
    registro.tbProduto.moveTo(1);
    registro.tbProduto.moveTo(0);
    EXPECT_EQ(reads.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !registro.qrySaida.detailPending(); }));
    EXPECT_EQ(reads.count(), 1);
    for (int r = 0; r < 2; ++r) {
        registro.tbProduto.moveTo(r);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registro.qrySaida.detailPending(); }));
        const int code = registro.tbProduto.value(QStringLiteral("CodigoProduto")).toInt();
        const int sales = column(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigoproduto = %1 "
                                                     "AND ((Nfce <> '') or (Nfce is not null))").arg(code)).toInt();
        EXPECT_EQ(registro.qrySaida.recordCount(), sales);
        for (int s = 0; s < registro.qrySaida.recordCount(); ++s) {
            EXPECT_EQ(registro.qrySaida.valueAt(s, QStringLiteral("Codigoproduto")).toInt(), code);
            // The client's name of today, looked up by code, not the one copied into the sale.
            EXPECT_EQ(registro.qrySaida.valueAt(s, QStringLiteral("NomeDoCliente")).toString(),
                      column(QStringLiteral("SELECT Nome FROM cliente WHERE Codigocliente = %1")
                                 .arg(registro.qrySaida.valueAt(s, QStringLiteral("Codigocliente")).toInt())).toString());
            EXPECT_DOUBLE_EQ(registro.qrySaida.valueAt(s, QStringLiteral("Total")).toDouble(),
                             registro.qrySaida.valueAt(s, QStringLiteral("Qt")).toDouble()
                                 * registro.qrySaida.valueAt(s, QStringLiteral("Preco")).toDouble());
        }
    }
    EXPECT_GT(registro.qrySaida.recordCount() + registro.qryEstoque.recordCount(), 0);
}

TEST_F(ProdutoTest, AfterASearchTheHistoriesStandOnTheirLastRow)
{
    db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, Codigoproduto, Nfcancelada, Importacao, Qt) VALUES "
                                      "(801, 4, 'N', 'S', 1), (802, 4, 'N', 'S', 2), (803, 4, 'N', 'S', 3)"));
    TfrmProduto registro;
    registro.show();
    for (const char *botao : {"btnPorCodigo", "btnPorDescricao"}) {
        registro.pesquisa->edit->setText(QLatin1String(qstrcmp(botao, "btnPorCodigo") == 0 ? "4" : "ARMACAO TITANIO"));
        click(&registro, botao);
        ASSERT_EQ(registro.tbProduto.value(QStringLiteral("CodigoProduto")).toInt(), 4) << botao;
        for (QTableView *grade : {registro.grdEntrada, registro.grdSaida}) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return grade->model()->rowCount() > 1 && grade->currentIndex().isValid(); })) << botao;
            QTest::qWait(50); // nothing moves it back afterwards
            EXPECT_EQ(grade->currentIndex().row(), grade->model()->rowCount() - 1) << botao << " " << qPrintable(grade->objectName());
        }
    }
}

TEST_F(ProdutoTest, KeyCommandsActOnTheFocusedDatasetWithoutTheBarcodeCheck)
{
    TfrmProduto registro;
    registro.show();
    QApplication::setActiveWindow(&registro);
    registro.pesquisa->edit->setText(QStringLiteral("3"));
    click(&registro, "btnPorCodigo");
    QLineEdit *referencia = registro.campos.value(QStringLiteral("Referencia"));
    registro.paginas->setCurrentIndex(1);
    type(referencia, QStringLiteral("CA-99"));
    QTest::keyClick(referencia, Qt::Key_C, Qt::ControlModifier); // cancel, not copy
    EXPECT_EQ(registro.tbProduto.state(), data::DatasetState::Browse);
    EXPECT_EQ(referencia->text(), QStringLiteral("CA-12"));

    type(referencia, QStringLiteral("CA-99"));
    registro.tbProduto.setValue(QStringLiteral("codbarra"), QStringLiteral("123")); // not a GTIN
    QTest::keyClick(referencia, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(registro.tbProduto.state(), data::DatasetState::Browse);
    EXPECT_EQ(column(QStringLiteral("SELECT Referencia FROM produto WHERE controle = 3")).toString(), QStringLiteral("CA-99"));
    EXPECT_TRUE(messages->shown.isEmpty());
    db->main().execute(QStringLiteral("UPDATE produto SET Referencia = 'CA-12', codbarra = '7891234500038' WHERE controle = 3"));

    // In a history grid the keys move that list, and it cannot be edited.
    registro.grdSaida->setFocus();
    QTest::keyClick(registro.grdSaida, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(registro.qrySaida.currentRow(), registro.qrySaida.isEmpty() ? -1 : 0);
    QTest::keyClick(registro.grdSaida, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(registro.qrySaida.isEditing());
}

TEST_F(ProdutoTest, DeletingAsksAndTheGroupPickerCopiesOrReturns)
{
    db->main().execute(QStringLiteral("INSERT INTO produto (controle, CodigoProduto, Descricao, TipoProduto, codbarra) "
                                      "VALUES (30, 30, 'PRODUTO DESCARTAVEL', 'F', '7891234500991')"));
    TfrmProduto registro;
    registro.pesquisa->edit->setText(QStringLiteral("30"));
    click(&registro, "btnPorCodigo");
    messages->answers = {false};
    click(&registro, "btnExcluir");
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_EQ(messages->confirmations.first().title, QStringLiteral("Exclusão"));
    EXPECT_EQ(messages->confirmations.first().text, QStringLiteral("Deseja excluir o Registro do Produto?"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle = 30")).toInt(), 1);

    // Cancelling the picker puts the group list back on its row.
    registro.tbGrupo.moveTo(2);
    const QVariant before = registro.tbGrupo.value(QStringLiteral("CodigoGrupo"));
    messages->handlers.insert(QStringLiteral("TFrmL_ProdutoGrupo"), [](QDialog &d) {
        auto &picker = static_cast<ui::SearchDialog &>(d);
        picker.edtPesquisa->setText(QStringLiteral("lentes"));
        picker.search();
        picker.rows.last();
        return int(QDialog::Rejected);
    });
    click(&registro, "btnEscolheGrupo");
    EXPECT_EQ(registro.tbGrupo.value(QStringLiteral("CodigoGrupo")), before);
    EXPECT_FALSE(registro.tbProduto.isEditing());

    // OK copies the chosen group into the product, unsaved.
    messages->handlers.insert(QStringLiteral("TFrmL_ProdutoGrupo"), [](QDialog &d) {
        auto &picker = static_cast<ui::SearchDialog &>(d);
        picker.edtPesquisa->setText(QStringLiteral("LENTES DE"));
        picker.search();
        QTest::mouseClick(picker.btnOk, Qt::LeftButton);
        return d.result();
    });
    click(&registro, "btnEscolheGrupo");
    EXPECT_EQ(registro.tbProduto.state(), data::DatasetState::Edit);
    EXPECT_EQ(registro.tbProduto.value(QStringLiteral("CodigoGrupo")).toInt(), 4);
    EXPECT_EQ(registro.tbProduto.text(QStringLiteral("Descricaogrupo")), QStringLiteral("LENTES DE CONTATO"));
    EXPECT_TRUE(column(QStringLiteral("SELECT CodigoGrupo FROM produto WHERE controle = 30")).isNull());
    EXPECT_EQ(registro.tbGrupo.recordCount(), 1); // the register keeps the narrowed list

    click(&registro, "btnCancelar");
    messages->answers = {true};
    click(&registro, "btnExcluir");
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produto WHERE controle = 30")).toInt(), 0);
}

TEST_F(ProdutoTest, WindowsOpenByTheirClassNames)
{
    RegistraJanelasCadastros();
    for (const QString &name : {QStringLiteral("TFrmL_ProdutoP"), QStringLiteral("TFrmTabela"), QStringLiteral("TfrmProduto")}) {
        messages->dialogs.clear();
        EXPECT_TRUE(janelas::open(name));
        EXPECT_EQ(messages->dialogs, QStringList{name});
    }
}

TEST_F(ProdutoTest, TitleNamesTheUserOfTheSuitesParameterLine)
{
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
    registro.pesquisa->edit->setFocus();
    registro.pesquisa->edit->setText(QStringLiteral("12"));
    QTest::keyClick(registro.pesquisa->edit, Qt::Key_C, Qt::AltModifier); // "Por &Codigo", not the letter C
    ASSERT_TRUE(registro.tbProduto.isOpen());
    EXPECT_EQ(registro.tbProduto.recordCount(), 1);
    EXPECT_EQ(registro.tbProduto.value(QStringLiteral("CodigoProduto")).toInt(), 12);
}

} // namespace
