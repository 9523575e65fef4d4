#include "registers/uSubGrupo.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/ui/Command.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/KeyCommands.h"
#include "platform/ui/RegisterToolbars.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFrmSubGrupo::TFrmSubGrupo(QWidget *parent) : QDialog(parent), tbSubGrupo(&DM->MyConnection1, QStringLiteral("tbSubGrupo"))
{
    setObjectName(QStringLiteral("TFrmSubGrupo"));
    setWindowTitle(QStringLiteral("Cadastro de Sub-Grupo"));
    resize(560, 460);
    tbSubGrupo.setTableName(QStringLiteral("subgrupo"));
    tbSubGrupo.setOrderBy(QStringLiteral("Controle"));
    tbSubGrupo.afterPost = [](data::Dataset &d) {
        if (d.number(QStringLiteral("CodigoSubGrupo")) == 0) {
            d.edit();
            d.setValue(QStringLiteral("CodigoSubGrupo"), d.value(QStringLiteral("Controle")));
            d.post();
        }
    };

    barras = new ui::RegisterToolbars(&tbSubGrupo, this);
    barras->addMain(QStringLiteral("Incluir"), [this] { incluir(); });
    barras->addMain(QStringLiteral("Alterar"), [this] { alterar(); });
    barras->addMain(QStringLiteral("Atualizar"), [this] { atualizar(); });
    barras->addMain(QStringLiteral("   Fechar   "), [this] { close(); });
    barras->addSaveCancel(QStringLiteral("Salvar"), QStringLiteral("  Cancelar  "));
    barras->addMoves({QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Próximo"), QStringLiteral("Último")});

    auto *binder = new ui::FieldBinder(&tbSubGrupo, this);
    edtCodigo = binder->addLineEdit(this, QStringLiteral("edtCodigo"), QStringLiteral("CodigoSubGrupo"), {});
    edtCodigo->setFixedWidth(90);
    edtDescricao = binder->addLineEdit(this, QStringLiteral("edtDescricao"), QStringLiteral("DescricaoSubGrupo"), {.upperCase = true, .maxLength = 50});
    ui::enterAsTab(this, {edtCodigo, edtDescricao});

    grdSubGrupo = ui::dataGrid(this, QStringLiteral("grdSubGrupo"), &tbSubGrupo,
                               {{QStringLiteral("CodigoSubGrupo"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                                {QStringLiteral("DescricaoSubGrupo"), QStringLiteral("Descrição do SubGrupo")}});

    auto *boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Código"), edtCodigo);
    boxes->addRow(QStringLiteral("Descrição do SubGrupo"), edtDescricao);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(barras);
    layout->addLayout(boxes);
    layout->addWidget(grdSubGrupo, 1);

    auto *keys = new ui::KeyCommands(this);
    keys->addDatasetKeys(&tbSubGrupo, Qt::Key_N);
    keys->add(Qt::CTRL | Qt::Key_F, [this] { close(); });
}

void TFrmSubGrupo::incluir()
{
    VerificaPermissao(permissoes::get(QStringLiteral("SUB")), 2);
    if (!tbSubGrupo.isOpen())
        tbSubGrupo.open();
    tbSubGrupo.append();
    edtCodigo->setFocus();
}

void TFrmSubGrupo::alterar()
{
    VerificaPermissao(permissoes::get(QStringLiteral("SUB")), 3);
    if (tbSubGrupo.isOpen() && !tbSubGrupo.isEmpty()) {
        tbSubGrupo.edit();
        edtDescricao->setFocus();
    }
}

void TFrmSubGrupo::atualizar()
{
    VerificaPermissao(permissoes::get(QStringLiteral("SUB")), 4);
    if (tbSubGrupo.isOpen())
        tbSubGrupo.refresh();
}

void TFrmSubGrupo::done(int result)
{
    tbSubGrupo.close();
    QDialog::done(result);
}
