/*
 * Tests the supplier register, the product–supplier association window and the employee register
 * against the test database. The fixture adds two helpers: a scalar query with named parameters,
 * and a lookup of a window's edit box by "edt" plus the field. Supplier tests save documents by
 * two routes and search with names containing a quote and a backslash. Association tests link
 * suppliers to active products and delete links after a confirmation. Employee tests refuse a
 * password already in use and store a chosen photo byte for byte.
 */
#include "common/Permissao.h"
#include "platform/ui/SearchBox.h"
#include "registers/Documentos.h"
#include "registers/uFornecedor.h"
#include "registers/uFuncionario.h"
#include "registers/uProdutoFornecedor.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class FornecedorTest : public HubFixture
{
protected:
    QVariant column(const QString &sql, const QVariantMap &params = {}) { return db->main().scalar(sql, params); }
    static QLineEdit *box(QWidget *window, const char *field) { return child<QLineEdit>(window, QStringLiteral("edt") + QLatin1String(field)); }
};

// Every way of saving checks the document: "Salvar" and Ctrl+S.
TEST_F(FornecedorTest, DocumentCasesThroughSaveAndCtrlS)
{
    // One document to type and the message expected for it.
    struct Case
    {
        const char *documento;
        const char *message; // nullptr: saved
    };
    // Covers an empty document, valid CPFs with and without punctuation, a CPF and a CNPJ with a
    // wrong check digit, a valid CNPJ, a CNPJ with letters, and a single character.
    const Case cases[] = {
        {"", "CPF ou CNPJ é Obrigatório !!!"},
        {"529.982.247-25", nullptr}, // 14 characters but 11 digits: a CPF
        {"52998224725", nullptr},
        {"529.982.247-24", "CPF Invalido !!!"},
        {"11.222.333/0001-81", nullptr},
        {"11222333000180", "CNPJ Invalido !!!"},
        {"12.ABC.345/01DE-35", nullptr},
        {"X", nullptr}, // one character: not checked
    };
    TfrmFornecedor janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Numbers every attempt, so each name is unique and the count query sees only that attempt's
    // row.
    int vez = 0;
    for (const Case &c : cases) {
        // Each case is saved once by the button and once by Ctrl+S.
        for (bool ctrlS : {false, true}) {
            const QString nome = QStringLiteral("FORNECEDOR TESTE %1").arg(++vez);
            click(&janela, "btnIncluir");
            ASSERT_TRUE(child<QPushButton>(&janela, "btnSalvar")->isVisible());
            EXPECT_EQ(child<QTabWidget>(&janela, "pgcFornecedor")->currentIndex(), TfrmFornecedor::Dados);
            type(box(&janela, "Nome"), nome);
            type(box(&janela, "Cgccpf"), QString::fromUtf8(c.documento));
            messages->shown.clear();
            if (ctrlS)
                QTest::keyClick(box(&janela, "Nome"), Qt::Key_S, Qt::ControlModifier);
            else
                click(&janela, "btnSalvar");
            const int salvos = column(QStringLiteral("SELECT COUNT(*) FROM fornecedor WHERE Nome = :n"), {{QStringLiteral("n"), nome}}).toInt();
            // On refusal, focus goes back to the document box. Cancelar then drops the unsaved row
            // so the next Incluir starts clean.
            if (c.message) {
                EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)}) << c.documento << " " << ctrlS;
                EXPECT_EQ(salvos, 0) << c.documento;
                EXPECT_TRUE(box(&janela, "Cgccpf")->hasFocus());
                click(&janela, "btnCancelar");
            } else {
                EXPECT_TRUE(messages->shown.isEmpty()) << c.documento << " " << messages->texts().join(u'|').toStdString();
                EXPECT_EQ(salvos, 1) << c.documento << " " << ctrlS;
            }
        }
    }
    EXPECT_FALSE(child<QPushButton>(&janela, "btnRelatorio")->isEnabled());
    EXPECT_EQ(box(&janela, "Cep")->maxLength(), 8); // the column's width
}

