#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QLineEdit;
class QTableView;
namespace ui {
class RegisterToolbars;
}

// "Cadastro de Sub-Grupo": the product subgroups. A subgroup saved without a
// code takes its Controle as code.
class TFrmSubGrupo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSubGrupo(QWidget *parent = nullptr);

    data::Dataset tbSubGrupo;
    ui::RegisterToolbars *barras;
    QTableView *grdSubGrupo;
    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;

    void incluir();
    void alterar();
    void atualizar();

protected:
    void done(int result) override;
};
