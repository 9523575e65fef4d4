#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>

class QLineEdit;
class QTableView;
namespace ui {
class RegisterToolbars;
}

// "Cadastro de Grupo": the product groups.
class TfrmGrupo1 : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGrupo1(QWidget *parent = nullptr);

    data::Dataset tbGrupo;
    ui::RegisterToolbars *barras;
    QTableView *grdGrupo;
    QLineEdit *edtCodigo;
    QLineEdit *edtDescricao;

    void incluir();
    void atualizar();
    void localizar();

protected:
    void done(int result) override;
};
