/*
 * Declares the product subgroup register as data for RegisterWindow. It covers the table subgrupo
 * ordered by Controle, a code box, an upper-case description box of up to 50 characters, a
 * two-column grid, and Incluir, Alterar, Atualizar and Fechar buttons. Access is checked through
 * verificaGrupo for SUB. The constructor only adds the afterPost hook that fills in a missing
 * code.
 */
#include "registers/uSubGrupo.h"
#include "app/uDM.h"
#include "common/Permissao.h"

namespace {
ui::RegisterDeclaration declaracaoSubGrupo()
{
    using B = ui::RegisterButton;
    return {.className = QStringLiteral("TFrmSubGrupo"),
            .title = QStringLiteral("Cadastro de Sub-Grupo"),
            .table = QStringLiteral("subgrupo"),
            .orderBy = QStringLiteral("Controle"),
            .dataset = QStringLiteral("tbSubGrupo"),
            .checkRight = permissoes::verificaGrupo(QStringLiteral("SUB")),
            .boxes = {{QStringLiteral("edtCodigo"), QStringLiteral("CodigoSubGrupo"), QStringLiteral("Código"), {}, 90},
                      {QStringLiteral("edtDescricao"), QStringLiteral("DescricaoSubGrupo"), QStringLiteral("Descrição do SubGrupo"),
                       {.upperCase = true, .maxLength = 50}}},
            .grid = QStringLiteral("grdSubGrupo"),
            .columns = {{QStringLiteral("CodigoSubGrupo"), QStringLiteral("Codigo"), QStringLiteral("0"), 80},
                        {QStringLiteral("DescricaoSubGrupo"), QStringLiteral("Descrição do SubGrupo")}},
            .buttons = {{QStringLiteral("Incluir"), B::Insert, 2, QStringLiteral("edtCodigo")},
                        {QStringLiteral("Alterar"), B::Edit, 3, QStringLiteral("edtDescricao")},
                        {QStringLiteral("Atualizar"), B::Refresh, 4},
                        {QStringLiteral("   Fechar   "), B::Close}},
            .datasetKeys = true,
            .closeOnCtrlF = true,
            .opening = ui::RegisterDeclaration::OnFirstInsert};
}
} // namespace

TFrmSubGrupo::TFrmSubGrupo(QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoSubGrupo(), parent), tbSubGrupo(dataset()), barras(toolbars()),
      edtCodigo(box(QStringLiteral("edtCodigo"))), edtDescricao(box(QStringLiteral("edtDescricao")))
{
    // Completed in the save's own transaction.
    tbSubGrupo.afterPost = [](data::Dataset &d) {
        // A row posted with code 0 is reopened, given its Controle as code, and posted again; rows
        // saved with a nonzero code stay as typed. For example, a new subgroup saved with code 0
        // whose row carries Controle 37 ends with CodigoSubGrupo 37.
        if (d.number(QStringLiteral("CodigoSubGrupo")) == 0) {
            d.edit();
            d.setValue(QStringLiteral("CodigoSubGrupo"), d.value(QStringLiteral("Controle")));
            d.post();
        }
    };
}
