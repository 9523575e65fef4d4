/*
 * Builds the product-group register by handing a declaration to the generic register window: the
 * table and its ordering, the right checked, two edit boxes, the grid's columns and the toolbar
 * buttons. The constructor then fetches the window's dataset, toolbars and boxes by the names
 * declared here, so each name passed to box() must match a declared box.
 */
#include "registers/uGrupo1.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/ui/MessageService.h"
#include "registers/uLGrupo1.h"

namespace {
// The code box is read-only and the group name is upper-cased and capped at 45 characters; the
// grid shows the same two fields.
ui::RegisterDeclaration declaracaoGrupo()
{
    using B = ui::RegisterButton;
    return {.className = QStringLiteral("TfrmGrupo1"),
            .title = QStringLiteral("Cadastro de Grupo"),
            .table = QStringLiteral("grupo"),
            .orderBy = QStringLiteral("CodigoGrupo"),
            .dataset = QStringLiteral("tbGrupo"),
            .checkRight = permissoes::verificaGrupo(QStringLiteral("GRU")),
            .boxes = {{QStringLiteral("edtCodigo"), QStringLiteral("CodigoGrupo"), QStringLiteral("Código"), {.readOnly = true}, 90},
                      {QStringLiteral("edtDescricao"), QStringLiteral("Descricao"), QStringLiteral("Nome do Grupo"),
                       {.upperCase = true, .maxLength = 45}}},
            .grid = QStringLiteral("grdGrupo"),
            .columns = {{QStringLiteral("CodigoGrupo"), QStringLiteral("Codigo"), {}, 80},
                        {QStringLiteral("Descricao"), QStringLiteral("Descrição do Grupo")}},
            .buttons = {{QStringLiteral("Incluir"), B::Insert, 2, QStringLiteral("edtDescricao")},
                        {QStringLiteral("Atualizar"), B::Refresh, 3},
                        {QStringLiteral("Localizar"), B::Other, 0, {},
                         [](ui::RegisterWindow &w) {
                             // The search gets a pointer to the register's own dataset, not a
                             // query of its own, and the register window as its parent.
                             TfrmL_Grupo1 busca(&w.dataset(), &w);
                             ui::messages().execModal(busca);
                         }},
                        {QStringLiteral("   Fechar   "), B::Close}},
            .datasetKeys = true};
}
} // namespace

// The base class is built first, so dataset(), toolbars() and box() can be called in the member
// initialisers that follow.
TfrmGrupo1::TfrmGrupo1(QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoGrupo(), parent), tbGrupo(dataset()), barras(toolbars()),
      edtCodigo(box(QStringLiteral("edtCodigo"))), edtDescricao(box(QStringLiteral("edtDescricao")))
{
}
