/*
 * Drives the client register TfrmCliente and its dialogs through named child widgets, using the
 * HubFixture helpers child, click, type, clickRow and columnTexts. Messages, confirmations and
 * modal dialogs are scripted through messages: shown and confirmations record what appeared,
 * answers feed yes/no replies in order, and handlers stand in for dialogs by class name. configure
 * replaces settings such as the postal-code and CPF service URLs. permissoes::set grants or
 * withholds the register's rights before each window is built. The tests cover the document
 * checks, every save path, searches, instalment colours, the postal-code and CPF services, the
 * client picker, rights and the card report.
 */
#include "common/Permissao.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/RegisterToolbars.h"
#include "platform/ui/SearchBox.h"
#include "registers/Documentos.h"
#include "registers/URptCliente2.h"
#include "registers/uCliente.h"
#include "registers/uConsultaCPF.h"
#include "registers/uEnderecosEncontrados.h"
#include "registers/uLClienteOrcamento.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/HubFixture.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QCursor>
#include <QTimer>

namespace {

class ClienteTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // Every test starts with this rights string for "CLI"; RightsAndTheCardReport replaces it
        // to show refusals.
        permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSSSS"));
    }

    // The grid's "Codigo" column as whole numbers, in the order shown.
    static QList<int> codes(QWidget *window, const char *grid = "grdCliente")
    {
        QList<int> list;
        for (const QString &code : columnTexts(child<QTableView>(window, grid), QStringLiteral("Codigo")))
            list << code.toInt();
        return list;
    }
    static QLineEdit *box(QWidget *window, const char *field) { return child<QLineEdit>(window, QStringLiteral("edt") + QLatin1String(field)); }
    // The save button is shown only while a record is being edited.
    static bool editing(QWidget *window) { return child<QPushButton>(window, "btnSalvar")->isVisible(); }
    // Reads straight from the database, bypassing the window. The result is empty when no client
    // has that code.
    QVariantMap client(int codigo, const QStringList &fields)
    {
        QSqlQuery q = db->main().execute(QStringLiteral("SELECT %1 FROM cliente WHERE Codigocliente = %2").arg(fields.join(u','), QString::number(codigo)));
        QVariantMap values;
        if (q.next())
            for (int i = 0; i < fields.size(); ++i)
                values.insert(fields.at(i), q.value(i));
        return values;
    }
    int clientCount() { return db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(); }

    // The register on the client of the code, found by a code search.
    void openOn(TfrmCliente &janela, int codigo)
    {
        child<QLineEdit>(&janela, "edtPesquisa")->setText(QString::number(codigo));
        click(&janela, "btnCodigo");
        ASSERT_TRUE(clickRowWith(child<QTableView>(&janela, "grdCliente"), QStringLiteral("Codigo"), QString::number(codigo)));
    }
};

TEST_F(ClienteTest, DocumentChecksInOrder)
{
    struct Case
    {
        const char *cpf, *cnpj, *ie, *uf;
        const char *message; // nullptr: passes
        const char *field;
    };
    // The checks run in this order. Filling both CPF and CNPJ fails first. Then the CPF's digits,
    // then the CNPJ's, then the state registration (IE). The IE is checked only for a CNPJ: it may
    // be "ISENTO" or a number valid in the given state. The registration ending in 114 passes in
    // SP but fails in RJ, and an empty one fails.
    const Case cases[] = {
        {"", "", "", "SP", nullptr, nullptr}, // no document: nothing to check
        {"529.982.247-25", "11.222.333/0001-81", "", "SP", "Só Pode ser Preenchido um Campo, CPF ou CNPJ !!!", "Cpf"},
        {"529.982.247-25", "", "", "SP", nullptr, nullptr},
        {"529-982/247.25", "", "", "", nullptr, nullptr}, // punctuation anywhere
        {"529.982.247-24", "", "", "SP", "CPF Invalido !!!", "Cpf"},
        {"111.111.111-11", "", "", "SP", "CPF Invalido !!!", "Cpf"},
        {"", "11.222.333/0001-80", "ISENTO", "SP", "CNPJ Invalido !!!", "Cgc"},
        {"", "11.111.111/1111-11", "ISENTO", "SP", "CNPJ Invalido !!!", "Cgc"},
        {"", "11.222.333/0001-81", "ISENTO", "SP", nullptr, nullptr},
        {"", "12.ABC.345/01DE-35", "110.042.490.114", "SP", nullptr, nullptr}, // alphanumeric CNPJ
        {"", "11.222.333/0001-81", "", "SP", "Inscrição Estadual Invalido !!!", "IE"},
        {"", "11.222.333/0001-81", "110.042.490.115", "SP", "Inscrição Estadual Invalido !!!", "IE"},
        {"", "11.222.333/0001-81", "110.042.490.114", "RJ", "Inscrição Estadual Invalido !!!", "IE"},
        {"529.982.247-25", "", "QUALQUER", "SP", nullptr, nullptr}, // a person's IE is not checked
    };
    for (const Case &c : cases) {
        // An empty result means the documents pass. A failure carries the message and the name of
        // the field that takes focus.
        const auto falha = VerificaDocumentosCliente(QLatin1String(c.cpf), QLatin1String(c.cnpj), QString::fromUtf8(c.ie), QLatin1String(c.uf));
        if (!c.message) {
            EXPECT_FALSE(falha) << c.cpf << " " << c.cnpj << " " << c.ie;
            continue;
        }
        ASSERT_TRUE(falha) << c.cpf << " " << c.cnpj << " " << c.ie;
        EXPECT_EQ(falha->mensagem, QString::fromUtf8(c.message));
        EXPECT_EQ(falha->campo, QLatin1String(c.field));
    }
    const PartesDaData partes = PartesDe(QDate(1980, 3, 5));
    // Day and month come without leading zeros.
    EXPECT_EQ(QStringList({partes.dia, partes.mes, partes.ano}), QStringList({"5", "3", "1980"}));
    // An invalid date gives empty parts.
    EXPECT_TRUE(PartesDe(QDate()).dia.isEmpty() && PartesDe(QDate()).ano.isEmpty());
}

