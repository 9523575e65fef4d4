/*
 * Two pickers, one for subgroups and one for groups, that only configure the shared SearchDialog.
 * Each passes on the dataset it is given by reference, together with a LIKE query on the :texto
 * parameter ordered by description, the message for an empty search and the grid columns. The
 * search therefore runs on the caller's own dataset, so after OK its current row is the chosen
 * subgroup or group.
 */
#include "registers/uLProdutoGrupo.h"

// The subgroup code column gets the "0" display format and a width of 70, and the description
// column has neither.
TFrmL_ProdutoSubGrupo::TFrmL_ProdutoSubGrupo(data::Dataset &subGrupo, QWidget *parent)
    : ui::SearchDialog(subGrupo,
                       {.className = QStringLiteral("TFrmL_ProdutoSubGrupo"),
                        .title = QStringLiteral("Localizar SubGrupo"),
                        .label = QStringLiteral("Digite os Dados"),
                        .sql = QStringLiteral("SELECT * FROM SUBGRUPO WHERE DESCRICAOSUBGRUPO LIKE(:texto) ORDER BY DESCRICAOSUBGRUPO"),
                        .emptyMessage = QStringLiteral("SubGrupo em Branco !!!"),
                        .columns = {{QStringLiteral("CodigoSubGrupo"), QStringLiteral("Código"), QStringLiteral("0"), 70},
                                    {QStringLiteral("DescricaoSubGrupo"), QStringLiteral("Descrição do SubGrupo")}}},
                       parent)
{
}

// This differs from the subgroup picker in its table, in its description column name and in having
// no format for the code column.
TFrmL_ProdutoGrupo::TFrmL_ProdutoGrupo(data::Dataset &grupo, QWidget *parent)
    : ui::SearchDialog(grupo,
                       {.className = QStringLiteral("TFrmL_ProdutoGrupo"),
                        .title = QStringLiteral("Localizar Grupo"),
                        .label = QStringLiteral("Digite os Dados"),
                        .sql = QStringLiteral("SELECT * FROM GRUPO WHERE DESCRICAO LIKE(:texto) ORDER BY DESCRICAO"),
                        .emptyMessage = QStringLiteral("Descrição do Grupo em Branco !!!"),
                        .columns = {{QStringLiteral("CodigoGrupo"), QStringLiteral("Codigo"), {}, 70},
                                    {QStringLiteral("Descricao"), QStringLiteral("Descricao do Grupo")}}},
                       parent)
{
}
