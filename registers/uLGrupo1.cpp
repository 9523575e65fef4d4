/*
 * Sets up the generic lookup window for product groups over the dataset the caller passes in. The
 * code search uses CodigoGrupo and the description search uses Descricao. The flags keep the
 * window open on exit, let a double-click leave the choice unmade, and restore on cancel.
 */
#include "registers/uLGrupo1.h"

TfrmL_Grupo1::TfrmL_Grupo1(data::Dataset *grupo, QWidget *parent)
    : ui::LookupWindow(grupo,
                       {.className = QStringLiteral("TfrmL_Grupo1"),
                        .title = QStringLiteral("Localizar Grupo"),
                        .columns = {{QStringLiteral("CodigoGrupo"), QStringLiteral("Codigo"), {}, 80},
                                    {QStringLiteral("Descricao"), QStringLiteral("Descrição do Grupo")}},
                        .codeItem = QStringLiteral("Código"),
                        .descriptionItem = QStringLiteral("Descrição"),
                        .codeField = QStringLiteral("CodigoGrupo"),
                        .descriptionField = QStringLiteral("Descricao"),
                        .startItem = 1,
                        .doubleClickChooses = false,
                        .closeOnExit = false,
                        .restoreOnCancel = true},
                       parent)
{
}