// Every way of saving runs the checks: "Salvar", Ctrl+S and leaving the row.
TEST_F(ClienteTest, SaveChecksGuardEveryPostAndANewClientTakesItsKeyAsCode)
{
    TfrmCliente janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    // The grid stays empty until a search or "Incluir".
    EXPECT_EQ(child<QTableView>(&janela, "grdCliente")->model()->rowCount(), 0); // closed until a search or "Incluir"
    EXPECT_TRUE(child<QLineEdit>(&janela, "edtPesquisa")->hasFocus());
    const int before = clientCount();

    click(&janela, "btnIncluir");
    ASSERT_TRUE(editing(&janela));
    EXPECT_EQ(child<QTabWidget>(&janela, "pgcCliente")->currentIndex(), TfrmCliente::DadosPessoais);
    EXPECT_TRUE(box(&janela, "Nome")->hasFocus());
    QTest::keyClicks(box(&janela, "Nome"), QStringLiteral("maria teste"));
    type(box(&janela, "Cpf"), QStringLiteral("529.982.247-25"));
    type(box(&janela, "Cgc"), QStringLiteral("11.222.333/0001-81"));

    // The client register has no Ctrl keys: Ctrl+S saves nothing and says nothing.
    messages->shown.clear();
    QTest::keyClick(box(&janela, "Nome"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages->shown.isEmpty());
    EXPECT_TRUE(editing(&janela));
    // Each save starts with no recorded messages, so each check sees only its own.
    auto save = [&] {
        messages->shown.clear();
        click(&janela, "btnSalvar");
    };
    {
        // With both documents filled, the first check fails: the record stays in editing and focus
        // moves to the CPF box.
        save();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Só Pode ser Preenchido um Campo, CPF ou CNPJ !!!")});
        EXPECT_EQ(messages->shown.value(0).title, ui::applicationTitle());
        EXPECT_TRUE(editing(&janela));
        EXPECT_TRUE(box(&janela, "Cpf")->hasFocus());
    }
    type(box(&janela, "Cpf"), QString());
    auto *estado = child<QComboBox>(&janela, "cbEstado");
    estado->setCurrentIndex(estado->findData(QStringLiteral("SP")));
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so the
    // signal is raised by hand.
    emit estado->activated(estado->currentIndex());
    {
        // A company without a state registration fails the IE check.
        save();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Inscrição Estadual Invalido !!!")});
        EXPECT_TRUE(box(&janela, "IE")->hasFocus());
    }
    // No failed save wrote a row.
    EXPECT_EQ(clientCount(), before);

    // Typed in lower case and stored in upper case.
    type(box(&janela, "IE"), QStringLiteral("isento"));
    // The birth date typed into its empty box.
    child<QDateEdit>(&janela, "dtpDatanasc")->setFocus();
    QTest::keyClicks(child<QDateEdit>(&janela, "dtpDatanasc"), QStringLiteral("05031980"));
    // Tab leaves the date box, which commits the date typed into it.
    QTest::keyClick(child<QDateEdit>(&janela, "dtpDatanasc"), Qt::Key_Tab);
    save();
    EXPECT_TRUE(messages->shown.isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_FALSE(editing(&janela));
    EXPECT_FALSE(editing(&janela));
    EXPECT_EQ(clientCount(), before + 1);
    QSqlQuery q = db->main().execute(QStringLiteral("SELECT Contador, Codigocliente, Nome, Cgc, IE, Dia, Mes, Ano, Datanasc FROM cliente "
                                                    "ORDER BY Contador DESC LIMIT 1"));
    ASSERT_TRUE(q.next());
    // A new client's code equals its Contador key.
    EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt());
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("MARIA TESTE"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("11.222.333/0001-81")); // stored as typed
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("ISENTO"));
    // Dia, Mes and Ano are filled from the birth date as PartesDe splits it.
    EXPECT_EQ(QStringList({q.value(5).toString(), q.value(6).toString(), q.value(7).toString()}), QStringList({"5", "3", "1980"}));
    EXPECT_EQ(q.value(8).toDate(), QDate(1980, 3, 5));

    // Editing a listed client and moving to the next row saves through the checks too.
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("C"));
    click(&janela, "btnNome");
    QTableView *lista = child<QTableView>(&janela, "grdCliente");
    ASSERT_GT(lista->model()->rowCount(), 1);
    clickRow(lista, 0);
    const int codigo = currentText(lista, QStringLiteral("Codigo")).toInt();
    const QString cpf = client(codigo, {QStringLiteral("Cpf")}).value(QStringLiteral("Cpf")).toString();
    // An invalid CPF, typed into the listed client that is now being edited.
    type(box(&janela, "Cpf"), QStringLiteral("123.456.789-00"));
    messages->shown.clear();
    // The next row clicked in the list.
    child<QTabWidget>(&janela, "pgcCliente")->setCurrentIndex(TfrmCliente::Listagem);
    // Clicking another row leaves the edited one. That posts it through the same checks, which
    // refuse it.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 1)).center());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("CPF Invalido !!!")});
    EXPECT_TRUE(editing(&janela));
    // The refused CPF never reached the database.
    EXPECT_EQ(client(codigo, {QStringLiteral("Cpf")}).value(QStringLiteral("Cpf")).toString(), cpf);
    click(&janela, "btnCancelar");
    // Cancel returns to the list tab.
    EXPECT_EQ(child<QTabWidget>(&janela, "pgcCliente")->currentIndex(), TfrmCliente::Listagem);
}

