#include "registers/uTabela.h"
#include "app/uDM.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/NavigatorBar.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>

TFrmTabela::TFrmTabela(QWidget *parent) : QDialog(parent), tbTabela(&DM->MyConnection1, QStringLiteral("tbTabela"))
{
    setObjectName(QStringLiteral("TFrmTabela"));
    setWindowTitle(QStringLiteral("Cadastro de Aliquotas"));
    resize(520, 420);
    tbTabela.setTableName(QStringLiteral("tabela"));
    tbTabela.setOrderBy(QStringLiteral("codalq"));

    grdTabela = ui::dataGrid(this, QStringLiteral("grdTabela"), &tbTabela,
                             {{QStringLiteral("codalq"), QStringLiteral("Codigo"), {}, 70},
                              {QStringLiteral("desalq"), QStringLiteral("Valor"), {}, 90},
                              {QStringLiteral("descricao"), QStringLiteral("Descrição")}});

    auto *binder = new ui::FieldBinder(&tbTabela, this);
    edtCodigo = binder->addLineEdit(this, QStringLiteral("edtCodigo"), QStringLiteral("codalq"), {.maxLength = 2});
    edtValor = binder->addLineEdit(this, QStringLiteral("edtValor"), QStringLiteral("desalq"), {.upperCase = true, .maxLength = 10});
    edtDescricao = binder->addLineEdit(this, QStringLiteral("edtDescricao"), QStringLiteral("descricao"), {.upperCase = true, .maxLength = 20});
    ui::enterAsTab(this, {edtCodigo, edtValor, edtDescricao});

    navegador = new ui::NavigatorBar(&tbTabela, this);
    navegador->setHints({QStringLiteral("Primeiro Registro"), QStringLiteral("Registro Anterior "), QStringLiteral("Próximo Registro"),
                         QStringLiteral("Último Registro"), QStringLiteral("Inserir Registro"), QStringLiteral("Excluir Registro"),
                         QStringLiteral("Editar Registro"), QStringLiteral("Salvar Registro"), QStringLiteral("Cancelar Alteração"),
                         QStringLiteral("Atualizar Tela")});

    auto *menus = new QMenuBar(this);
    mnuArquivo = menus->addMenu(QStringLiteral("&Arquivo"));
    mnuMovimentar = menus->addMenu(QStringLiteral("&Movimentar"));
    auto *keys = new ui::KeyCommands(this);
    auto entry = [this, keys](QMenu *menu, const QString &caption, QKeyCombination key, std::function<void()> action) {
        QAction *a = menu->addAction(caption);
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, [action] { ui::runCommand(action); });
        keys->add(key, [a] { a->trigger(); });
        return a;
    };
    entry(mnuArquivo, QStringLiteral("&Inserir"), Qt::CTRL | Qt::Key_I, [this] {
        if (!tbTabela.isOpen())
            tbTabela.open();
        tbTabela.append();
        edtCodigo->setFocus();
    });
    entry(mnuArquivo, QStringLiteral("&Excluir"), Qt::CTRL | Qt::Key_E, [this] {
        if (tbTabela.isOpen() && (tbTabela.isEditing() || !tbTabela.isEmpty()))
            tbTabela.remove();
    });
    entry(mnuArquivo, QStringLiteral("&Salvar"), Qt::CTRL | Qt::Key_S, [this] {
        if (tbTabela.isEditing())
            tbTabela.post();
    });
    entry(mnuArquivo, QStringLiteral("Ca&ncelar"), Qt::CTRL | Qt::Key_N, [this] {
        if (tbTabela.isEditing())
            tbTabela.cancel();
    });
    entry(mnuArquivo, QStringLiteral("&Alterar"), Qt::CTRL | Qt::Key_A, [this] {
        if (tbTabela.isOpen() && !tbTabela.isEditing() && !tbTabela.isEmpty())
            tbTabela.edit();
    });
    mnuArquivo->addSeparator();
    entry(mnuArquivo, QStringLiteral("&Fechar"), Qt::CTRL | Qt::Key_F, [this] { close(); });
    actPrimeiro = entry(mnuMovimentar, QStringLiteral("&Primeiro"), Qt::CTRL | Qt::Key_F1, [this] { tbTabela.first(); });
    actAnterior = entry(mnuMovimentar, QStringLiteral("&Anterior"), Qt::CTRL | Qt::Key_F2, [this] { tbTabela.prior(); });
    actProximo = entry(mnuMovimentar, QStringLiteral("&Próximo"), Qt::CTRL | Qt::Key_F3, [this] { tbTabela.next(); });
    actUltimo = entry(mnuMovimentar, QStringLiteral("&Último"), Qt::CTRL | Qt::Key_F4, [this] { tbTabela.last(); });
    connect(mnuMovimentar, &QMenu::aboutToShow, this, &TFrmTabela::atualizaMovimentar);

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Código"), edtCodigo);
    boxes->addRow(QStringLiteral("Valor "), edtValor);
    boxes->addRow(QStringLiteral("Descrição"), edtDescricao);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(navegador);
    layout->addWidget(grdTabela, 1);
    layout->addLayout(boxes);
}

void TFrmTabela::atualizaMovimentar()
{
    const int row = tbTabela.isOpen() ? tbTabela.currentRow() : -1;
    const bool first = row <= 0;
    const bool last = row < 0 || row >= tbTabela.recordCount() - 1;
    actPrimeiro->setEnabled(!first);
    actAnterior->setEnabled(!first);
    actProximo->setEnabled(!last);
    actUltimo->setEnabled(!last);
}

void TFrmTabela::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!tbTabela.isOpen())
        ui::runCommand([this] { tbTabela.open(); });
}

void TFrmTabela::done(int result)
{
    tbTabela.close();
    QDialog::done(result);
}
