// The store's day from the program's own start, driven only through the main
// window's menus, buttons and keys and the windows they open.
#include "hub/Hub.h"
#include "shell/uPrincipal.h"
#include "platform/system/Clock.h"
#include "tests/support/HubFixture.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <QToolButton>

namespace {

const QTime kDezHoras(10, 0);

class DiaDaLojaTest : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The hub makes its own data module and run-long windows.
        frmLogin = nullptr;
        login.reset();
        DM = nullptr;
        dm.reset();
        addSibling(QStringLiteral("ImportaIbpt.exe"));
        hoje = QDate::currentDate();
        relogio(hoje);
        db->store().execute(QStringLiteral("DELETE FROM trabalhos"));
        db->main().execute(QStringLiteral("DELETE FROM abrefechacaixa"));
        db->main().execute(QStringLiteral("DELETE FROM caixa"));
        // The printed pages of the text printer, as the preview shows them.
        messages->handlers.insert(QStringLiteral("TextPreviewDialog"), [this](QDialog &d) {
            impressos << d.findChild<QLabel *>(QStringLiteral("txtPagina"))->text();
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        hub.reset();
        HubFixture::TearDown();
    }

    void relogio(const QDate &dia)
    {
        sys::setClock([dia] { return QDateTime(dia, kDezHoras); });
    }
    // The program started as a user starts it; false when it ended at once.
    bool inicia()
    {
        hub.reset();
        hub = std::make_unique<Hub>(QStringLiteral("QoxDiaDaLoja-%1").arg(QCoreApplication::applicationPid()));
        return hub->start();
    }
    // Signs in through the login window the main window shows first.
    void entraComo(const QString &nome, const QString &senha)
    {
        messages->handlers.insert(QStringLiteral("TfrmLogin"), [nome, senha](QDialog &d) {
            auto *usuario = d.findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
            auto *campoSenha = d.findChild<QLineEdit *>(QStringLiteral("edtSenha"));
            type(usuario, nome);
            QTest::keyClick(usuario, Qt::Key_Return);
            type(campoSenha, senha);
            auto *entrada = d.findChild<QPushButton *>(QStringLiteral("btnEntrada"));
            entrada->setFocus();
            QTest::mouseClick(entrada, Qt::LeftButton);
            return d.result();
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages->dialogs.contains(QStringLiteral("TfrmLogin")); }));
        QCoreApplication::processEvents();
    }
    // Clicks a menu bar title, then the items of the path in the menus that open.
    void clicaMenu(const QStringList &caminho)
    {
        QMenuBar *barra = hub->principal().menuBar();
        QAction *acao = nullptr;
        for (QAction *a : barra->actions())
            if (a->text() == caminho.first())
                acao = a;
        ASSERT_TRUE(acao) << caminho.first().toStdString();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(acao).center());
        QMenu *menu = acao->menu();
        for (qsizetype i = 1; i < caminho.size(); ++i) {
            ASSERT_TRUE(menu && menu->isVisible()) << caminho.at(i - 1).toStdString();
            QAction *item = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == caminho.at(i))
                    item = a;
            ASSERT_TRUE(item) << caminho.at(i).toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            menu = item->menu();
        }
    }
    // Chooses an item of a list box with the mouse: the list opens, the item is clicked.
    static void escolheComMouse(QComboBox *lista, const QString &texto)
    {
        const int indice = lista->findText(texto);
        ASSERT_GE(indice, 0) << texto.toStdString();
        ativa(*lista->window());
        QTest::mouseClick(lista, Qt::LeftButton);
        QAbstractItemView *popup = lista->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        const QRect r = popup->visualRect(popup->model()->index(indice, 0));
        // A release right after the list opens belongs to the click that opened it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // Through the list's own window, as the platform delivers a click.
        QWindow *janela = popup->window()->windowHandle();
        const QPoint ponto = popup->viewport()->mapTo(popup->window(), QPoint(r.left() + 8, r.center().y()));
        QTest::mouseMove(janela, ponto);
        QTest::mouseClick(janela, Qt::LeftButton, {}, ponto);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    }
    // Types into the current cell of a grid and leaves it with Tab.
    static void digitaNaCelula(QTableView *grade, int coluna, const QString &texto)
    {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), coluna));
        QTest::keyClicks(grade, texto);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != grade) << "the cell did not open for typing";
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // The window a modal opening makes active.
    static void ativa(QWidget &janela)
    {
        QCoreApplication::processEvents();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela, 2000)) << janela.objectName().toStdString();
    }
    QVariant valor(data::Connection &c, const QString &sql) { return c.scalar(sql); }

    QDate hoje;
    std::unique_ptr<Hub> hub;
    QStringList impressos;
};