TEST_F(ClienteTest, SearchesBindTheTextAndLetterSearchesHideTheHistories)
{
    db->main().execute(QStringLiteral("INSERT INTO cliente (Codigocliente, Nome, apelido) VALUES (120, 'O''BRIEN \\\\ FILHO', 'OBI'), "
                                      "(1200, 'ZULEIDE', 'ZU'), (312, 'ZILDA', 'ZI')"));
    TfrmCliente janela;
    janela.show();
    struct Case
    {
        const char *button;
        QString text;
        QList<int> expected;
    };
    const QList<Case> cases = {
        {"btnNome", QStringLiteral("O'BRIEN \\"), {120}},
        {"btnNome", QStringLiteral("  Z  "), {312, 1200}}, // trimmed
        {"btnApelido", QStringLiteral("Z"), {1, 312, 1200}}, // ZECA, ZI, ZU
        {"btnCodigo", QStringLiteral("12"), {12, 120, 1200}},
    };
    for (const Case &c : cases) {
        child<QLineEdit>(&janela, "edtPesquisa")->setText(c.text);
        click(&janela, c.button);
        EXPECT_EQ(codes(&janela), c.expected) << c.button << " " << c.text.toStdString();
        EXPECT_EQ(child<QTabWidget>(&janela, "pgcCliente")->currentIndex(), TfrmCliente::Listagem);
    }
    // The histories follow the current client.
    const QString atual = currentText(child<QTableView>(&janela, "grdCliente"), QStringLiteral("Codigo"));
    const int parcelas = db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE CodigoCliente = %1").arg(atual)).toInt();
    ASSERT_GT(parcelas, 0);
    // The history grids load after the current row changes, so the test waits for them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QTableView>(&janela, "grdReceber")->model()->rowCount() == parcelas; }, 1000));

    // Empty boxes: the message, no query.
    for (const auto &[button, message] : {std::pair{"btnNome", "Nome do Cliente em Branco !!!"}, {"btnApelido", "Apelido do Cliente em Branco !!!"},
                                          {"btnCodigo", "Nome do Cliente em Branco !!!"}}) {
        child<QLineEdit>(&janela, "edtPesquisa")->clear();
        messages->shown.clear();
        click(&janela, button);
        ASSERT_EQ(messages->texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(messages->shown.first().title, QStringLiteral("Atenção"));
        EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
    }

    EXPECT_FALSE(child<QTableView>(&janela, "grdReceber")->isHidden());
    // The letter button puts its letter in the search box and runs a name search.
    click(&janela, "btnLetraZ");
    EXPECT_EQ(child<QLineEdit>(&janela, "edtPesquisa")->text(), QStringLiteral("Z"));
    EXPECT_EQ(codes(&janela), (QList<int>{312, 1200}));
    // After a one-letter name search, both history grids are hidden.
    child<QLineEdit>(&janela, "edtPesquisa")->setText(QStringLiteral("J"));
    click(&janela, "btnNome");
    EXPECT_TRUE(child<QTableView>(&janela, "grdReceber")->isHidden());
    EXPECT_TRUE(child<QTableView>(&janela, "grdItens")->isHidden());
}

TEST_F(ClienteTest, InstalmentColoursAndTheCashOfTheCurrentInstalment)
{
    const QDate hoje = QDate::currentDate();
    // Only the four instalments below remain for client 3.
    db->main().execute(QStringLiteral("DELETE FROM receber WHERE CodigoCliente = 3"));
    struct Parcela
    {
        const char *nota;
        QDate vencimento, quitacao, inativacao;
        QColor cor;
    };
    // Each colour follows the row's state. Paid and inactive is green. Unpaid and inactive is
    // cyan, even when overdue. Overdue alone is red. Due later has no colour.
    const Parcela parcelas[] = {
        {"A1", hoje.addDays(-40), hoje.addDays(-35), hoje.addDays(-30), QColor(0xE4, 0xFE, 0xDA)}, // paid and inactive: green
        {"A2", hoje.addDays(-30), {}, hoje.addDays(-5), QColor(0x38, 0xFF, 0xFF)},                   // unpaid, inactive, overdue: cyan
        {"A3", hoje.addDays(-20), {}, {}, QColor(0xFF, 0xA6, 0xA6)},                                   // overdue
        {"A4", hoje.addDays(10), {}, {}, QColor()},                                                     // due later
    };
    // An invalid date is bound as a null value of date type, so the column is stored as NULL.
    auto date = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); };
    for (const Parcela &p : parcelas)
        db->main().execute(QStringLiteral("INSERT INTO receber (CodigoCliente, CodigoNota, DataVenc, DataQuitacao, dInativotLan, Valor) "
                                          "VALUES (3, :nota, :venc, :quit, :inat, 10)"),
                           {{QStringLiteral("nota"), QLatin1String(p.nota)}, {QStringLiteral("venc"), p.vencimento},
                            {QStringLiteral("quit"), date(p.quitacao)}, {QStringLiteral("inat"), date(p.inativacao)}});
    // Two cash entries for A1: one on the day it was paid, one the day before.
    db->main().execute(QStringLiteral("INSERT INTO caixa (CodigoNota, CodigoCliente, Data, Descricao, Credito) VALUES "
                                      "('A1', 3, '%1', 'PAGTO PARCELA A1', 10), ('A1', 3, '%2', 'OUTRO DIA', 5)")
                           .arg(hoje.addDays(-35).toString(Qt::ISODate), hoje.addDays(-36).toString(Qt::ISODate)));
    TfrmCliente janela;
    janela.show();
    openOn(janela, 3);
    QAbstractItemModel *model = child<QTableView>(&janela, "grdReceber")->model();
    // The instalments load after the row is chosen, so the test waits for all four.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == 4; }, 1000));
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(model->index(r, 0).data().toString(), QLatin1String(parcelas[r].nota));
        EXPECT_EQ(model->index(r, 0).data(Qt::BackgroundRole).value<QColor>(), parcelas[r].cor) << parcelas[r].nota;
    }
    QTableView *caixa = child<QTableView>(&janela, "grdCaixa");
    clickRow(child<QTableView>(&janela, "grdReceber"), 0);
    // Only the entry of the payment day is listed for A1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixa->model()->rowCount() == 1; }, 1000)); // the payment of the day it was paid
    // A short pause, so a later reload would be seen before the column is read.
    QTest::qWait(200);
    EXPECT_EQ(columnTexts(caixa, QStringLiteral("Descricao")), QStringList{QStringLiteral("PAGTO PARCELA A1")});
}