TEST_F(FornecedorTest, SearchesAndTheInvoiceColours)
{
    // The C++ literal puts two backslashes in the SQL, which MySQL's default escaping stores as
    // one. The name saved is O'BRIEN, a space and one backslash, then LTDA.
    db->main().execute(QStringLiteral("INSERT INTO fornecedor (CodigoFornecedor, Nome, nomefan, Cgccpf) VALUES "
                                      "(120, 'O''BRIEN \\\\ LTDA', 'OBRIEN', '11.222.333/0001-81')"));
    db->main().execute(QStringLiteral("INSERT INTO nota (Codigonota, Notafiscal, Codigofornecedor, NFCancelada) VALUES (9001, '777', 120, 'S')"));
    db->main().execute(QStringLiteral("INSERT INTO itensnota (Codigonota, notafiscal, Codigoproduto, produto, NFCancelada, importacao) VALUES "
                                      "(9001, '777', 1, 'ITEM NAO IMPORTADO', 'S', 'N'), (9001, '777', 2, 'ITEM IMPORTADO', 'S', 'S')"));
    TfrmFornecedor janela;
    janela.show();
    QTableView *lista = child<QTableView>(&janela, "grdFornecedor");
    // The list stays empty until a search is run.
    EXPECT_EQ(lista->model()->rowCount(), 0);
    // The search text carries both a quote and a backslash and still finds exactly one supplier.
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("O'BRIEN \\"));
    click(&janela, "btnRazaoSocial");
    ASSERT_EQ(lista->model()->rowCount(), 1);
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("12"));
    // Searching code "12" leaves supplier 120 as the current row.
    click(&janela, "btnCodigo");
    EXPECT_EQ(currentText(lista, QStringLiteral("Codigo")), QStringLiteral("120"));
    child<QLineEdit>(&janela, "edtPesquisa")->clear();
    click(&janela, "btnPorCnpj");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Cnpj do Fornecedor em Branco !!!")});

    QAbstractItemModel *itens = child<QTableView>(&janela, "grdItensNota")->model();
    // Waits up to a second for the two items of invoice 9001 to load for the current supplier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return itens->rowCount() == 2; }, 1000));
    QTest::qWait(200); // nothing read again afterwards
    EXPECT_EQ(child<QTableView>(&janela, "grdNota")->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xA6, 0xA6));
    // The item with importacao 'N' gets a different background from the imported item, which
    // shares the cancelled invoice's colour.
    EXPECT_EQ(itens->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0x93));
    EXPECT_EQ(itens->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xA6, 0xA6));
}