TEST_F(DiaDaLojaTest, UmDiaDaLojaPeloProgramaTodo)
{
    // 1. Yesterday's register of this shift left open: the start closes it and leads out.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                                      "VALUES ('001', :ontem, '08:00:00', 'CAIXA', 1, 'BALCAO', 50)"),
                       {{QStringLiteral("ontem"), hoje.addDays(-1)}});
    db->main().execute(QStringLiteral("INSERT INTO caixa (es, Especie, troco, Credito, Data, Hora, Turno, NFCancelada, Descricao) "
                                      "VALUES ('E', 'AD.TROCO', 50, 0, :ontem, '08:00:00', '1', 'N', 'ABERTURA')"),
                       {{QStringLiteral("ontem"), hoje.addDays(-1)}});
    messages->handlers.insert(QStringLiteral("TFechamentoCaixa"), [](QDialog &d) {
        click(&d, "btnFechamento");
        return d.result();
    });
    EXPECT_FALSE(inicia()) << "the program ends after the forced closing";
    ASSERT_FALSE(messages->shown.isEmpty());
    EXPECT_EQ(messages->shown.first().title, QStringLiteral("Qox Sistemas, Atenção !!!"));
    EXPECT_EQ(messages->shown.first().text, QStringLiteral("O Caixa não foi Fechado  !!!"));
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TFechamentoCaixa"))) << messages->dialogs.join(' ').toStdString();
    EXPECT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmSair")));
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT DataFechamento FROM abrefechacaixa")).toDate(), hoje.addDays(-1));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.first().contains(QStringLiteral("TROCO                R$"))) << impressos.first().toStdString();

    // The morning's opening of today, as the cash-register program writes it.
    db->main().execute(QStringLiteral("INSERT INTO abrefechacaixa (NumCaixa, DataAbertura, HoraAbertura, UsuarioCaixa, turno, maquina, troco) "
                                      "VALUES ('001', :hoje, '08:00:00', 'CAIXA', 1, 'BALCAO', 0)"),
                       {{QStringLiteral("hoje"), hoje}});
    db->main().execute(QStringLiteral("INSERT INTO parcela (CodigoParcela, Descparcela, Quantidade, Entrada, Aplicacao, Especie) "
                                      "VALUES (9, 'CHEQUE 1+1', 1, 'S', 'CHEQUE', 'CHEQUE')"));

    // 2. A cheque sale at the counter, signed in as CAIXA.
    messages->shown.clear();
    impressos.clear();
    ASSERT_TRUE(inicia());
    entraComo(QStringLiteral("CAIXA"), QStringLiteral("4321"));
    int numeroVenda = 0;
    messages->handlers.insert(QStringLiteral("TfrmL_ClienteOrcamento"), [](QDialog &d) {
        ativa(d);
        type(d.findChild<QLineEdit *>(), QStringLiteral("MARIA"));
        click(&d, "btnNomedoCliente");
        click(&d, "btnOk");
        return d.result();
    });
    messages->handlers.insert(QStringLiteral("TfrmSaida10ParcelaSEntrada"), [&](QDialog &d) {
        ativa(d);
        click(&d, "btnIncluir");
        auto *funcionario = d.findChild<QComboBox *>(QStringLiteral("cbFuncionario"));
        funcionario->setFocus();
        QTest::keyClick(funcionario, Qt::Key_Down);
        click(&d, "btnLocalizarCliente");
        ativa(d);
        auto *condicao = d.findChild<QComboBox *>(QStringLiteral("cbParcela"));
        escolheComMouse(condicao, QStringLiteral("CHEQUE 1+1"));
        EXPECT_EQ(condicao->currentText(), QStringLiteral("CHEQUE 1+1")) << messages->texts().join(" | ").toStdString();
        auto *banco = d.findChild<QLineEdit *>(QStringLiteral("edtBanco"));
        EXPECT_TRUE(banco->isVisible()) << "the cheque boxes follow the condition chosen with the mouse";
        type(banco, QStringLiteral("banco do sul"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtAgencia")), QStringLiteral("0042"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtConta")), QStringLiteral("1234-5"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtCheque")), QStringLiteral("000777"));
        type(d.findChild<QLineEdit *>(QStringLiteral("edtCpf")), QStringLiteral("111.444.777-35"));
        auto *itens = d.findChild<QTableView *>(QStringLiteral("grdItens"));
        // Three items: 2 x product 1, 1 x product 2, and 3 x product 3 whose stock is 1.
        for (const auto &[codigo, quantidade] : QList<QPair<QString, QString>>{{"1", "2"}, {"2", "1"}, {"3", "3"}}) {
            click(&d, "btnIncluirItem");
            digitaNaCelula(itens, 0, codigo);
            digitaNaCelula(itens, 2, quantidade);
        }
        EXPECT_TRUE(messages->texts().contains(QStringLiteral("Quantidade em Estoque é:1"))) << messages->texts().join(" | ").toStdString();
        messages->answers << true;
        click(&d, "btnFinalizar");
        numeroVenda = d.findChild<QLineEdit *>(QStringLiteral("edtCodigonota"))->text().toInt();
        // Typing into the closed quote says so; "Incluir" starts the next one.
        messages->shown.clear();
        QTest::keyClicks(d.findChild<QLineEdit *>(QStringLiteral("edtCodigoFuncionario")), QStringLiteral("2"));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Orçamento Fechado !")});
        click(&d, "btnIncluir");
        EXPECT_TRUE(d.findChild<QLineEdit *>(QStringLiteral("edtCodigonota"))->text().isEmpty());
        click(&d, "btnFechar");
        return int(QDialog::Rejected);
    });
    clicaMenu({QStringLiteral("&Relatorios")});
    ASSERT_TRUE(messages->dialogs.contains(QStringLiteral("TfrmSaida10ParcelaSEntrada"))) << messages->dialogs.join(' ').toStdString();
    ASSERT_GT(numeroVenda, 0);
    const QString nota = QString::number(numeroVenda);
    // 2 x 199,90 + 249,90 + 3 x 139,90 = 1069,40: a down payment and one instalment of 534,70.
    QSqlQuery saida = db->main().execute(QStringLiteral("SELECT Fechada, Total, Aplicacao, Codigocliente, turno FROM saida WHERE Codigonota = :n"),
                                         {{QStringLiteral("n"), numeroVenda}});
    ASSERT_TRUE(saida.next());
    EXPECT_EQ(saida.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(saida.value(1).toDouble(), 1069.40);
    EXPECT_EQ(saida.value(2).toString(), QStringLiteral("CHEQUE"));
    EXPECT_FALSE(saida.value(3).isNull()) << "the client chosen in the picker";
    EXPECT_EQ(saida.value(4).toString(), QStringLiteral("1"));
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT GROUP_CONCAT(Controles, '=', Valor ORDER BY Controle) FROM receber WHERE CodigoNota = '%1'")
                                    .arg(nota))
                  .toString(),
              nota + QStringLiteral("Entr.=534.7,") + nota + QStringLiteral("/1=534.7"));
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT GROUP_CONCAT(Banco, '|', Cheque, '|', Cpf ORDER BY Contador) FROM cheque WHERE Codigonota = %1")
                                    .arg(nota))
                  .toString(),
              QStringLiteral("BANCO DO SUL|000777|111.444.777-35,BANCO DO SUL|000777|111.444.777-35"));
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT Quantidade FROM produto WHERE CodigoProduto = 3")).toDouble(), -2);
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT Datacompra FROM cliente c JOIN saida s ON s.Codigocliente = c.Codigocliente "
                                               "WHERE s.Codigonota = %1").arg(nota))
                  .toDate(),
              hoje);
    QSqlQuery caixa = db->main().execute(QStringLiteral("SELECT es, Especie, Credito, Descricao, Turno, NFCancelada, idAberturaCaixa, NumCaixa "
                                                        "FROM caixa WHERE CodigoNota = :n"),
                                         {{QStringLiteral("n"), nota}});
    ASSERT_TRUE(caixa.next()) << "the down payment reaches the cash book";
    EXPECT_EQ(caixa.value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(caixa.value(1).toString(), QStringLiteral("CHEQUE"));
    EXPECT_DOUBLE_EQ(caixa.value(2).toDouble(), 534.70);
    EXPECT_EQ(caixa.value(3).toString(), QStringLiteral("VENDA ") + nota);
    EXPECT_EQ(caixa.value(4).toString(), QStringLiteral("1"));
    EXPECT_EQ(caixa.value(5).toString(), QStringLiteral("N"));
    EXPECT_FALSE(caixa.value(6).isNull());
    EXPECT_EQ(caixa.value(7).toString(), QStringLiteral("001"));

    // 5. The next day's start finds today's register open and closes it with the day's money.
    messages->shown.clear();
    messages->handlers.remove(QStringLiteral("TfrmLogin"));
    relogio(hoje.addDays(1));
    EXPECT_FALSE(inicia());
    EXPECT_EQ(valor(db->main(), QStringLiteral("SELECT COUNT(*) FROM abrefechacaixa WHERE DataFechamento IS NULL")).toInt(), 0);
    ASSERT_EQ(impressos.size(), 1);
    const QString fechamento = impressos.first();
    EXPECT_TRUE(fechamento.contains(QStringLiteral("VENDA ") + nota)) << fechamento.toStdString();
    EXPECT_TRUE(fechamento.contains(QRegularExpression(QStringLiteral("ENTRADA DE CHEQUE\\.+R\\$ +534,70")))) << fechamento.toStdString();
    EXPECT_DOUBLE_EQ(valor(db->main(), QStringLiteral("SELECT TotalCheque FROM abrefechacaixa WHERE DataAbertura = CURDATE()")).toDouble(),
                     534.70);
}

} // namespace