TEST_F(ClienteTest, PostalCodeSearchOneSeveralNoneAndAServiceDown)
{
    // Sixty characters push the street past the 40 the box holds.
    const QString longa = QString(60, QLatin1Char('X'));
    HttpTestServer server([longa](const HttpTestServer::Request &r) {
        HttpTestServer::Reply reply;
        if (r.path == "/ws/13015000/json/")
            reply.body = QStringLiteral(R"({"logradouro":"Avenida Francisco Glicério %1","complemento":"lado par","bairro":"Centro",
                                         "localidade":"Campinas","uf":"SP","ibge":"3509502"})")
                             .arg(longa)
                             .toUtf8();
        else if (r.path == "/ws/20040002/json/")
            reply.body = R"([{"logradouro":"Rua Um","bairro":"Centro","localidade":"Rio de Janeiro","uf":"RJ","ibge":"3304557"},
                             {"logradouro":"Rua Dois","bairro":"Lapa","localidade":"Rio de Janeiro","uf":"RJ","ibge":"3304557"}])";
        else
            reply.body = R"({"erro": true})";
        return reply;
    });
    // The postal-code service points at the local server.
    configure({}, QStringLiteral("URLCEP=") + server.url());
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSSSS"));
    // Held in a unique_ptr so this window can be destroyed before the second configure.
    auto primeira = std::make_unique<TfrmCliente>();
    TfrmCliente &janela = *primeira;
    janela.show();
    openOn(janela, 1);
    const QStringList address = {QStringLiteral("Endereco"), QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Estado"),
                                 QStringLiteral("codigocidade")};
    const QVariantMap original = client(1, address);
    QLineEdit *cep = box(&janela, "Cep");

    // Seven digits: refused before any exchange.
    type(cep, QStringLiteral("1301-500"));
    messages->shown.clear();
    click(&janela, "btnCep");
    ASSERT_EQ(messages->texts(), QStringList{QStringLiteral("Preencher com Cep Valido !!!")});
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Qox Sistemas, Atenção !!!"));
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
    EXPECT_TRUE(server.requests().isEmpty());
    click(&janela, "btnCancelar");

    // One address, declined: unchanged; accepted: written, long texts cut.
    openOn(janela, 1);
    type(cep, QStringLiteral("13.015-000"));
    // The one queued answer declines the confirmation, so the address is left unchanged.
    messages->answers = {false};
    click(&janela, "btnCep");
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_EQ(messages->confirmations.first().title, QStringLiteral("CONSULTA CEP"));
    EXPECT_TRUE(messages->confirmations.first().text.startsWith(QStringLiteral("O CEP 13.015-000 foi consultado e retornou os seguintes dados:")));
    EXPECT_EQ(box(&janela, "Endereco")->text(), original.value(QStringLiteral("Endereco")).toString());
    messages->answers = {true};
    click(&janela, "btnCep");
    // Accepted: upper-cased by the box and cut to 40 characters.
    EXPECT_EQ(box(&janela, "Endereco")->text(), (QStringLiteral("AVENIDA FRANCISCO GLICÉRIO ") + longa).left(40));
    click(&janela, "btnSalvar");
    const QVariantMap saved = client(1, address);
    EXPECT_EQ(saved.value(QStringLiteral("Endereco")).toString().size(), 40);
    EXPECT_EQ(saved.value(QStringLiteral("Complemento")).toString(), QStringLiteral("LADO PAR")); // the boxes' upper case
    EXPECT_EQ(saved.value(QStringLiteral("Bairro")).toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(saved.value(QStringLiteral("Estado")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(saved.value(QStringLiteral("codigocidade")).toLongLong(), 3509502);

    // Several: the list; OK writes the chosen one, Cancel nothing.
    openOn(janela, 1);
    type(cep, QStringLiteral("20040-002"));
    // Stands in for the list dialog: it checks that two rows are listed and accepts the second.
    messages->handlers.insert(QStringLiteral("TfrmEnderecosEncontrados"), [](QDialog &d) {
        auto &lista = static_cast<TfrmEnderecosEncontrados &>(d);
        auto *enderecos = child<QTableView>(&lista, "grdEnderecos");
        EXPECT_EQ(enderecos->model()->rowCount(), 2);
        clickRow(enderecos, 1);
        return int(QDialog::Accepted);
    });
    click(&janela, "btnCep");
    EXPECT_EQ(box(&janela, "Endereco")->text(), QStringLiteral("RUA DOIS"));
    EXPECT_EQ(box(&janela, "Bairro")->text(), QStringLiteral("LAPA"));
    // The state changes to RJ, the city list is reloaded, and the city from ibge is chosen.
    EXPECT_EQ(child<QComboBox>(&janela, "cbCidade")->currentData().toLongLong(), 3304557); // the city list follows the state
    // With the list rejected, the neighbourhood typed before stays, upper-cased by its box.
    messages->handlers.insert(QStringLiteral("TfrmEnderecosEncontrados"), [](QDialog &) { return int(QDialog::Rejected); });
    type(box(&janela, "Bairro"), QStringLiteral("antes"));
    click(&janela, "btnCep");
    EXPECT_EQ(box(&janela, "Bairro")->text(), QStringLiteral("ANTES"));
    click(&janela, "btnCancelar");

    // None, then a service that does not answer: a message, the client unchanged.
    openOn(janela, 1);
    type(cep, QStringLiteral("99999-999"));
    messages->shown.clear();
    click(&janela, "btnCep");
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nenhum Endereço encontrado")});
    click(&janela, "btnCancelar");
    primeira.reset(); // its datasets read through the data module that configure replaces
    // Nothing listens on port 9, so the connection is refused.
    configure({}, QStringLiteral("URLCEP=http://127.0.0.1:9"));
    TfrmCliente outra;
    outra.show();
    openOn(outra, 1);
    type(box(&outra, "Cep"), QStringLiteral("13015-000"));
    const QString endereco = box(&outra, "Endereco")->text();
    messages->shown.clear();
    click(&outra, "btnCep");
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown.first().icon, ui::MessageIcon::Warning);
    // The service failure appears as one warning, and the address is kept.
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("Serviço de CEP indisponível: o serviço recusou a conexão"));
    EXPECT_EQ(box(&outra, "Endereco")->text(), endereco);
}