TEST_F(FornecedorTest, AssociationsOfAProductAndItsSuppliers)
{
    db->main().execute(QStringLiteral("DELETE FROM produtofornecedor"));
    db->main().execute(QStringLiteral("UPDATE produto SET ativo = 'S' WHERE CodigoProduto IN (1, 2)"));
    db->main().execute(QStringLiteral("UPDATE produto SET ativo = 'N' WHERE CodigoProduto = 3"));
    // Opened with product code 1 as a double. The window fills its search box and lists that one
    // product.
    TFrmProdutoFornecedor janela(QVariant(1.0));
    janela.show();
    QApplication::setActiveWindow(&janela);
    EXPECT_EQ(child<QLineEdit>(&janela, "edtPesquisa")->text(), QStringLiteral("1"));
    QTableView *produtos = child<QTableView>(&janela, "grdProduto");
    ASSERT_EQ(produtos->model()->rowCount(), 1);
    EXPECT_FALSE(child<QPushButton>(&janela, "btnAssociar")->isVisible());

    // Registers a picker handler that searches "LUMEN" and accepts, then clicks the supplier
    // button that opens the picker.
    auto escolhe = [&] {
        messages->handlers.insert(QStringLiteral("TFrmL_ProdutoFornecedor"), [](QDialog &d) {
            auto &picker = static_cast<TFrmL_ProdutoFornecedor &>(d);
            child<QLineEdit>(&picker, "edtPesquisa")->setText(QStringLiteral("LUMEN"));
            child<ui::SearchBox>(&picker, "grpPesquisa")->findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->click();
            return int(QDialog::Accepted);
        });
        click(&janela, "btnFornecedor");
    };
    escolhe();
    ASSERT_TRUE(child<QPushButton>(&janela, "btnAssociar")->isVisible());
    // After a supplier is picked, focus goes to the reference box and Associar appears.
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtReferencia")->hasFocus());
    type(child<QLineEdit>(&janela, "edtReferencia"), QStringLiteral("ref-9"));
    type(child<QLineEdit>(&janela, "edtDescricao"), QStringLiteral("lente do fornecedor"));
    click(&janela, "btnAssociar");
    EXPECT_FALSE(child<QPushButton>(&janela, "btnAssociar")->isVisible());
    escolhe();
    click(&janela, "btnAssociar"); // the same supplier twice: two rows
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produtofornecedor WHERE CodigoProduto = 1")).toInt(), 2);
    // The reference typed in lower case is stored in upper case.
    EXPECT_EQ(column(QStringLiteral("SELECT ReferenciaFornecedor FROM produtofornecedor ORDER BY id LIMIT 1")).toString(), QStringLiteral("REF-9"));
    EXPECT_EQ(child<QTableView>(&janela, "grdAssociacoes")->model()->rowCount(), 2);

    // An inactive product is not found; with no product, nothing is written.
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("3"));
    click(&janela, "btnPorCodigo");
    EXPECT_EQ(produtos->model()->rowCount(), 0);
    escolhe();
    // With no product listed, associating writes no row, so the count stays at 2.
    click(&janela, "btnAssociar");
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produtofornecedor")).toInt(), 2);

    // Deleting asks first.
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("1"));
    click(&janela, "btnPorCodigo");
    // Answers yes to the delete confirmation, which removes exactly one of the two links.
    messages->answers = {true};
    click(&janela, "btnExcluirAssociacao");
    EXPECT_EQ(messages->confirmations.value(0).text, QStringLiteral("Deseja excluir a Associação do Produto?"));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM produtofornecedor")).toInt(), 1);

    // Opened on an inactive product (from its register): that product and its links are shown.
    db->main().execute(QStringLiteral("INSERT INTO produtofornecedor (CodigoProduto, CodigoFornecedor, data) VALUES (3, 1, CURDATE())"));
    TFrmProdutoFornecedor doInativo(QVariant(3.0));
    doInativo.show();
    EXPECT_EQ(columnTexts(child<QTableView>(&doInativo, "grdProduto"), QStringLiteral("Codigo")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(child<QTableView>(&doInativo, "grdAssociacoes")->model()->rowCount(), 1);
}

TEST_F(FornecedorTest, EmployeePasswordsStayUniqueAndThePhotoIsStored)
{
    // With this permission set, btnRelatorio is disabled and btnRelGer is enabled.
    permissoes::set(QStringLiteral("FUN"), QStringLiteral("SSSNSSSSSS"));
    TfrmFuncionario janela;
    janela.show();
    EXPECT_FALSE(child<QPushButton>(&janela, "btnRelatorio")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&janela, "btnRelGer")->isEnabled());
    click(&janela, "btnIncluir");
    QLineEdit *nome = child<QLineEdit>(&janela, "edtNomeFuncionario");
    QLineEdit *senha = child<QLineEdit>(&janela, "edtsenha");
    QPushButton *salvar = child<QPushButton>(&janela, "btnSalvar");
    type(nome, QStringLiteral("novo vendedor"));
    // The password already belongs to an employee in the base data, so this save must be refused.
    type(senha, QStringLiteral("2222")); // Carlos's
    EXPECT_EQ(senha->maxLength(), 5);
    click(&janela, "btnSalvar");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Senha já usada por outro funcionário, escolha outra !!!")});
    EXPECT_TRUE(salvar->isVisible()); // the new row stays in editing
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM funcionario WHERE NomeFuncionario = 'NOVO VENDEDOR'")).toInt(), 0);

    // A 40×50 PNG in a temporary folder. nextFileName answers the file dialog that clicking the
    // photo label opens.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("foto.png"));
    QImage imagem(40, 50, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    ASSERT_TRUE(imagem.save(arquivo));
    messages->nextFileName = arquivo;
    QTest::mouseClick(child<QLabel>(&janela, "imgFoto"), Qt::LeftButton);
    EXPECT_FALSE(child<QLabel>(&janela, "imgFoto")->pixmap().isNull());
    type(senha, QStringLiteral("9999"));
    click(&janela, "btnSalvar");
    EXPECT_FALSE(salvar->isVisible());
    const QByteArray foto = column(QStringLiteral("SELECT Foto FROM funcionario WHERE NomeFuncionario = 'NOVO VENDEDOR'")).toByteArray();
    QFile original(arquivo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The column holds exactly the file's bytes, not a re-encoded image.
    EXPECT_EQ(foto, original.readAll());

    // The search leaves the register on the employee found, in editing.
    messages->handlers.insert(QStringLiteral("TfrmL_Funcionario"), [](QDialog &d) {
        child<QPushButton>(&d, "btnOk")->click();
        return d.result();
    });
    click(&janela, "btnLocalizar");
    EXPECT_TRUE(salvar->isVisible()); // in editing
    click(&janela, "btnCancelar");

    // Editing the same employee keeps its own password.
    type(nome, QStringLiteral("novo vendedor"));
    click(&janela, "btnSalvar");
    EXPECT_FALSE(salvar->isVisible());
    // The message list has not been cleared since the password refusal. A size of 1 means saving
    // the same employee added no new message.
    EXPECT_EQ(messages->texts().size(), 1);
}

} // namespace
