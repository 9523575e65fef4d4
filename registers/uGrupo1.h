#pragma once
#include "platform/ui/RegisterWindow.h"

// TfrmGrupo1: "Cadastro de Grupo", the product groups.
class TfrmGrupo1 : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TfrmGrupo1(QWidget *parent = nullptr);

private:
    data::Dataset &tbGrupo;
    ui::RegisterToolbars *barras;
    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;
};
