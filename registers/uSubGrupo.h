#pragma once
#include "platform/ui/RegisterWindow.h"

// TFrmSubGrupo: "Cadastro de Sub-Grupo", the product subgroups. A subgroup
// saved without a code takes its Controle as code.
class TFrmSubGrupo : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmSubGrupo(QWidget *parent = nullptr);

private:
    data::Dataset &tbSubGrupo;
    ui::RegisterToolbars *barras;
    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
};