TEST_F(ClienteTest, ASlowPostalCodeServiceLeavesTheWindowAnswering)
{
    HttpTestServer lento([](const HttpTestServer::Request &) {
        HttpTestServer::Reply reply;
        // Each answer takes 800 ms.
        reply.delayMs = 800;
        reply.body = R"({"erro": true})";
        return reply;
    });
    configure({}, QStringLiteral("URLCEP=") + lento.url());
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSSSS"));
    TfrmCliente janela;
    janela.show();
    openOn(janela, 1);
    type(box(&janela, "Cep"), QStringLiteral("13015-000"));
    // While the service thinks: the window's events run, a second search cannot start, the cursor is busy.
    int eventos = 0;
    bool botaoLivre = true;
    bool cursorOcupado = false;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        ++eventos;
        // Stays true only if the button was enabled at every tick.
        botaoLivre = botaoLivre && janela.findChild<QPushButton *>(QStringLiteral("btnCep"))->isEnabled();
        cursorOcupado = cursorOcupado || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor);
    });
    relogio.start(50);
    messages->shown.clear();
    click(&janela, "btnCep");
    relogio.stop();
    EXPECT_GE(eventos, 5) << "the window kept answering during the search";
    EXPECT_FALSE(botaoLivre);
    EXPECT_TRUE(cursorOcupado);
    // One request, despite the clicks that could come during the wait.
    EXPECT_EQ(lento.requests().size(), 1);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Nenhum Endereço encontrado")});
    // Afterwards the button is enabled again and the override cursor is removed.
    EXPECT_TRUE(janela.findChild<QPushButton *>(QStringLiteral("btnCep"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ClienteTest, CpfQueryFillsTheCurrentClientAndKeepsTheCaptcha)
{
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
    HttpTestServer server([png](const HttpTestServer::Request &r) {
        HttpTestServer::Reply reply;
        // The captcha reply sets a session cookie, which the query must send back.
        if (r.path == "/captcha") {
            reply.body = png;
            reply.contentType = "image/png";
            reply.headers = {{"Set-Cookie", "sessao=abc; Path=/"}};
        } else if (r.body.contains("captcha=ERRADO")) {
            reply.body = R"({"erro":"Captcha incorreto"})";
        } else {
            reply.body = R"({"nome":"Maria da Silva Souza","situacao":"REGULAR","dataInscricao":"01/02/1990","digitoVerificador":"00",
                             "comprovante":"ABCD.1234.EF56.7890","emitidoAs":"10:15:00 do dia 12/12/2026"})";
        }
        return reply;
    });
    // Both URLs go in one settings text, one per line.
    configure({}, QStringLiteral("URLCPFCAPTCHA=%1\nURLCPF=%2").arg(server.url(QStringLiteral("/captcha")), server.url(QStringLiteral("/consulta"))));
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSSSS"));
    TfrmCliente registro;
    registro.show();
    openOn(registro, 2);

    // Through the register's button, on its current client.
    messages->handlers.insert(QStringLiteral("TfrmConsultaCPF"), [&](QDialog &janela) {
        [&] {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !child<QLabel>(&janela, "imgCaptcha")->pixmap().isNull(); }, 3000));
            // The captcha image is also saved to captch.png in folderPath, byte for byte as
            // received.
            QFile captcha(QDir(folderPath()).filePath(QStringLiteral("captch.png")));
            ASSERT_TRUE(captcha.open(QIODevice::ReadOnly));
            EXPECT_EQ(captcha.readAll(), png);

            type(child<QLineEdit>(&janela, "edtCpf"), QStringLiteral("529.982.247-25"));
            child<QLineEdit>(&janela, "edtNascimento")->setText(QStringLiteral("05/03/1980"));
            click(&janela, "btnConsultar");
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("É necessário digitar o captcha.")});
            // Without a captcha the query is refused before any request; only the captcha fetch
            // was made.
            EXPECT_TRUE(server.requests().size() == 1);

            messages->shown.clear();
            type(child<QLineEdit>(&janela, "edtCaptcha"), QStringLiteral("ERRADO"));
            click(&janela, "btnConsultar");
            EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Captcha incorreto")});
            // A refused query puts nothing into the register.
            EXPECT_FALSE(editing(&registro)); // nothing written

            type(child<QLineEdit>(&janela, "edtCaptcha"), QStringLiteral("x7k2"));
            click(&janela, "btnConsultar");
            EXPECT_EQ(child<QLineEdit>(&janela, "edtSituacao")->text(), QStringLiteral("REGULAR"));
            EXPECT_EQ(child<QLineEdit>(&janela, "edtComprovante")->text(), QStringLiteral("ABCD.1234.EF56.7890"));
            // The query carries the cookie from the captcha reply.
            EXPECT_EQ(server.requests().last().header("Cookie"), QByteArray("sessao=abc")); // the captcha's exchange
        }();
        return int(QDialog::Accepted);
    });
    click(&registro, "btnConsultaCpf");
    ASSERT_EQ(messages->dialogs, QStringList{QStringLiteral("TfrmConsultaCPF")});
    // The accepted dialog copies its data into the current client, upper-cased, and puts the
    // register into editing.
    ASSERT_TRUE(editing(&registro));
    EXPECT_EQ(box(&registro, "Nome")->text(), QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(box(&registro, "Cpf")->text(), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(box(&registro, "Captcha")->text(), QStringLiteral("X7K2"));
    EXPECT_EQ(child<QDateEdit>(&registro, "dtpDatanasc")->date(), QDate(1980, 3, 5));
    EXPECT_EQ(child<QComboBox>(&registro, "cbDia")->currentData().toString() + u'/' + child<QComboBox>(&registro, "cbMes")->currentData().toString(),
              QStringLiteral("5/3"));
    EXPECT_EQ(box(&registro, "situcaocadastro")->text(), QStringLiteral("REGULAR"));
    // Nothing is written until the register is saved.
    EXPECT_EQ(client(2, {QStringLiteral("Nome")}).value(QStringLiteral("Nome")).toString(), QStringLiteral("MARIANA OLIVEIRA SANTOS"));
    click(&registro, "btnSalvar");
    EXPECT_EQ(client(2, {QStringLiteral("Nome")}).value(QStringLiteral("Nome")).toString(), QStringLiteral("MARIA DA SILVA SOUZA"));

    // No current client: shown, nothing written anywhere.
    TfrmConsultaCPF semCliente(nullptr);
    // Without a register, the captcha is fetched by calling atualizaCaptcha directly.
    semCliente.atualizaCaptcha();
    type(child<QLineEdit>(&semCliente, "edtCpf"), QStringLiteral("529.982.247-25"));
    type(child<QLineEdit>(&semCliente, "edtCaptcha"), QStringLiteral("x7k2"));
    click(&semCliente, "btnConsultar");
    // The name is shown as the service sent it, not upper-cased.
    EXPECT_EQ(child<QLineEdit>(&semCliente, "edtNome")->text(), QStringLiteral("Maria da Silva Souza"));
}

TEST_F(ClienteTest, PickerWritesTheHeaderOnlyWhileItIsEdited)
{
    data::Dataset cabecalho(&DM->MyConnection1, QStringLiteral("tbOrcamento"));
    // A header with no rows, updatable through the saida table and keyed on Codigonota.
    cabecalho.setSql(QStringLiteral("SELECT Codigonota, Codigocliente, Cliente FROM saida WHERE Codigonota = -1"));
    cabecalho.setUpdateTable(QStringLiteral("saida"));
    cabecalho.setKeyFields({QStringLiteral("Codigonota")});
    cabecalho.open();

    TfrmL_ClienteOrcamento picker(&cabecalho);
    EXPECT_EQ(child<QTableView>(&picker, "grdCliente")->model()->rowCount(), 0); // empty until the first search
    child<QLineEdit>(&picker, "edtPesquisa")->setText(QStringLiteral("MARI"));
    click(&picker, "btnNomedoCliente");
    ASSERT_EQ(columnTexts(child<QTableView>(&picker, "grdCliente"), QStringLiteral("Codigo")), QStringList{QStringLiteral("2")});
    click(&picker, "btnOk");
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    // The header was not in editing, so the chosen client was not copied into it.
    EXPECT_EQ(cabecalho.state(), data::DatasetState::Browse); // not edited: nothing copied

    // Appending puts the header into editing, so the chosen client's code and name are copied in.
    cabecalho.append();
    TfrmL_ClienteOrcamento outro(&cabecalho);
    child<QLineEdit>(&outro, "edtPesquisa")->setText(QStringLiteral("1"));
    click(&outro, "btnCodigodoCliente");
    ASSERT_EQ(columnTexts(child<QTableView>(&outro, "grdCliente"), QStringLiteral("Codigo")).value(0), QStringLiteral("1"));
    click(&outro, "btnOk");
    EXPECT_EQ(cabecalho.value(QStringLiteral("Codigocliente")).toInt(), 1);
    EXPECT_EQ(cabecalho.text(QStringLiteral("Cliente")), QStringLiteral("JOSE CARLOS PEREIRA"));
    // Cancel drops the appended header row.
    cabecalho.cancel();

    TfrmL_ClienteOrcamento cancelado(&cabecalho);
    click(&cancelado, "btnCancelar");
    EXPECT_EQ(cancelado.result(), QDialog::Rejected);
}

TEST_F(ClienteTest, RightsAndTheCardReport)
{
    // With these rights the report button is disabled. "Incluir" and "Atualizar" each open the
    // access-denied dialog, which the handler answers.
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SNNNNSSSSS"));
    messages->handlers.insert(QStringLiteral("TfrmAcessoNegado"), [](QDialog &) { return int(QDialog::Accepted); });
    TfrmCliente janela;
    janela.show();
    EXPECT_FALSE(child<QPushButton>(&janela, "btnRelatorio")->isEnabled());
    click(&janela, "btnIncluir");
    click(&janela, "btnAtualizar");
    // The refused "Atualizar" loaded no rows.
    EXPECT_EQ(child<QTableView>(&janela, "grdCliente")->model()->rowCount(), 0);
    EXPECT_EQ(messages->dialogs, QStringList({QStringLiteral("TfrmAcessoNegado"), QStringLiteral("TfrmAcessoNegado")}));

    // Delete asks first; No keeps the client.
    permissoes::set(QStringLiteral("CLI"), QStringLiteral("SSSSSSSSSS"));
    openOn(janela, 7);
    // The one queued answer, No, keeps the client.
    messages->answers = {false};
    click(&janela, "btnExcluir");
    ASSERT_EQ(messages->confirmations.size(), 1);
    EXPECT_EQ(messages->confirmations.first().title, QStringLiteral("Exclusão"));
    EXPECT_EQ(messages->confirmations.first().text, QStringLiteral("Deseja excluir o Registro do Cliente?"));
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Codigocliente = 7")).toInt(), 1);
    messages->answers = {true};
    click(&janela, "btnExcluir");
    EXPECT_EQ(db->main().scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Codigocliente = 7")).toInt(), 0);

    // The report is built from the connection and the store name, and the client table is closed
    // afterwards.
    const report::Document doc = TRptCliente2::imprime(DM->MyConnection1, DM->nomeLoja());
    EXPECT_FALSE(DM->tbCliente->isOpen());
    ASSERT_FALSE(doc.pages.isEmpty());
    const QStringList texts = doc.pages.first().texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Relatório Cliente por Nome")));
    // Each client appears as "code - name"; the second name sorts after the first.
    const qsizetype first = texts.indexOf(QStringLiteral("3 - ANTONIO FERREIRA GOMES"));
    const qsizetype second = texts.indexOf(QStringLiteral("10 - CAMILA RODRIGUES PINTO"));
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first); // in name order
    for (const char *label : {"Cliente: ", "Endereço: ", "Bairro: ", "Cidade: ", "Estado: ", "CEP: ", "CGC/CPF:", "D.Nasc.:", "Telefones:", "OBS:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
}

} // namespace
