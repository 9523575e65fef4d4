/*
 * Builds the card-type register window entirely from a declaration: its table and sort order, the
 * two edit boxes, the grid columns and the buttons, all passed with the main connection to
 * ui::RegisterWindow. The constructor then binds its reference and pointer members to the dataset
 * and boxes the base class made from that declaration. The base is constructed before the members,
 * so those lookups find objects that already exist.
 */
#include "finance/uTipoCartao.h"
#include "app/uDM.h"
#include "common/Permissao.h"
#include "platform/ui/MessageService.h"

namespace {
ui::RegisterDeclaration declaracaoTipoCartao()
{
    using B = ui::RegisterButton;
    return {.className = QStringLiteral("TfrmTipoCartao"),
            .title = QStringLiteral("Tipos de Cartão"),
            .table = QStringLiteral("tipocartao"),
            .orderBy = QStringLiteral("NomeCartao"),
            .dataset = QStringLiteral("tbTipoCartao"),
            .checkRight = permissoes::verificaGrupo(QStringLiteral("TCO")),
            .boxes = {{QStringLiteral("edtCodigo"), QStringLiteral("CodigoCartao"), QStringLiteral("Código"), {.readOnly = true}, 90},
                      {QStringLiteral("edtNome"), QStringLiteral("NomeCartao"), QStringLiteral("Nome do Cartão"), {.upperCase = true, .maxLength = 50}}},
            .grid = QStringLiteral("grdTipoCartao"),
            .columns = {{QStringLiteral("CodigoCartao"), QStringLiteral("Código"), {}, 80},
                        {QStringLiteral("NomeCartao"), QStringLiteral("Tipo de Cartão")}},
            .buttons = {{QStringLiteral("Incluir"), B::Insert, 2, QStringLiteral("edtNome")},
                        {QStringLiteral("Excluir"), B::Other, 3, {},
                         [](ui::RegisterWindow &w) {
                             data::Dataset &d = w.dataset();
                             // Nothing is deleted when the dataset is closed, or empty and not
                             // editing; a new row that has not been saved yet still reaches the
                             // confirmation.
                             if (!d.isOpen() || (d.isEmpty() && !d.isEditing()))
                                 return;
                             if (ui::messages().confirm(QStringLiteral("Exclusão"), QStringLiteral("Deseja excluir o Tipo de Cartão?")))
                                 d.remove();
                         }},
                        {QStringLiteral("   Fechar   "), B::Close}},
            .closeOnCtrlF = true};
}
} // namespace

// The two boxes are found by the names given in the declaration, so renaming a box there means
// renaming it here too.
TfrmTipoCartao::TfrmTipoCartao(QWidget *parent)
    : ui::RegisterWindow(DM->MyConnection1, declaracaoTipoCartao(), parent), tbTipoCartao(dataset()),
      edtCodigo(box(QStringLiteral("edtCodigo"))), edtNome(box(QStringLiteral("edtNome")))
{
}
