#include "registers/uGrupo1.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RegisterToolbars.h"
#include "registers/uLGrupo1.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TfrmGrupo1::TfrmGrupo1(QWidget *parent) : QDialog(parent), tbGrupo(&DM->MyConnection1, QStringLiteral("tbGrupo"))
{
    setObjectName(QStringLiteral("TfrmGrupo1"));
    setWindowTitle(QStringLiteral("Cadastro de Grupo"));
    resize(560, 460);
    tbGrupo.setTableName(QStringLiteral("grupo"));
    tbGrupo.setOrderBy(QStringLiteral("CodigoGrupo"));

    barras = new ui::RegisterToolbars(&tbGrupo, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    barras->addMain(QStringLiteral("Localizar"), [this] { localizar(); });
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral("  Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")});

    auto *binder = new ui::FieldBinder(&tbGrupo, this);
    edtCodigo = binder->addLineEdit(this, QStringLiteral("edtCodigo"), QStringLiteral("CodigoGrupo"), {.readOnly = true});
    edtCodigo->setFixedWidth(90);
    edtDescricao = binder->addLineEdit(this, QStringLiteral("edtDescricao"), QStringLiteral("Descricao"), {.upperCase = true, .maxLength = 45});
    ui::enterAsTab(this, {edtCodigo, edtDescricao});

    grdGrupo = ui::dataGrid(this, QStringLiteral("grdGrupo"), &tbGrupo,
                            {{QStringLiteral("CodigoGrupo"), QStringLiteral("Codigo"), {}, 80},
                             {QStringLiteral("Descricao"), QStringLiteral("Descrição do Grupo")}});

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Código"), edtCodigo);
    boxes->addRow(QStringLiteral("Nome do Grupo"), edtDescricao);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(boxes);
    layout->addWidget(grdGrupo, 1);

    auto *keys = new ui::KeyCommands(this);
    keys->addDatasetKeys(&tbGrupo, Qt::Key_N);

    ui::runCommand([this] { tbGrupo.open(); });
}

void TfrmGrupo1::incluir()
{
    VerificaPermissao(permissoes::get(QStringLiteral("GRU")), 2);
    if (!tbGrupo.isOpen())
        tbGrupo.open();
    tbGrupo.append();
    edtDescricao->setFocus();
}

void TfrmGrupo1::atualizar()
{
    VerificaPermissao(permissoes::get(QStringLiteral("GRU")), 3);
    if (tbGrupo.isOpen())
        tbGrupo.refresh();
}

void TfrmGrupo1::localizar()
{
    TfrmL_Grupo1 busca(&tbGrupo, this);
    ui::messages().execModal(busca);
}

void TfrmGrupo1::done(int result)
{
    tbGrupo.close();
    QDialog::done(result);
}
