#pragma once
#include "platform/ui/RegisterWindow.h"
#include "platform/data/Dataset.h"
#include "platform/ui/LookupWindow.h"
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class RegisterToolbars;
}

// The employee register: personal data, the photo, the time-clock password
// (one per employee) and the commission reports.
class TfrmFuncionario : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFuncionario(QWidget *parent = nullptr);

    void incluir();
    void atualizar();
    void localizar();
    // While editing: a picture file chosen by the user becomes the photo.
    void carregaFoto();
    void limpaFoto();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbFuncionario;
    ui::RegisterToolbars *barras;
    QTabWidget *paginas;
    QHash<QString, QLineEdit *> campos;
    QLabel *imgFoto;
    QPushButton *btnRelatorio;
    QPushButton *btnRelGer;
    void mostraFoto();
};

// "Localizar Funcionário": the employee register's search.
class TfrmL_Funcionario : public ui::LookupWindow
{
    Q_OBJECT
public:
    TfrmL_Funcionario(data::Dataset *funcionarios, QWidget *parent = nullptr);
};

// "Cadastro de Filial": the store's branches, one at a time.
class TFrmFilial : public ui::RegisterWindow
{
    Q_OBJECT
public:
    explicit TFrmFilial(QWidget *parent = nullptr);
};

// "Localizar Filial": the branch register's search.
class TfrmL_Filial : public ui::LookupWindow
{
    Q_OBJECT
public:
    TfrmL_Filial(data::Dataset *filiais, QWidget *parent = nullptr);
};
